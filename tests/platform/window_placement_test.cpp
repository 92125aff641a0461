// Where the window opens: at most 90% of the display at the first start,
// where the user left it later, and always wholly on a display.
#include "platform/runs/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/temp_home.h"

namespace platform {
namespace {

struct PlaceCase {
  const char* what;
  std::optional<WindowPlacement> kept;
  std::vector<DisplayArea> displays;
  int wantedWidth, wantedHeight;
  std::optional<int> x, y;
  int width, height;
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, OpensTheWindowWhollyOnADisplay) {
  const PlaceCase c = GetParam();
  const PlacedWindow placed = PlaceWindow(c.kept, c.displays, c.wantedWidth, c.wantedHeight);
  EXPECT_EQ(placed.x, c.x) << c.what;
  EXPECT_EQ(placed.y, c.y) << c.what;
  EXPECT_EQ(placed.width, c.width) << c.what;
  EXPECT_EQ(placed.height, c.height) << c.what;
}

const DisplayArea kLaptop{0, 0, 1366, 728};  // 1366 x 768 less a 40-pixel panel
const DisplayArea kRightScreen{1366, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Starts, Place,
    ::testing::Values(
        // 1280 x 800 does not fit 1366 x 728: 90% of each side, centred.
        PlaceCase{"first start on a small screen", std::nullopt, {kLaptop}, 1280, 800, 68, 36, 1229, 655},
        PlaceCase{"first start on a large screen", std::nullopt, {{0, 0, 1920, 1040}}, 1280, 800, 320, 120, 1280,
                  800},
        PlaceCase{"kept on the screen", WindowPlacement{100, 50, 1000, 650}, {kLaptop}, 1280, 800, 100, 50, 1000, 650},
        // Left larger than the screen now is (a smaller display since):
        // as large as the usable area, inside it.
        PlaceCase{"kept larger than the screen", WindowPlacement{10, 5, 1920, 1000}, {kLaptop}, 1280, 800, 0, 0, 1366,
                  728},
        // Hanging over the right edge: moved in, size kept.
        PlaceCase{"kept partly off the screen", WindowPlacement{900, 400, 1000, 650}, {kLaptop}, 1280, 800, 366, 78,
                  1000, 650},
        // On the second display: stays there.
        PlaceCase{"kept on the second display", WindowPlacement{1500, 100, 1200, 900}, {kLaptop, kRightScreen}, 1280,
                  800, 1500, 100, 1200, 900},
        // The display it was on is gone: centred on the main one, at most 90%.
        PlaceCase{"kept on a display since unplugged", WindowPlacement{1500, 100, 1200, 900}, {kLaptop}, 1280, 800,
                  83, 36, 1200, 655},
        PlaceCase{"no display known", std::nullopt, {}, 1280, 800, std::nullopt, std::nullopt, 1280, 800}));

TEST(KeptPlacement, ReadsBackWhatWasKeptAndNothingFromABadFile) {
  testsupport::TempHome home;
  const auto file = home.root() / "config" / "window.json";
  EXPECT_EQ(ReadKeptPlacement(file), std::nullopt) << "no file yet";
  ASSERT_TRUE(KeepPlacement(file, {100, -20, 1000, 650}));
  EXPECT_EQ(ReadKeptPlacement(file), (WindowPlacement{100, -20, 1000, 650}));
  for (const char* bad : {"not json", R"({"x": 1, "y": 2, "width": 0, "height": 600})", R"({"x": 1, "y": 2})",
                          R"({"x": "1", "y": 2, "width": 800, "height": 600})"}) {
    std::ofstream(file) << bad;
    EXPECT_EQ(ReadKeptPlacement(file), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace platform
