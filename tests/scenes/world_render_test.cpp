#include "scenes/world_render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/services/atomic_file.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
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

TEST_F(WorldRenderTest, TheWorldPictureIsFullSizeAndShowsTheItems) {
  fs::path out = home.root() / "full.png";
  ASSERT_EQ(RenderWorldFile(kFull.string(), out.string(), false, err), 0) << err.str();
  auto picture = platform::DecodeImage(*platform::ReadFile(out));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 2880);
  EXPECT_EQ(picture->height(), 2160);
  platform::Rgba8 sky = picture->at(0, picture->height() - 1);
  int other = 0;
  for (auto p : picture->pixels()) other += !(p == sky);
  EXPECT_GT(other, 36 * 36) << "at least one item is drawn";
}

TEST_F(WorldRenderTest, TheThumbnailFormatFollowsTheExtension) {
  fs::path out = home.root() / "full.ppm";
  ASSERT_EQ(RenderWorldFile(kFull.string(), out.string(), true, err), 0) << err.str();
  auto bytes = platform::ReadFile(out);
  ASSERT_TRUE(bytes);
  const std::string header = "P6\n1440 1080\n255\n";
  ASSERT_GT(bytes->size(), header.size());
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + header.size()), header);
  EXPECT_EQ(bytes->size(), header.size() + 1440u * 1080 * 3);
}

TEST_F(WorldRenderTest, BadInputSaysWhyAndWritesNothing) {
  fs::path notWorld = home.root() / "note.qrv";
  ASSERT_TRUE(platform::WriteTextFileAtomic(notWorld, "hello"));
  struct Case {
    fs::path in, out;
  } cases[] = {
      {home.root() / "missing.qrv", home.root() / "a.png"},
      {notWorld, home.root() / "b.png"},
      {kFull, home.root() / "c.bmp"},
  };
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(RenderWorldFile(c.in.string(), c.out.string(), false, err), 2) << c.in;
    EXPECT_FALSE(fs::exists(c.out));
    EXPECT_NE(err.str().find(c.out.extension() == ".bmp" ? c.out.filename().string() : c.in.filename().string()),
              std::string::npos)
        << err.str();
  }
}

}  // namespace
}  // namespace scenes
