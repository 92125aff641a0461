/*
 * Runs the picture import command inside the test process, with string streams for its output, and
 * checks the exit code, the messages and the world file it leaves. BandsPicture builds its input
 * from the blocks' own sprites, so the item each cell must turn into is known beforehand.
 * ReadWorld decodes the written file, and Cells turns its item list into a map by position for the
 * comparisons. Where the command must refuse, the tests expect exit code 2 and a world file that
 * is unchanged or was never made.
 */
#include "scenes/picture_import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "support/temp_home.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;

class ImportPictureCommandTest : public ::testing::Test {
 protected:
  // BandsPicture loads sprites, which needs the resource root to be set first.
  void SetUp() override { platform::Resources::SetRoot(QT_RESOURCES_DIR); }

  // Both streams are emptied first, so after several runs in one test they hold the messages of
  // the last run only.
  int Run(std::vector<std::string> args) {
    out.str({});
    err.str({});
    return ImportPictureCommand(args, out, err);
  }

  // Two bands of cells, each a block's own picture: "Brick Block" on the
  // left, "Obsidian Block" on the right, `cells` wide and 2 high.
  std::string BandsPicture(int cells) {
    const auto& brick = platform::Resources::LoadSprite("Planner/Blocks/Brick Block")->texture->image();
    const auto& obsidian = platform::Resources::LoadSprite("Planner/Blocks/Obsidian Block")->texture->image();
    // `cells` counts one band, so 5 gives a picture of 320 x 64 pixels, which is 10 x 2 cells of
    // 32.
    platform::Bitmap picture(2 * cells * 32, 2 * 32);
    // The sprite repeats every 32 pixels. With 5 cells the bands meet at x = 160, so x = 170 takes
    // column 10 of the obsidian sprite.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.at(x, y) = (x < cells * 32 ? brick : obsidian).at(x % 32, y % 32);
    const fs::path file = home.root() / "bands.png";
    platform::WriteFileAtomic(file, platform::EncodeImage(picture, platform::ImageFormat::Png));
    return file.string();
  }

  storage::WorldData ReadWorld(const fs::path& file) {
    auto bytes = platform::ReadFile(file);
    EXPECT_TRUE(bytes);
    auto world = storage::DecodeWorld(*bytes);
    EXPECT_TRUE(world) << world.error();
    return std::get<storage::WorldData>(world.value());
  }

  // Positions are cut to whole numbers, and a later item at the same position replaces an earlier
  // one, so the map's size is the number of occupied cells and not of items.
  static std::map<std::pair<int, int>, std::string> Cells(const storage::WorldData& world) {
    std::map<std::pair<int, int>, std::string> cells;
    for (const auto& item : world.list) cells[{int(item.x), int(item.y)}] = item.name;
    return cells;
  }

  testsupport::TempHome home;
  std::ostringstream out, err;
};

TEST_F(ImportPictureCommandTest, LaysThePictureCentredOnTheBaseRowsOfANewWorld) {
  const fs::path world = home.root() / "BANDS.qrv";
  // A width of 10 matches the picture's own ten cells, so each cell of the world covers exactly
  // one sprite: 10 x 2 = 20 cells.
  ASSERT_EQ(Run({BandsPicture(5), world.string(), "--width", "10"}), 0) << err.str();
  EXPECT_NE(out.str().find("Imported 20 cells of 2 items"), std::string::npos) << out.str();
  const storage::WorldData stored = ReadWorld(world);
  const auto cells = Cells(stored);
  ASSERT_EQ(cells.size(), 20u);
  // Ten cells across the 80 of the world, from x = -39 + 35, on the first
  // row above the three base rows (y = -26).
  for (int x = -4; x <= 5; ++x)
    for (int y = -26; y <= -25; ++y) {
      auto found = cells.find({x, y});
      ASSERT_NE(found, cells.end()) << x << ", " << y;
      // Columns -4 to 0 are the five of the left band, 1 to 5 those of the right.
      EXPECT_EQ(found->second, x <= 0 ? "Brick Block" : "Obsidian Block") << x << ", " << y;
    }
  std::string why;
  EXPECT_TRUE(platform::DecodeImage(stored.tempImg, &why)) << "a thumbnail for the world list: " << why;
}

TEST_F(ImportPictureCommandTest, KeepsWhatTheWorldHoldsBesideThePicture) {
  storage::WorldData before;
  // The first block lies far from the picture. The second is inside the area it will cover,
  // columns -4 to 5 and rows -26 to -25, in the brick half.
  before.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, -30, 10, 0});
  before.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, 0, -26, 0});
  const fs::path world = home.root() / "OLD.qrv";
  ASSERT_TRUE(platform::WriteFileAtomic(world, storage::EncodeWorld(before)));
  ASSERT_EQ(Run({BandsPicture(5), world.string(), "--width", "10"}), 0) << err.str();
  const auto cells = Cells(ReadWorld(world));
  // The 20 cells of the picture and the one block outside it; the block at (0, -26) shares its
  // cell with the picture.
  EXPECT_EQ(cells.size(), 21u);
  EXPECT_EQ(cells.at({-30, 10}), "Soil Block");
  EXPECT_EQ(cells.at({0, -26}), "Brick Block") << "a picture's block takes the place of the block there";
}

TEST_F(ImportPictureCommandTest, CutsThePictureIntoCustomBlocksWhenAsked) {
  const fs::path world = home.root() / "CUSTOM.qrv";
  // One cell to a band makes a picture of 64 x 64 pixels, cut into 2 x 2 tiles: four items placed,
  // but only two different pictures among them.
  ASSERT_EQ(Run({BandsPicture(1), world.string(), "--custom-blocks"}), 0) << err.str();
  const storage::WorldData stored = ReadWorld(world);
  EXPECT_EQ(stored.custom.size(), 2u) << "the two brick tiles share a block, as do the two obsidian ones";
  EXPECT_EQ(stored.list.size(), 4u);
  // rfind with position 0 finds the text only at the start, so this asks whether the name begins
  // with "Custom".
  for (const auto& item : stored.list) EXPECT_EQ(item.name.rfind("Custom", 0), 0u) << item.name;
}

TEST_F(ImportPictureCommandTest, LeavesAWorldOpenInTheAppAlone) {
  const fs::path world = home.root() / "OPEN.qrv";
  ASSERT_TRUE(platform::WriteFileAtomic(world, storage::EncodeWorld(storage::WorldData{})));
  const auto before = platform::ReadFile(world);
  // The test takes the lock in the app's place. It is held to the end of the function, so the
  // command runs, and the file is compared, while the world is still locked.
  platform::FileLock appHolds;
  ASSERT_EQ(appHolds.Acquire(world), platform::FileLock::Outcome::Locked);
  EXPECT_EQ(Run({BandsPicture(5), world.string()}), 2);
  EXPECT_NE(err.str().find("is open in the app"), std::string::npos) << err.str();
  EXPECT_EQ(platform::ReadFile(world), before);
}

TEST_F(ImportPictureCommandTest, MistakesSayWhatIsWrongAndWriteNothing) {
  const std::string picture = BandsPicture(5);
  const std::string world = (home.root() / "W.qrv").string();
  const std::string notAPicture = (home.root() / "notes.png").string();
  // The file has a picture's extension but holds text, so only its content can give it away.
  platform::WriteTextFileAtomic(notAPicture, "just words");
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{picture}, "expects PICTURE and WORLD"},
      {{picture, world, "--width", "81"}, "--width is a whole number from 1 to 80"},
      {{picture, world, "--width"}, "--width needs a value"},
      {{picture, world, "--layer", "props"}, "--layer is blocks, backgrounds or both, not \"props\""},
      {{picture, world, "--sharpen"}, "unknown option \"--sharpen\""},
      {{(home.root() / "none.png").string(), world}, "none.png"},
      {{notAPicture, world}, "notes.png: not a picture that can be read"},
  };
  // No case may create W.qrv, so the one path serves them all, and a file found there means that a
  // refused run wrote something.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // Every message has to begin with the command's name, hence the position 0.
    EXPECT_EQ(err.str().rfind("world import-picture: ", 0), 0u) << err.str();
    EXPECT_FALSE(fs::exists(world)) << c.says;
  }
}

}  // namespace
}  // namespace scenes
