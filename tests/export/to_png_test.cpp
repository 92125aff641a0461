/*
 * Checks the pictures taken of the planner: their file names, formats and folder, the small
 * thumbnail kept with a save, the world picture at twice that size, and the notice that reports
 * how writing went. Most tests open the real planner scene with a fixed clock, place blocks, run
 * frames and compare pixels cell by cell. Files are written on other threads, so tests wait for
 * the writer before they list the folder, and run a further frame before they expect the notice.
 * The last group brings up the tools' overlays and requires pictures identical to those taken
 * before.
 */
#include "export/to_png.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/picture_writer.h"
#include "placement/items.h"
#include "placement/placed_item.h"
#include "placement/selection_text.h"
#include "placement/xml_manager.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/clipboard.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "platform/services/file_clock.h"
#include "storage/restore_points.h"
#include "support/sleeping_window.h"
#include "support/temp_home.h"
#include "tools/hotkeys.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"
#include "tools/brush.h"
#include "support/environment.h"

namespace exporter {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kMarch3rd = 1709474709;  // 2024-03-03 14:05:09 UTC

TEST(PictureFile, NamesFollowTheStemAndTheLocalTime) {
  std::tm t = {};
  // std::tm counts years from 1900 and months from 0, so a month of 2 is March.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 3;
  t.tm_hour = 14;
  t.tm_min = 5;
  t.tm_sec = 9;
  EXPECT_EQ(platform::PictureFileName("CASTLE", t, platform::ImageFormat::Png), "CASTLE_20240303_140509.png");
  EXPECT_EQ(platform::PictureFileName("CASTLE", t, platform::ImageFormat::Jpg), "CASTLE_20240303_140509.jpg");
  EXPECT_EQ(platform::PictureFileName("CASTLE", t, platform::ImageFormat::Ppm), "CASTLE_20240303_140509.ppm");
  EXPECT_EQ(platform::PictureFileName("CASTLE", t, platform::ImageFormat::Raw), "CASTLE_20240303_140509.raw");
}

TEST(PictureFile, PpmStartsWithItsHeaderThenTheRgbBytes) {
  // Width and height differ, so swapping them would change the header.
  platform::Bitmap picture(3, 2, {10, 20, 30, 255});
  auto bytes = platform::PictureFileBytes(picture, platform::ImageFormat::Ppm);
  const std::string header = "P6\n3 2\n255\n";
  // The header is 11 bytes and the 3 x 2 pixels take 3 bytes each, 29 in total; the alpha value is
  // not written.
  ASSERT_EQ(bytes.size(), header.size() + 3 * 2 * 3);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
  EXPECT_EQ(bytes[header.size()], 10);
  EXPECT_EQ(platform::PictureFileBytes(picture, platform::ImageFormat::Raw).size(), 18u) << "raw is the pixel bytes alone";
}

TEST(PictureFile, TheFolderFollowsThePlatform) {
  testsupport::TempHome home;
  // EXPECT rather than ASSERT here and below, so that a wrong folder still lets the test reach the
  // reset at its end.
  EXPECT_EQ(platform::PictureFolder(), home.pictures() / "QuorvelToolsScreenshots");
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  EXPECT_EQ(platform::PictureFolder(), fs::path("/storage/emulated/0/Pictures/QuorvelToolsScreenshots"));
  // Put back so that later tests in the same process do not run as Android.
  platform::Application::ResetPlatformForTesting();
}

// The planner scene itself, with the exporter's clock fixed.
class PlannerPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time zone is set, and reread by tzset, before the scene opens. With UTC the fixed clock
    // always gives 14:05:09, so file names end in _20240303_140509 on any machine.
    testsupport::SetEnv("TZ", "UTC");
    tzset();
    testsupport::OpenPlannerScene(engine, ui);
    exporter = ui.Find("Export Camera")->GetComponent<ToPNG>();
    exporter->clock = [] { return kMarch3rd; };
    root = ui.Find("Block Placement");
  }
  // Puts a soil block straight into the scene under the root of the placed items, without going
  // through the mouse or a tool. The position is a cell's coordinates.
  void Place(platform::Vector3 at) {
    auto record = placement::SoilBlockRecord();
    placement::CreatePlacedItem(root->transform(), record, record->sprite, at);
  }
  std::vector<fs::path> Pictures() {
    // Without this wait the folder could be listed while a picture is still being written.
    platform::PictureWriter::Current().WaitForAll();
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code a missing folder yields an empty list instead of an exception, which is
    // what a test needs when no picture was ever taken.
    for (auto& entry : fs::directory_iterator(platform::PictureFolder(), ec)) files.push_back(entry.path());
    return files;
  }

  // Gives an empty string when there is no notice object, so a comparison fails with a readable
  // message instead of a null access.
  std::string NoticeText() {
    platform::GameObject* notice = ui.Find("pictureNotice");
    return notice ? notice->GetComponentInChildren<platform::Text>()->text : std::string();
  }

  // The order of declaration matters: the temporary home is in place before the engine starts and
  // goes only after the engine is destroyed, and ui needs the engine to exist.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  ToPNG* exporter = nullptr;
  platform::GameObject* root = nullptr;
};

// The centre pixel of a cell in the thumbnail: the grid spans it exactly,
// 18 pixels a cell, lower-left cell (-39, -29) at the picture's corner.
platform::Rgba8 CellPixel(const platform::Bitmap& picture, int x, int y) {
  // Cell (0, 0) is read at pixel (711, 531), and the last cell, (40, 30), at (1431, 1071), just
  // inside 1440 x 1080. Valid cells run from -39 to 40 across and from -29 to 30 up, with y
  // growing from the bottom row.
  return picture.at((x + 39) * 18 + 9, (y + 29) * 18 + 9);
}

TEST_F(PlannerPictureTest, TheThumbnailIsTheWholeGridAtEighteenPixelsACell) {
  Place({0, 0, 0});
  ui.Frames(1);
  // CreateTemplate returns an encoded picture, so it has to be decoded before its pixels can be
  // compared.
  auto picture = platform::DecodeImage(exporter->CreateTemplate());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 1440);
  EXPECT_EQ(picture->height(), 1080);
  EXPECT_NE(CellPixel(*picture, 0, 0), CellPixel(*picture, 2, 0)) << "the block shows in its cell";
  EXPECT_EQ(CellPixel(*picture, 2, 0), CellPixel(*picture, 3, 0)) << "its neighbours show the sky";
  EXPECT_NE(CellPixel(*picture, -39, -29), CellPixel(*picture, -39, 0)) << "the base rows fill the bottom";
}

TEST_F(PlannerPictureTest, TheThumbnailLeavesOutTheItemPreview) {
  auto* camera = platform::Camera::main();
  engine.input.SetMousePosition(camera->WorldToScreenPoint({10, 10, 0}).xy());
  ui.Frames(2);
  auto* preview = platform::GameObject::Find("Current Block Template");
  ASSERT_NE(preview, nullptr);
  // Makes sure the preview really stands on cell (10, 10); otherwise the comparison below would
  // pass without proving anything.
  ASSERT_EQ(preview->transform().position(), (platform::Vector3{10, 10, 0}));
  auto* renderer = preview->GetComponent<platform::SpriteRenderer>();
  // Half-seen as on a computer, unseen as on a phone: each comes back as it was.
  for (float shown : {0.5f, 0.0f}) {
    // At 0 the preview cannot be seen anyway, so that round is about the value afterwards: hiding
    // the preview for the picture must not end with it made visible.
    renderer->color.a = shown;
    auto picture = platform::DecodeImage(exporter->CreateTemplate());
    ASSERT_TRUE(picture);
    EXPECT_EQ(CellPixel(*picture, 10, 10), CellPixel(*picture, 12, 10)) << "the preview's cell shows only the sky";
    EXPECT_FLOAT_EQ(renderer->color.a, shown) << "and the preview comes back as it was";
  }
}

// A first run binds S to the statistics: S then opens them and takes no
// picture; once the statistics move to another key, S takes the picture.
TEST_F(PlannerPictureTest, TheSKeyTakesAPictureOnlyWhileNoHotKeyIsBoundToIt) {
  Place({0, 0, 0});
  ASSERT_NE(tools::Hotkeys::hotkeys, nullptr);
  ASSERT_EQ(tools::Hotkeys::hotkeys->stats, platform::KeyCode::S);
  engine.input.SetKey(platform::KeyCode::S, true);
  ui.Frames(1);
  // The key is released for a frame of its own, so that the next press counts as a new one.
  engine.input.SetKey(platform::KeyCode::S, false);
  ui.Frames(1);
  EXPECT_TRUE(Pictures().empty()) << "S belongs to the statistics";

  tools::Hotkeys::hotkeys->Assign(*tools::FindBinding("stats"), platform::KeyCode::F5);
  engine.input.SetKey(platform::KeyCode::S, true);
  ui.Frames(1);
  engine.input.SetKey(platform::KeyCode::S, false);
  ui.Frames(1);
  EXPECT_EQ(Pictures().size(), 1u) << "S is free again";
}

TEST_F(PlannerPictureTest, TheRenderRequestAndTheSKeyInOneFrameTakeOnePicture) {
  Place({0, 0, 0});
  // The request only marks a picture as wanted; it is taken in the next frame, the same one that
  // sees the S key.
  exporter->CaptureScreenshot();
  engine.input.SetKey(platform::KeyCode::S, true);
  ui.Frames(1);
  engine.input.SetKey(platform::KeyCode::S, false);
  ui.Frames(1);
  auto files = Pictures();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].filename(), "world1_20240303_140509.png");
  // Pictures() has waited for the writer, but the notice is put up by a frame that picks up the
  // report.
  ui.Frames(1);
  EXPECT_EQ(NoticeText(), "Wrote screenshot to " + files[0].string());
  auto picture = platform::DecodeImage(*platform::ReadFile(files[0]));
  ASSERT_TRUE(picture);
  // 80 cells across and 60 up at 36 pixels each, twice the thumbnail's 18.
  EXPECT_EQ(picture->width(), 2880);
  EXPECT_EQ(picture->height(), 2160);
  EXPECT_TRUE(ui.Active("pictureNotice"));
  ui.Seconds(2.1);
  EXPECT_FALSE(ui.Active("pictureNotice")) << "the notice leaves after 2 seconds";
}

// Alternates between the two sizes: a thumbnail, then the world picture, then a thumbnail again.
// Neither size may carry over into the next render.
TEST_F(PlannerPictureTest, AWorldPictureAfterASaveIsStillFullSize) {
  ASSERT_FALSE(exporter->CreateTemplate().empty());
  EXPECT_EQ(exporter->RenderWorldPicture().width(), 2880);
  EXPECT_EQ(exporter->RenderThumbnail().width(), 1440);
}

TEST_F(PlannerPictureTest, AskingForAPictureWakesAWindowThatSleeps) {
  // Runs the planner until nothing is due within a second. Only from such a rest does the drop to
  // 0 below show that the request itself wakes the window.
  testsupport::SleepUntilNothingDueWithin(engine, 1, 1.0 / 60);
  ASSERT_GT(engine.SecondsUntilWork(), 1) << "a still planner has nothing due soon";
  exporter->CaptureScreenshot();
  EXPECT_EQ(engine.SecondsUntilWork(), 0) << "the picture is taken in the next frame, not at the next input";
  ASSERT_TRUE(testsupport::SleepUntilWorkThenFrame(engine, 1.0 / 60));
  EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(PlannerPictureTest, TheNoticeWaitsForTheWritingThreadsReport) {
  exporter->CaptureScreenshot();
  // This frame takes the picture and hands it to the writer; the report is shown by a later frame.
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("pictureNotice")) << "nothing is announced before the thread reports";
  platform::PictureWriter::Current().WaitForAll();
  ui.Frames(1);
  // rfind with position 0 looks only at the start of the text, so this is a test for the prefix.
  EXPECT_EQ(NoticeText().rfind("Wrote screenshot to ", 0), 0u) << NoticeText();
}

// Folders that cannot take the picture: the notice says so, with the reason,
// and nothing claims success.
struct UnwritableCase {
  // Used as the message of a failed comparison, while world supplies the start of the file name
  // and reason the end of the expected notice.
  const char* what;
  std::string world;
  bool folderIsAFile;
  const char* reason;
};

class UnwritablePictureTest : public PlannerPictureTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritablePictureTest, TheNoticeSaysItCouldNotWrite) {
  const UnwritableCase& c = GetParam();
  if (c.folderIsAFile) {
    // Only the parent is created. A plain file then takes the folder's own path, so the folder
    // cannot be made there.
    fs::create_directories(platform::PictureFolder().parent_path());
    ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PictureFolder(), "in the way"));
  }
  // The picture is named after the world, so this is how a case makes the file name too long.
  ui.Find("Save Manager")->GetComponent<placement::XMLManager>()->world = c.world;
  // Set before the request, so that the two frames below are enough for the notice to appear
  // without a call to WaitForAll.
  platform::PictureWriter::Current().awaitReports = true;
  exporter->CaptureScreenshot();
  ui.Frames(2);
  // The name in the notice is the one the user would look for, built from the same fixed time as
  // the exporter's.
  const std::string expected = "Could not write screenshot to " +
                               (platform::PictureFolder() / platform::PictureFileName(c.world, platform::LocalTime(kMarch3rd), platform::ImageFormat::Png)).string() +
                               ": " + c.reason;
  EXPECT_EQ(NoticeText(), expected) << c.what;
  EXPECT_EQ(NoticeText().find(".tmp-"), std::string::npos) << "no temporary file names";
}

// 250 letters plus the 20 characters of "_20240303_140509.png" make 270, above the usual limit of
// 255 bytes for a file name on Linux.
INSTANTIATE_TEST_SUITE_P(Folders, UnwritablePictureTest,
                         testing::Values(UnwritableCase{"a file where the folder goes", "CASTLE", true, "not a directory"},
                                         UnwritableCase{"a name too long", std::string(250, 'W'), false,
                                                        "file name too long"}));


// The world picture shows all the thumbnail shows at twice the size: the
// world background, the base rows and the items, cell for cell.
TEST_F(PlannerPictureTest, TheWorldPictureScalesTheBackgroundAndTheBaseRowsWithTheItems) {
  Place({0, -26, 0});
  // The topmost and rightmost cell, so a scale that is slightly off shows where its error is
  // largest.
  Place({40, 30, 0});
  ui.Frames(1);
  platform::Bitmap thumbnail = exporter->RenderThumbnail();
  const platform::Bitmap& picture = exporter->RenderWorldPicture();
  ASSERT_EQ(picture.width(), 2880);
  int differing = 0;
  std::string first;
  // Goes through the whole grid, 80 by 60 cells. Differences are counted and only the first is
  // named, so a wrong scale gives one message instead of thousands.
  for (int x = -39; x <= 40; ++x)
    for (int y = -29; y <= 30; ++y) {
      // The thumbnail samples a cell at 19/36 of its width and height; the
      // picture's pixels 18 and 19 of the cell straddle that point.
      bool same = false;
      // The middle of thumbnail pixel 9 lies at 9.5 of 18, which is 19 of 36, the border between
      // the picture's pixels 18 and 19. Rounding may fall to either side in both directions, so
      // one match among the four is enough.
      for (int dx : {18, 19})
        for (int dy : {18, 19}) same |= picture.at((x + 39) * 36 + dx, (y + 29) * 36 + dy) == CellPixel(thumbnail, x, y);
      if (same) continue;
      if (!differing++) first = std::to_string(x) + ", " + std::to_string(y);
    }
  EXPECT_EQ(differing, 0) << "first differing cell: " << first;
  EXPECT_NE(picture.at(0, 0), CellPixel(thumbnail, -39, 0)) << "the lava row reaches the lower left corner";
}

// Every tool's overlay: each is brought up in the real planner the way a
// user brings it up, and the pictures stay those of the world alone.
class OverlayPictureTest : public PlannerPictureTest {
 public:
  // Turns a cell into window pixels through the main camera as it stands now, so it must be called
  // again after the view changes.
  platform::Vector2 ScreenOf(platform::Vector2 cell) {
    return platform::Camera::main()->WorldToScreenPoint({cell.x, cell.y, 0}).xy();
  }
  // The frames after the move let the active tool bring its preview to the new place.
  void PointerOver(platform::Vector2 cell) {
    ui.PointAt(ScreenOf(cell));
    ui.Frames(2);
  }
  void ItemPreview() { PointerOver({5, 5}); }
  void Grid() { ui.Click("gridBtn"); }
  // Clicks two opposite corners around the block at (0, 0), picks a shape and moves the pointer
  // away without accepting, so the stroke stays a preview.
  void PendingBrushStroke() {
    ui.Click("brushBtn");
    ui.ClickAt(ScreenOf({-6, -3}));
    ui.ClickAt(ScreenOf({4, 6}));
    ui.Click("shape2");
    PointerOver({8, 8});
  }
  // Press, move and release each get a frame, because a drag set up within a single frame would
  // not be seen as one. The area from (-3, -2) to (3, 4) surrounds the block at (0, 0).
  void SelectionOutline() {
    ui.Click("selectBtn");
    ui.PointAt(ScreenOf({-3, -2}));
    engine.input.SetMouseButton(0, true);
    ui.Frames(1);
    ui.PointAt(ScreenOf({3, 4}));
    ui.Frames(1);
    engine.input.SetMouseButton(0, false);
    ui.Frames(1);
  }
  // Puts a strip of two blocks on the clipboard as text and presses Ctrl+V as a user would. The
  // pointer then goes to (10, 2), where the world already has a block, so the preview lies over a
  // placed item.
  void PastePreview() {
    placement::Selection copied;
    copied.width = 2;
    copied.height = 1;
    copied.items = {{"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, 0, 0},
                    {"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, 1, 0}};
    platform::Clipboard::SetText(placement::SelectionToText(copied));
    engine.input.SetKey(platform::KeyCode::LeftControl, true);
    engine.input.SetKey(platform::KeyCode::V, true);
    ui.Frames(1);
    engine.input.SetKey(platform::KeyCode::V, false);
    engine.input.SetKey(platform::KeyCode::LeftControl, false);
    PointerOver({10, 2});
  }
  // Two blocks of the world, one of them under every overlay.
  void PlaceTheWorld() {
    Place({0, 0, 0});
    Place({10, 2, 0});
    ui.Frames(1);
  }
};

// The steps are member functions of the fixture, run in the order given. They are public there
// because this table names them from outside the class.
struct OverlayCase {
  const char* what;
  std::vector<void (OverlayPictureTest::*)()> steps;
  // An object the overlay shows, to know it is up.
  const char* shows;
};

// GoogleTest finds this function by its name and parameter types and prints the short description;
// without it, it would show the bytes of the struct.
void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.what; }

class EveryOverlayTest : public OverlayPictureTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(EveryOverlayTest, PicturesShowTheWorldAloneWhateverTheToolsShow) {
  const OverlayCase& c = GetParam();
  PlaceTheWorld();
  // The pictures from before the overlays are kept as copies, since the same exporter renders
  // again below.
  const platform::Bitmap thumbnail = exporter->RenderThumbnail();
  const platform::Bitmap picture = exporter->RenderWorldPicture();
  auto saved = platform::DecodeImage(exporter->CreateTemplate());
  ASSERT_TRUE(saved);
  for (auto step : c.steps) (this->*step)();
  // If the overlay had failed to appear, equal pictures would prove nothing, so the test stops
  // here.
  ASSERT_NE(platform::GameObject::Find(c.shows), nullptr) << c.what << " is up";
  EXPECT_TRUE(exporter->RenderThumbnail() == thumbnail) << c.what << ": the thumbnail";
  EXPECT_TRUE(exporter->RenderWorldPicture() == picture) << c.what << ": the world picture";
  auto savedNow = platform::DecodeImage(exporter->CreateTemplate());
  ASSERT_TRUE(savedNow);
  EXPECT_TRUE(*savedNow == *saved) << c.what << ": the thumbnail a save stores";
}

// Each case starts from a newly opened scene. The last one stacks four tools, to catch an overlay
// that is left out alone but shows up when others are present.
INSTANTIATE_TEST_SUITE_P(
    Tools, EveryOverlayTest,
    testing::Values(OverlayCase{"the item preview", {&OverlayPictureTest::ItemPreview}, "Current Block Template"},
                    OverlayCase{"the grid", {&OverlayPictureTest::Grid}, "grid"},
                    OverlayCase{"a brush stroke not yet accepted", {&OverlayPictureTest::PendingBrushStroke},
                                "Highlight Area"},
                    OverlayCase{"the selection outline", {&OverlayPictureTest::SelectionOutline},
                                "Selection Outline"},
                    OverlayCase{"the paste preview", {&OverlayPictureTest::PastePreview}, "Paste Preview"},
                    OverlayCase{"all of them at once",
                                {&OverlayPictureTest::Grid, &OverlayPictureTest::SelectionOutline,
                                 &OverlayPictureTest::PastePreview, &OverlayPictureTest::PendingBrushStroke},
                                "Position Block Template"}));

TEST_F(OverlayPictureTest, AnAutomaticSavesThumbnailLeavesOutAPendingBrushStroke) {
  PlaceTheWorld();
  auto* xml = ui.Find("Save Manager")->GetComponent<placement::XMLManager>();
  ASSERT_TRUE(xml->SaveBlocks());
  // A copy, because the automatic save may replace the stored thumbnail.
  const std::vector<std::uint8_t> before = xml->worldList.tempImg;
  PendingBrushStroke();
  // Confirms that the stroke has preview blocks to leave out at the time of the save.
  ASSERT_GT(ui.Find("Brush")->GetComponent<tools::Brush>()->previewCount(), 0);
  xml->AutoSave();
  // Frames for the automatic save to do its work in. The world has not changed since the first
  // save, so the encoded bytes can be compared directly.
  ui.Frames(3);
  EXPECT_TRUE(xml->worldList.tempImg == before) << "the stored thumbnail is the world's alone";
}

}  // namespace
}  // namespace exporter
