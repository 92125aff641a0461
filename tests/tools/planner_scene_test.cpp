// The whole planner scene as the user meets it: the tool bar, the palette,
// the notices over the world, the clear button, the phone remove button,
// the base rows and the camera, driven through the engine's input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/services/picture_file.h"
#include "platform/services/picture_writer.h"
#include "placement/build_system.h"
#include "placement/category.h"
#include "placement/grid.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/resources.h"
#include "platform/runs/scene_lookup.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "platform/services/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/world_folder.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"
#include "tools/hotkeys.h"
#include "tools/planner_menu.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::KeyCode;
using platform::Vector2;
using storage::ItemType;

// Opens the planner through the shared scene helper instead of putting it together by hand, and
// drives it with a UiDriver. The components the tests look into are fetched from the opened scene
// by name or type.
class PlannerSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  // Picture files are still written after the frame that asked for them. Waiting here lets them
  // finish before the members, the temporary home among them, are destroyed.
  void TearDown() override {
    platform::PictureWriter::Current().WaitForAll();
    platform::Application::ResetPlatformForTesting();
  }

  // Kept apart from SetUp so that a derived fixture can choose the platform before the scene is
  // built.
  void Open() {
    testsupport::OpenPlannerScene(engine, ui);
    camera = platform::Camera::main();
    root = GameObject::Find(placement::kPlacementRootName);
    build = root->GetComponent<placement::BuildSystem>();
    undo = root->GetComponent<placement::UndoRedo>();
    // The search passes true to take inactive objects in as well, and at(0) throws if there is no
    // menu, which ends the test at the cause.
    std::vector<PlannerMenu*> found;
    for (auto& object : engine.scenes.GetActiveScene().roots()) object->GetComponentsInChildren(found, true);
    menu = found.at(0);
  }

  Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).xy(); }
  void PointAtWorld(Vector2 world) { ui.PointAt(ScreenOf(world)); }
  // Changes the button state and runs no frame. The caller decides how many frames the button
  // stays down, which the drag and long-press tests depend on.
  void Hold(int button, bool down) { engine.input.SetMouseButton(button, down); }
  // Button 0 is the left one and 1 the right one. The pointer is moved before the press, so the
  // press frame already sees it over the target cell.
  void ClickWorld(Vector2 world, int button = 0) {
    PointAtWorld(world);
    Hold(button, true);
    ui.Frames(1);
    Hold(button, false);
    ui.Frames(1);
  }
  void PressKey(KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }
  // Puts an item in the hand without going through the palette. The layer order comes from the
  // item's category, as the background and block tests need it to.
  void Hand(const std::string& name, ItemType type) {
    build->item = std::make_shared<placement::Items>(
        placement::Items{name, placement::FindItemSprite(name, type), type, placement::CategoryOf(type).ZIndex});
  }
  int PlacedCount() const {
    int count = 0;
    // Removed items stay children until they are really destroyed, so the ones already marked are
    // left out of the count.
    for (int i = 0; i < root->transform().childCount(); ++i)
      if (!root->transform().GetChild(i)->gameObject().destroyPending()) ++count;
    return count;
  }
  // A label, shown or not.
  platform::Text& Label(const std::string& name) {
    GameObject* found =
        platform::SceneLookup::FindFirst(engine, [&](GameObject& object) { return object.name() == name; });
    EXPECT_NE(found, nullptr) << name;
    return *found->GetComponent<platform::Text>();
  }
  platform::RectTransform& RectOf(const std::string& name) {
    return *ui.Find(name)->GetComponent<platform::RectTransform>();
  }
  // The colour of the preview under the pointer. A missing preview fails the test and gives a
  // default colour, so the caller does not read through a null pointer.
  platform::Color PreviewTint() {
    GameObject* preview = GameObject::Find(placement::kBlockTemplateName);
    EXPECT_NE(preview, nullptr);
    return preview ? preview->GetComponent<platform::SpriteRenderer>()->color : platform::Color{};
  }
  // Compares exactly, so a merely reddish tint does not pass. Alpha is left out, which allows a
  // see-through preview.
  static bool IsRed(platform::Color c) { return c.r == 1 && c.g == 0 && c.b == 0; }
  // Half a unit of slack on each side absorbs rounding in the layout. An inner edge at 99.6 still
  // fits an outer edge at 100, one at 99.4 does not.
  static bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.y >= outer.y - 0.5f &&
           inner.yMax() <= outer.yMax() + 0.5f;
  }
  // Looks at the folder itself and not below it. A folder that does not exist sets the error code
  // and counts as 0, so a test can ask before anything has been written. The extension includes
  // its dot, and an empty one counts every entry.
  static int FilesIn(const fs::path& folder, std::string_view extension = "") {
    std::error_code ec;
    int count = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it)
      count += extension.empty() || it->path().extension() == extension;
    return count;
  }
  // Lets 0.6 seconds pass after the click, so that callers measure the layout with the palette
  // open.
  void OpenPalette() {
    ui.Click("blocksBtn");
    ui.Seconds(0.6);
  }

  // The order of these members matters: the driver holds a reference to the engine and is
  // destroyed before it, and the home folder outlasts both.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  platform::Camera* camera = nullptr;
  GameObject* root = nullptr;
  placement::BuildSystem* build = nullptr;
  placement::UndoRedo* undo = nullptr;
  PlannerMenu* menu = nullptr;
};

// --- clearing ---

TEST_F(PlannerSceneTest, ClearButtonAsksAndNoOrAPressOutsideKeepsTheWorld) {
  // Three separate clicks on neighbouring cells, x 0, 1 and 2 in row 0, give three items to keep
  // or lose.
  for (float x : {0.f, 1.f, 2.f}) ClickWorld({x, 0});
  ASSERT_EQ(PlacedCount(), 3);
  ASSERT_NE(ui.Find("clearBtn"), nullptr) << "the clear button is on the tool bar";
  ui.Click("clearBtn");
  EXPECT_TRUE(ui.Active("clearPrompt"));
  ui.Click("clearNo");
  EXPECT_FALSE(ui.Active("clearPrompt"));
  EXPECT_EQ(PlacedCount(), 3);

  PressKey(KeyCode::N);
  ASSERT_TRUE(ui.Active("clearPrompt")) << "the key n asks too";
  PointAtWorld({-30, 20});
  Hold(0, true);
  // The button stays down well past the frame that closes the dialog. If the closing press were
  // not used up, the later frames would paint at (-30, 20) and the count would become 4.
  ui.Frames(6);
  EXPECT_FALSE(ui.Active("clearPrompt")) << "a press outside the dialog closes it";
  Hold(0, false);
  ui.Frames(1);
  EXPECT_EQ(PlacedCount(), 3) << "and that press places nothing";
}

TEST_F(PlannerSceneTest, YesClearsAfterWritingARestorePointAndKeepsTheHistory) {
  for (float x : {0.f, 1.f, 2.f}) ClickWorld({x, 0});
  const fs::path points = storage::RestorePointFolder();
  // Counted beforehand, so the check is for exactly one new file whatever the folder already
  // holds.
  const int before = FilesIn(points, ".qrv");
  PressKey(KeyCode::N);
  ui.Click("clearYes");
  ui.Frames(1);
  EXPECT_EQ(PlacedCount(), 0);
  EXPECT_FALSE(ui.Active("clearPrompt"));
  EXPECT_EQ(FilesIn(points, ".qrv"), before + 1) << "a restore point holds the world as it was";
  // The three placements made above remain in the history after the clear.
  EXPECT_FALSE(undo->UndoEmpty()) << "clearing is not recorded, the steps before it stay";
}

TEST_F(PlannerSceneTest, WithoutARestorePointNothingIsClearedAndTheNoticeSaysWhy) {
  ClickWorld({0, 0});
  const fs::path points = storage::RestorePointFolder();
  // Puts a plain file where the folder belongs, so no restore point can be written into it. The
  // parent folder is created again in case it is missing, since opening the file would fail
  // without it.
  fs::remove_all(points);
  fs::create_directories(points.parent_path());
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the next check.
  std::ofstream(points) << "a file where the folder should be";
  ASSERT_TRUE(fs::is_regular_file(points));
  ui.Click("clearBtn");
  ui.Click("clearYes");
  ui.Frames(1);
  // The restore point comes first: when it cannot be written, the yes is not carried out and the
  // one item stays.
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_NE(Label("autoSave").text.find("The world was not cleared"), std::string::npos) << Label("autoSave").text;
}

TEST_F(PlannerSceneTest, TheClearKeyRestsWhileTheMenuIsOpenOrAHotKeyUsesN) {
  // First case: with the menu open, N must not bring up the question behind it.
  PressKey(KeyCode::Escape);
  ASSERT_TRUE(menu->menuActive);
  PressKey(KeyCode::N);
  EXPECT_FALSE(ui.Active("clearPrompt"));
  PressKey(KeyCode::Escape);
  // Second case: the menu is closed again and the grid toggle is bound to N. The binding is read
  // live from the shared record, so it holds for the very next press.
  Hotkeys::hotkeys->gridToggle = KeyCode::N;
  PressKey(KeyCode::N);
  EXPECT_FALSE(ui.Active("clearPrompt")) << "the hot key on N acts alone";
  EXPECT_TRUE(ui.Active("grid"));
}

TEST_F(PlannerSceneTest, TypingNInTheSearchFieldDoesNotAskToClear) {
  ui.Click("searchInput");
  // A real keyboard delivers both a character and a key press. The text is queued without a frame
  // of its own, so both arrive in the frame that PressKey runs.
  engine.input.AddText("n");
  PressKey(KeyCode::N);
  ASSERT_TRUE(menu->inputFocused);
  EXPECT_FALSE(ui.Active("clearPrompt"));
}

// Ctrl+Z and Ctrl+Y while the search field has the keys are the field's;
// Ctrl+Shift+Z redoes; either Ctrl serves.
TEST_F(PlannerSceneTest, UndoKeysActOnTheWorldOnlyOutsideTextFields) {
  // Presses and releases all the keys before a frame runs, so the whole combination falls within
  // one frame, as a very quick tap does. The keys are passed with the modifiers first.
  auto combo = [&](std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) engine.input.SetKey(k, true);
    for (KeyCode k : keys) engine.input.SetKey(k, false);
    ui.Frames(3);
  };
  ClickWorld({2, 2});
  ClickWorld({3, 2});
  ASSERT_EQ(PlacedCount(), 2);
  ui.Click("searchInput");
  ASSERT_TRUE(menu->inputFocused);
  combo({KeyCode::LeftControl, KeyCode::Z});
  combo({KeyCode::RightControl, KeyCode::Y});
  EXPECT_EQ(PlacedCount(), 2) << "typing keeps the world as it is";
  // Escape gives up the field, and the assertion after it makes sure that the combinations below
  // are meant for the world.
  PressKey(KeyCode::Escape);
  ASSERT_FALSE(menu->inputFocused);
  // The count follows the steps: undo takes 2 to 1, the redo with Shift brings it back to 2, and
  // the last pair goes to 1 and back to 2.
  combo({KeyCode::RightControl, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 1);
  combo({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z});
  EXPECT_EQ(PlacedCount(), 2) << "Ctrl+Shift+Z redoes";
  combo({KeyCode::LeftControl, KeyCode::Z});
  combo({KeyCode::LeftControl, KeyCode::Y});
  EXPECT_EQ(PlacedCount(), 2);
}

TEST_F(PlannerSceneTest, CtrlSSavesNowAndSaysSoWhileSAloneOpensTheStatistics) {
  const fs::path file = storage::WorldFilePath("world1");
  ClickWorld({2, 2});
  std::error_code ec;
  // Any file saved earlier is removed, so the one found below must have been written by Ctrl+S.
  // The error code keeps a file that is not there from throwing.
  fs::remove(file, ec);
  // Control is held around the whole of PressKey, its release frame included, so S is not seen
  // without Control at any point.
  engine.input.SetKey(KeyCode::LeftControl, true);
  PressKey(KeyCode::S);
  engine.input.SetKey(KeyCode::LeftControl, false);
  ui.Frames(1);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Label("autoSave").text, "Saved world1");
  EXPECT_FALSE(menu->statsActive) << "Ctrl+S is not the statistics key";
  // The same key without Control, to show that the shortcut did not take the statistics key away.
  PressKey(KeyCode::S);
  EXPECT_TRUE(menu->statsActive);
}

TEST_F(PlannerSceneTest, TheWindowTitleAndTheNameLabelNameTheOpenWorld) {
  EXPECT_EQ(engine.screen.title, "world1 \u2014 Quorvel Tools");
  platform::GameObject* label = ui.Find("worldName");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<platform::Text>()->text, "world1");
}

// --- the press that closes a panel ---

TEST_F(PlannerSceneTest, APressThatClosesAPanelPlacesNothingAndTheNextPressPaints) {
  // Runs for two different panels, opened from the tool bar, because each has to use up the press
  // that closes it.
  for (const char* opener : {"statsBtn", "menuBtn"}) {
    ui.Click(opener);
    PointAtWorld({-25, 20});  // beside the panel's box
    Hold(0, true);
    // Several frames with the button down, so painting that began only after the panel had closed
    // would show up in the count.
    ui.Frames(6);
    Hold(0, false);
    ui.Frames(1);
    EXPECT_FALSE(menu->statsActive || menu->menuActive) << opener;
    EXPECT_EQ(PlacedCount(), 0) << opener << ": the press was used up by closing";
  }
  // The same spot as before: the cell does take placements, so the zero above came from the press
  // being used up.
  ClickWorld({-25, 20});
  EXPECT_EQ(PlacedCount(), 1);
}

// --- the picture key and the statistics key ---

TEST_F(PlannerSceneTest, SOpensTheStatisticsWithoutAPictureUnlessNoHotKeyUsesS) {
  const fs::path pictures = platform::PictureFolder();
  // In this first part S is still the statistics key, and the second press closes the panel again.
  PressKey(KeyCode::S);
  // Waits for the writer before counting, so a picture still on its way could not be missed.
  platform::PictureWriter::Current().WaitForAll();
  EXPECT_TRUE(menu->statsActive);
  EXPECT_EQ(FilesIn(pictures), 0) << "the statistics key takes no picture";
  PressKey(KeyCode::S);
  ASSERT_FALSE(menu->statsActive);

  // Moving the statistics to T leaves S without a hot key, and the picture key takes over from the
  // next press.
  Hotkeys::hotkeys->stats = KeyCode::T;
  PressKey(KeyCode::S);
  platform::PictureWriter::Current().WaitForAll();
  EXPECT_FALSE(menu->statsActive);
  EXPECT_EQ(FilesIn(pictures), 1) << "with S free, s takes a picture";

  ui.Frames(200);  // a picture file name holds the second it was taken
  ui.Click("renderBtn");
  ui.Frames(1);
  platform::PictureWriter::Current().WaitForAll();
  EXPECT_GE(FilesIn(pictures), 1) << "the Picture button always works";
}

// --- notices ---

TEST_F(PlannerSceneTest, SaveNoticesSitInsideTheViewportOnABackingWrappedToItsWidth) {
  auto* xml = GameObject::Find(placement::kSaveManagerName)->GetComponent<placement::XMLManager>();
  // Long enough to need several lines, with a path that has few places to break. It is the hard
  // case beside the short "Auto Saved".
  const std::string longError =
      "Error in saving, screenshort and email me at someone@example.com. \nError: cannot write "
      "/home/someone/Documents/Quorvel Tools Data/A world with a rather long name.qrv: no space left on the device";
  // The palette is opened in the second pass and stays open. It narrows the viewport, so the same
  // two texts must fit into less width.
  for (bool paletteOpen : {false, true}) {
    if (paletteOpen) OpenPalette();
    for (const std::string& text : {std::string("Auto Saved"), longError}) {
      xml->ShowNotice(text);
      // Two frames let the backing and the label settle around the new text before they are
      // measured.
      ui.Frames(2);
      // The rectangles are read again for each text, since both the viewport and the backing
      // change between passes.
      const platform::Rect view = RectOf("viewPort").ScreenRect();
      const platform::Rect backing = RectOf("autoSaveBox").ScreenRect();
      const platform::Rect label = RectOf("autoSave").ScreenRect();
      EXPECT_TRUE(ui.Active("autoSaveBox")) << text;
      EXPECT_TRUE(Inside(backing, view)) << text << (paletteOpen ? " beside the palette" : "");
      EXPECT_TRUE(Inside(label, backing)) << text;
      // The height the wrapped text asks for must not exceed the height its label has, or the last
      // lines would be cut off.
      EXPECT_LE(Label("autoSave").preferredHeight(), label.height + 0.5f) << "every wrapped line shows: " << text;
    }
  }
  xml->ShowNotice("");
  ui.Frames(2);
  EXPECT_FALSE(ui.Active("autoSaveBox")) << "no text, no backing";
}

// A drag from the grid up over the tool bar and back down elsewhere paints
// the cells under its whole way, those under the bar too, as one step; a
// press that starts on the bar paints nothing there.
TEST_F(PlannerSceneTest, ADragOverTheToolBarAndBackPaintsItsWholeWay) {
  const platform::Rect bar = RectOf("toolBar").ScreenRect();
  const Vector2 overBar{bar.x + bar.width * 0.5f, bar.y + bar.height * 0.5f};
  // The cell that lies under the middle of the bar, found by going from the screen back to the
  // world. The drag is expected to paint it although the bar covers it.
  const Vector2 barCell = placement::SnapToCell(camera->ScreenToWorldPoint({overBar.x, overBar.y, 0}).xy());
  const Vector2 start{-12, 5}, back{8, 5};
  // The expected cells come from the grid's own line function for both legs. A set is used because
  // the legs meet at the bar's cell, which must count once, and cells outside the grid are left
  // out.
  std::set<std::pair<int, int>> crossed;
  for (auto [from, to] : {std::pair{start, barCell}, {barCell, back}})
    for (Vector2 cell : placement::GridLine(from, to))
      if (placement::IsInsideGrid(cell)) crossed.insert({int(cell.x), int(cell.y)});

  // The pointer is seen at three places only: (-12, 5), the bar and (8, 5). The cells in between
  // can be painted only by filling the line from one frame's position to the next.
  PointAtWorld(start);
  Hold(0, true);
  ui.Frames(1);
  ui.PointAt(overBar);
  ui.Frames(1);
  PointAtWorld(back);
  ui.Frames(1);
  Hold(0, false);
  ui.Frames(1);
  EXPECT_EQ(PlacedCount(), int(crossed.size()));
  // Checks the places as well as the number, since an equal count could still sit in the wrong
  // cells.
  auto placedAt = [&](int x, int y) {
    for (int i = 0; i < root->transform().childCount(); ++i)
      if (placement::SameCell(root->transform().GetChild(i)->position(), {float(x), float(y), 0})) return true;
    return false;
  };
  for (auto [x, y] : crossed) EXPECT_TRUE(placedAt(x, y)) << x << "," << y;
  // The count reads 0 after one recorded step, so 0 here does not mean an empty history.
  ASSERT_EQ(undo->UndoCount(), 0) << "one drag, one step";

  const int before = PlacedCount();
  // Now the press begins on the bar. The cells between the bar and (0, -10) must stay empty, so
  // the total grows by one and not by a whole line.
  ui.PointAt(overBar);
  Hold(0, true);
  ui.Frames(1);
  PointAtWorld({0, -10});
  ui.Frames(1);
  Hold(0, false);
  ui.Frames(1);
  EXPECT_EQ(PlacedCount(), before + 1) << "only the cell where the pointer came onto the grid";
}

TEST_F(PlannerSceneTest, UndoAndRedoSayWhatTheyTookBackForASecond) {
  // The drag starts at x -10 and goes on cell by cell to -1, which makes 10 items in one stroke.
  // The three clicks after it bring the total to 13.
  PointAtWorld({-10, 2});
  Hold(0, true);
  ui.Frames(1);
  for (int x = -9; x < 0; ++x) {
    PointAtWorld({float(x), 2});
    ui.Frames(1);
  }
  // No frame runs between this release and the press of the next click, so both reach the engine
  // together. The stroke must still end here with its 10 items, and the click must count as a step
  // of its own.
  Hold(0, false);
  ClickWorld({4, 4});
  ClickWorld({5, 4});
  ClickWorld({6, 4});
  ASSERT_EQ(PlacedCount(), 13);
  // Control stays down for all the Z and Y presses below and is released once they are done.
  engine.input.SetKey(KeyCode::LeftControl, true);
  PressKey(KeyCode::Z);
  EXPECT_EQ(Label("undoNotice").text, "Undo: placed Soil Block");
  EXPECT_TRUE(ui.Active("undoNoticeBox"));
  // With the undo before it, these take back the three clicks one by one, from 13 to 10.
  PressKey(KeyCode::Z);
  PressKey(KeyCode::Z);
  EXPECT_EQ(PlacedCount(), 10) << "one click a step";
  PressKey(KeyCode::Z);
  EXPECT_EQ(Label("undoNotice").text, "Undo: stroke, 10 items");
  EXPECT_EQ(PlacedCount(), 0) << "the drag is one step";
  PressKey(KeyCode::Y);
  EXPECT_EQ(Label("undoNotice").text, "Redo: stroke, 10 items");
  engine.input.SetKey(KeyCode::LeftControl, false);
  // At 0.9 seconds the redo notice must still stand. The earlier notices were shown less than a
  // second before it, so a timer left over from one of them would have cleared it by now.
  ui.Seconds(0.9);
  EXPECT_EQ(Label("undoNotice").text, "Redo: stroke, 10 items") << "each notice keeps its own second";
  // Now about 1.1 seconds after the redo, past the notice's second.
  ui.Seconds(0.2);
  EXPECT_EQ(Label("undoNotice").text, "");
  // The backing is checked one frame after the text has gone, which gives it time to follow.
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("undoNoticeBox"));
}

// --- move mode ---

TEST_F(PlannerSceneTest, MoveModeShowsItsHintAndKeepsTheCoordinateLabelLive) {
  // The label counts columns and rows from the grid's lower left corner: x + 40 and y + 30, so (1,
  // 1) reads "41, 31" and (5, -3) reads "45, 27".
  PointAtWorld({1, 1});
  ui.Frames(1);
  ASSERT_EQ(Label("coord").text, "41, 31");
  ui.Click("moveBtn");
  ASSERT_TRUE(menu->move);
  EXPECT_TRUE(ui.Active("moveHintBox"));
  EXPECT_EQ(Label("moveHint").text, PlannerMenu::kMoveHint);
  PointAtWorld({5, -3});
  ui.Frames(1);
  EXPECT_EQ(Label("coord").text, "45, 27") << "the label follows the pointer in move mode";
  // M leaves the mode that the button turned on, so the key and the button share one state.
  PressKey(KeyCode::M);
  EXPECT_FALSE(menu->move);
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("moveHintBox"));
}

// --- right-click ---

TEST_F(PlannerSceneTest, RightClickOnWhatTheHandCannotRemoveShowsARedPreview) {
  // The background is placed first, then the hand changes to a block over the same cell. The two
  // belong to different categories, which is what tells placing from removing here.
  Hand("Wood Background", ItemType::Backgrounds);
  ClickWorld({3, 3});
  Hand("Brick Block", ItemType::Blocks);
  PointAtWorld({3, 3});
  ui.Frames(1);
  EXPECT_FALSE(IsRed(PreviewTint())) << "a block may go over a background";
  // The right button is held, not clicked, because the red preview is looked at while it is down.
  Hold(1, true);
  ui.Frames(2);
  EXPECT_TRUE(IsRed(PreviewTint())) << "but the right button cannot remove the background";
  Hold(1, false);
  ui.Frames(1);
  // The background is still there: the right button took nothing away, and no block was placed.
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_NE(Label("helpText").text.find("removes what the held item would replace"), std::string::npos);
}

// --- base rows ---

TEST_F(PlannerSceneTest, TheBaseRowsTakePlacementsOfNoCategory) {
  // One item from each of three categories, because the base must refuse a placement whatever
  // layer it would go on.
  const std::pair<const char*, ItemType> hands[] = {{"Brick Block", ItemType::Blocks},
                                                    {"Wood Background", ItemType::Backgrounds},
                                                    {"Wire", ItemType::Wires}};
  for (auto [name, type] : hands) {
    Hand(name, type);
    // These three rows are 1, 2 and 3 on the coordinate label, which adds 30 to y.
    for (float y : {-29.f, -28.f, -27.f}) {
      PointAtWorld({0, y});
      ui.Frames(1);
      EXPECT_TRUE(IsRed(PreviewTint())) << name << " at y " << y;
      // A left click tries to place and a right click to remove. Neither may change the world in
      // these rows.
      ClickWorld({0, y});
      ClickWorld({0, y}, 1);
    }
  }
  EXPECT_EQ(PlacedCount(), 0);
  // The hand still holds Wire from the last pass. Row -26 is the first one above the base, and the
  // same item is accepted there.
  ClickWorld({0, -26});
  EXPECT_EQ(PlacedCount(), 1) << "the row above the base is free";
}

// --- the camera beside the palette ---

TEST_F(PlannerSceneTest, AtTheStartZoomEveryColumnCanBeReachedBesideTheOpenPalette) {
  // Turns a screen x into a world x. The y of 400 has no part in the result.
  auto worldX = [&](float screenX) { return camera->ScreenToWorldPoint({screenX, 400, 0}).x; };
  platform::Rect view = RectOf("viewPort").ScreenRect();
  // Cells are centred on whole numbers and the columns run from -39 to 40, so the outer edges of
  // the 80 columns lie at -39.5 and 40.5.
  EXPECT_LE(worldX(view.x), -39.5f) << "with the palette closed the whole width shows";
  EXPECT_GE(worldX(view.xMax()), 40.5f);

  OpenPalette();
  // Read again because opening the palette has changed the viewport.
  view = RectOf("viewPort").ScreenRect();
  ASSERT_LT(worldX(view.xMax()) - worldX(view.x), 80) << "beside the palette the width does not fit";
  engine.input.SetKey(KeyCode::LeftArrow, true);
  // The arrow is held long enough for the camera to travel as far as it goes. The column under the
  // edge then tells how far that is.
  ui.Frames(90);
  engine.input.SetKey(KeyCode::LeftArrow, false);
  // Two units inside the edge, so the pointer is over the viewport and not over what lies beside
  // it.
  ui.PointAt({view.x + 2, view.center().y});
  ui.Frames(1);
  // The comma and the space belong to the comparison: without them "10" to "19" would pass as
  // column 1.
  EXPECT_EQ(Label("coord").text.substr(0, 3), "1, ") << "the first column at the viewport's left edge";
  engine.input.SetKey(KeyCode::RightArrow, true);
  ui.Frames(90);
  engine.input.SetKey(KeyCode::RightArrow, false);
  ui.PointAt({view.xMax() - 2, view.center().y + 100});
  ui.Frames(1);
  EXPECT_EQ(Label("coord").text.substr(0, 4), "80, ") << "and the last at its right edge";
}

// --- phones ---

class PhonePlannerSceneTest : public PlannerSceneTest {
 protected:
  // The platform is set before the scene opens, because which buttons it gets depends on it. The
  // base SetUp is not called, as it would open the scene a second time; the inherited TearDown
  // sets the platform back.
  void SetUp() override {
    platform::Application::SetPlatformForTesting(platform::Platform::Android);
    Open();
  }
};

TEST_F(PhonePlannerSceneTest, TheRemoveButtonTurnsOnRemoveModeAndReadsAsPressed) {
  ClickWorld({2, 2});
  ClickWorld({3, 2});
  ASSERT_EQ(PlacedCount(), 2);
  ASSERT_TRUE(ui.Active("removeBtn")) << "phones get the remove button";
  ui.Click("removeBtn");
  // Looked up after the click, so the button is read in the state that remove mode has put it in.
  auto* button = ui.Find("removeBtn")->GetComponent<platform::Button>();
  EXPECT_TRUE(build->remove);
  EXPECT_FALSE(button->interactable()) << "it reads as pressed";
  // An ordinary left click: in remove mode it takes the item away instead of placing one. The mode
  // stays on afterwards, so several items can be removed in a row.
  ClickWorld({2, 2});
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_TRUE(build->remove);
}

// The counterpart of the phone test, on the platform the tests run with when none is set.
TEST_F(PlannerSceneTest, DesktopsHaveNoRemoveButton) { EXPECT_FALSE(ui.Active("removeBtn")); }

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// The palette's tabs name their categories in full, each on one line
// inside its tab, in the planner as the app builds it.
TEST(PaletteTabs, CarryTheirFullNamesOnOneLineInsideThem) {
  // Each pass has its own home, engine and scene, so the tabs are built anew for the platform set
  // at its start.
  for (platform::Platform on : {platform::Platform::Desktop, platform::Platform::Android}) {
    platform::Application::SetPlatformForTesting(on);
    testsupport::TempHome home;
    platform::Engine engine;
    testsupport::UiDriver ui{engine};
    testsupport::OpenPlannerScene(engine, ui);
    const std::pair<const char*, const char*> tabs[] = {
        {"blocksBtn", "Blocks"},     {"propsBtn", "Props"}, {"backgroundsBtn", "Backgrounds"}, {"specialsBtn", "Specials"},
        {"wiringsBtn", "Wires"},     {"orbsBtn", "World"},  {"customsBtn", "Custom"}};
    // The label rectangles below are read straight away, so the layout has to be up to date.
    platform::Canvas::RebuildLayouts();
    for (auto [tab, name] : tabs) {
      GameObject* button = ui.Find(tab);
      ASSERT_NE(button, nullptr) << tab;
      auto* label = button->GetComponentInChildren<platform::Text>();
      EXPECT_EQ(label->text, name);
      const platform::Rect area = label->rectTransform()->ScreenRect();
      platform::TextPlacement placed;
      // Lays the text out in the label's real area and hands back its lines, so the checks rest on
      // the wrapping itself and not on a guess from the text's length.
      ASSERT_TRUE(label->Place(label->text, area, 1, placed));
      EXPECT_EQ(placed.lines.size(), 1u) << name;
      // One line alone is not enough, since a word that cannot be broken may stay on one line and
      // still stick out of its tab.
      EXPECT_LE(platform::TextLayout::WidestLine(placed.lines), area.width) << name;
    }
    platform::Application::ResetPlatformForTesting();
  }
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one that
// ends at x 100 is clear of one that starts at 100.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Over a world that does not read, the banner stands clear of what the user
// must still read and reach: the held item's name, the variant bar, the
// tool column and the tool bar, on a desktop and a phone, small and large.
TEST(UnreadableWorldBanner, CoversNeitherTheHeldItemsNameNorTheTools) {
  for (platform::Platform on : {platform::Platform::Desktop, platform::Platform::Android}) {
    // The loops make six runs, three sizes on each of two platforms, because a banner that fits at
    // one width may reach the tool column at another.
    for (std::pair<int, int> screen : {std::pair{1280, 800}, {800, 600}, {1920, 1080}}) {
      platform::Application::SetPlatformForTesting(on);
      testsupport::TempHome home;
      fs::create_directories(storage::DataFolder());
      // The bad file must be in place before the scene opens, because the world is read then. Its
      // folder is made first, as the home is new in each run.
      ASSERT_TRUE(platform::WriteTextFileAtomic(storage::WorldFilePath("world1"), "not a world"));
      platform::Engine engine;
      testsupport::UiDriver ui{engine};
      testsupport::OpenPlannerScene(engine, ui);
      // The size changes after the scene has opened, and the two frames that follow let the layout
      // take it up before anything is measured.
      engine.screen.width = screen.first;
      engine.screen.height = screen.second;
      ui.Frames(2);
      platform::Canvas::RebuildLayouts();
      // Names the platform and the size in each failure, such as "phone 800x600", since the same
      // checks run many times.
      const std::string where = std::string(on == platform::Platform::Desktop ? "desktop " : "phone ") +
                                std::to_string(screen.first) + "x" + std::to_string(screen.second);
      // Both must be on screen first. Rectangles of hidden elements would make the overlap checks
      // below mean nothing.
      ASSERT_TRUE(ui.Active("worldBanner")) << where;
      ASSERT_TRUE(ui.Active("heldItemName")) << where;
      auto rect = [&](const char* name) { return ui.Find(name)->GetComponent<platform::RectTransform>()->ScreenRect(); };
      const platform::Rect banner = rect("worldBanner");
      for (const char* other : {"heldItemName", "variantBar", "toolColumn", "toolBar"})
        EXPECT_FALSE(Overlap(banner, rect(other))) << where << ": the banner covers " << other;
      // The banner must also cover part of the world view. Without this, one with no size or one
      // off the screen would pass the checks above.
      EXPECT_TRUE(Overlap(banner, rect("viewPort"))) << where << ": it is over the world";
      platform::Application::ResetPlatformForTesting();
    }
  }
}

}  // namespace
}  // namespace tools
