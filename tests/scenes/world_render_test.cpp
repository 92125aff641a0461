/*
 * Renders world files to pictures with RenderWorldFile and judges the files it writes by decoding
 * them or reading their bytes. Its third argument asks for the thumbnail, 1440 x 1080, in place of
 * the full 2880 x 2160. Most tests need no engine; PlannerPicture starts one to get the picture
 * the app itself writes, which the last test compares with the rendered one. Wherever two pictures
 * are compared pixel by pixel, their sizes are checked first, because one index runs through both.
 */
#include "scenes/world_render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/services/picture_file.h"
#include "platform/services/picture_writer.h"
#include "export/to_png.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "scenes/scenes.h"
#include "storage/data_folder.h"
#include "storage/world_data.h"
#include "storage/world_encoder.h"
#include "storage/world_manager.h"
#include "support/temp_home.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;

const fs::path kFull = fs::path(QT_FIXTURES_DIR) / "worlds/full.qrv";

class WorldRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Resources::SetRoot(QT_RESOURCES_DIR); }
  testsupport::TempHome home;
  std::ostringstream err;
};

// Compared with the picture of an empty world over the same background.
TEST_F(WorldRenderTest, TheWorldPictureIsFullSizeAndShowsTheItems) {
  fs::path out = home.root() / "full.png";
  ASSERT_EQ(RenderWorldFile(kFull.string(), out.string(), false, err), 0) << err.str();
  auto picture = platform::DecodeImage(*platform::ReadFile(out));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 2880);
  EXPECT_EQ(picture->height(), 2160);
  fs::path emptyWorld = home.root() / "empty.qrv", emptyOut = home.root() / "empty.png";
  ASSERT_TRUE(platform::WriteFileAtomic(emptyWorld, storage::EncodeWorld(storage::WorldData{})));
  ASSERT_EQ(RenderWorldFile(emptyWorld.string(), emptyOut.string(), false, err), 0) << err.str();
  auto empty = platform::DecodeImage(*platform::ReadFile(emptyOut));
  ASSERT_TRUE(empty);
  ASSERT_EQ(empty->pixels().size(), picture->pixels().size());
  int other = 0;
  // Counts the pixels that differ from the empty world's picture, so the background, the same in
  // both, adds nothing.
  for (std::size_t i = 0; i < picture->pixels().size(); ++i) other += !(picture->pixels()[i] == empty->pixels()[i]);
  // 80 cells across 2880 pixels make a cell 36 pixels wide, so the bound is the area of one cell,
  // 1296 pixels.
  EXPECT_GT(other, 36 * 36) << "at least one item is drawn";
}

// The world file's background index chooses what the picture shows behind
// the items; an index beyond the list shows the first background.
TEST_F(WorldRenderTest, ThePictureShowsTheStoredBackground) {
  // Renders a world without items, so only the background can colour the row it returns. The index
  // is part of both file names, which keeps the pictures apart. A picture that cannot be decoded
  // gives an empty row.
  auto topRow = [&](int bg) {
    storage::WorldData world;
    world.bg = bg;
    const fs::path file = home.root() / ("bg" + std::to_string(bg) + ".qrv");
    const fs::path out = home.root() / ("bg" + std::to_string(bg) + ".png");
    EXPECT_TRUE(platform::WriteFileAtomic(file, storage::EncodeWorld(world)));
    EXPECT_EQ(RenderWorldFile(file.string(), out.string(), true, err), 0) << err.str();
    auto picture = platform::DecodeImage(*platform::ReadFile(out));
    std::vector<platform::Rgba8> row;
    if (picture)
      for (int x = 0; x < picture->width(); ++x) row.push_back(picture->at(x, picture->height() - 1));
    return row;
  };
  const auto first = topRow(0);
  EXPECT_NE(topRow(2), first);
  EXPECT_NE(topRow(3), topRow(2));
  // The index 99 is stored in the file as it is; falling back to the first background is up to the
  // renderer.
  EXPECT_EQ(topRow(99), first);
}

TEST_F(WorldRenderTest, TheThumbnailFormatFollowsTheExtension) {
  fs::path out = home.root() / "full.ppm";
  ASSERT_EQ(RenderWorldFile(kFull.string(), out.string(), true, err), 0) << err.str();
  auto bytes = platform::ReadFile(out);
  ASSERT_TRUE(bytes);
  // The head of a binary PPM: its type, width and height, and the highest colour value. Three
  // bytes for each pixel follow, 1440 x 1080 x 3 = 4665600 in all.
  const std::string header = "P6\n1440 1080\n255\n";
  // The next check reads as many bytes as the header has, so a shorter file must stop the test
  // here.
  ASSERT_GT(bytes->size(), header.size());
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + header.size()), header);
  EXPECT_EQ(bytes->size(), header.size() + 1440u * 1080 * 3);
}

TEST_F(WorldRenderTest, BadInputSaysWhyAndWritesNothing) {
  fs::path notWorld = home.root() / "note.qrv";
  ASSERT_TRUE(platform::WriteTextFileAtomic(notWorld, "hello"));
  // A world that is not there, a file that is not a world, and a picture type that is not
  // supported. The last uses a good world, so only the output name can be at fault.
  struct Case {
    fs::path in, out;
  } cases[] = {
      {home.root() / "missing.qrv", home.root() / "a.png"},
      {notWorld, home.root() / "b.png"},
      {kFull, home.root() / "c.bmp"},
  };
  for (const Case& c : cases) {
    // The stream belongs to the fixture and would still hold the message of the case before.
    err.str("");
    EXPECT_EQ(RenderWorldFile(c.in.string(), c.out.string(), false, err), 2) << c.in;
    EXPECT_FALSE(fs::exists(c.out));
    // The message must name the file to blame: the output "c.bmp" for the unsupported type,
    // otherwise the input, such as "note.qrv".
    EXPECT_NE(err.str().find(c.out.extension() == ".bmp" ? c.out.filename().string() : c.in.filename().string()),
              std::string::npos)
        << err.str();
  }
}


// The picture the planner writes when asked for on the world `name`,
// opened from the menu as a user would.
std::optional<platform::Bitmap> PlannerPicture(const std::string& name) {
  platform::Engine engine;
  engine.screen = {1280, 800};
  RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(kMenuScene);
  // The menu has to run a frame before its world manager is used.
  engine.Frame(1.0 / 60);
  // The planner opens the world named here, so the name must be set before its scene is loaded.
  storage::WorldManager::Find()->world = name;
  engine.scenes.LoadSceneNow(kPlannerScene);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
  platform::PictureWriter::Current().awaitReports = true;
  platform::GameObject::Find("Export Camera")->GetComponent<exporter::ToPNG>()->CaptureScreenshot();
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  // The folder may be read only after the writer has finished, or the picture could be missing or
  // incomplete.
  platform::PictureWriter::Current().WaitForAll();
  // Returns the first file that can be read. Directory order is unspecified, so the folder must
  // hold no other picture; the fixture's fresh home provides for that.
  for (const auto& entry : fs::directory_iterator(platform::PictureFolder())) {
    auto bytes = platform::ReadFile(entry.path());
    if (bytes) return platform::DecodeImage(*bytes);
  }
  return std::nullopt;
}

TEST_F(WorldRenderTest, MatchesThePictureThePlannerWritesPixelForPixel) {
  fs::path out = home.root() / "full.png";
  ASSERT_EQ(RenderWorldFile(kFull.string(), out.string(), false, err), 0) << err.str();
  auto rendered = platform::DecodeImage(*platform::ReadFile(out));
  ASSERT_TRUE(rendered);

  fs::create_directories(storage::DataFolder());
  // RenderWorldFile takes a path, but the planner opens worlds by name from the data folder, so
  // the same file is copied there as "FULL".
  fs::copy_file(kFull, storage::WorldFilePath("FULL"));
  auto inApp = PlannerPicture("FULL");
  ASSERT_TRUE(inApp) << "the planner wrote no picture";
  ASSERT_EQ(inApp->width(), rendered->width());
  ASSERT_EQ(inApp->height(), rendered->height());
  int differing = 0;
  // The comparison is exact, with no tolerance for rounding: a change to how either side draws
  // must be made to both.
  for (std::size_t i = 0; i < rendered->pixels().size(); ++i) differing += !(rendered->pixels()[i] == inApp->pixels()[i]);
  EXPECT_EQ(differing, 0) << "pixels that differ between world render and the planner's picture";
}

}  // namespace
}  // namespace scenes
