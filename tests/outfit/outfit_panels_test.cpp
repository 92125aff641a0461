// The outfit screen's panels and questions are modal: while one is shown
// nothing beneath it takes a press (the way back to the menu, the item
// grid) nor the undo keys, Escape closes it keeping the outfit, and Enter
// does what its main button does.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "outfit_scene_fixture.h"
#include "platform/input/key_code.h"
#include "platform/services/clipboard.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "storage/data_folder.h"

namespace {

using platform::KeyCode;

// panel is the name of the object to look for and also the test's name.
struct PanelCase {
  const char* panel;
  std::vector<const char*> opening;  // clicks, with a Red Cap worn
  // What Enter did, checked after it.
  std::function<bool(testsupport::UiDriver&)> enterDone;
};

// The scene fixture is already a GoogleTest fixture, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ModalPanel : public outfittest::OutfitSceneTest, public ::testing::WithParamInterface<PanelCase> {
 protected:
  // Choosing a gender comes first, as the scene opens with that question. The frame after a click
  // lets the scene act on it before the next one.
  void Open() {
    ui.Click("maleBtn");
    ui.Frames(1);
    ui.Click("Red Cap");
    for (const char* click : GetParam().opening) {
      ui.Click(click);
      ui.Frames(1);
    }
    ASSERT_TRUE(ui.Active(GetParam().panel));
  }
  // The key is down for one frame and up for the next, so the scene sees both the press and the
  // release. Control goes down before the key, so the pair arrives as one shortcut.
  void Press(KeyCode key, bool control = false) {
    if (control) engine.input.SetKey(KeyCode::LeftControl, true);
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    engine.input.SetKey(KeyCode::LeftControl, false);
    ui.Frames(1);
  }
  bool CapWorn() { return Handle()->rules().shown(Record(0, "Red Cap").baseObj); }
};

TEST_P(ModalPanel, TakesNoPressBeneathItAndEscapeClosesItKeepingTheOutfit) {
  Open();
  // True in the breakPrompt case, which opens from within break mode; closing the question must
  // not leave that mode.
  const bool breaking = Handle()->rules().breakMe;
  ui.Click("backBtn");
  ui.Frames(2);
  // An ASSERT, because the rest of the test needs the outfit scene still loaded.
  ASSERT_FALSE(ui.Active("loading")) << "Back to Menu is beneath " << GetParam().panel;
  ui.Click("Wizard Hat");
  EXPECT_FALSE(Handle()->rules().shown(Record(0, "Wizard Hat").baseObj)) << "the grid is beneath";
  Press(KeyCode::Z, true);
  EXPECT_TRUE(CapWorn()) << "undo waits while " << GetParam().panel << " is shown";
  Press(KeyCode::Escape);
  EXPECT_FALSE(ui.Active(GetParam().panel));
  EXPECT_TRUE(CapWorn());
  EXPECT_EQ(Handle()->rules().breakMe, breaking);
  // The gender choice would mean the outfit was cleared, which is what Enter does in the two
  // prompts, not Escape.
  EXPECT_FALSE(ui.Active("genderChoice"));
  // The same click that did nothing before now works, which shows that the panel had stopped it
  // and not some fault in the click.
  ui.Click("Wizard Hat");
  EXPECT_TRUE(Handle()->rules().shown(Record(0, "Wizard Hat").baseObj)) << "the grid takes presses again";
}

TEST_P(ModalPanel, EnterDoesWhatItsMainButtonDoes) {
  Open();
  // Typed for all the panels, though it matters to savePrompt alone, where it becomes the file
  // name "Cap day.json".
  engine.input.AddText("Cap day");
  ui.Frames(1);
  Press(KeyCode::Return);
  // Clearing starts the scene again in the frames after.
  ui.Frames(2);
  EXPECT_FALSE(ui.Active(GetParam().panel));
  EXPECT_TRUE(GetParam().enterDone(ui)) << GetParam().panel;
}

// A cleared scene starts again with the gender question, which Open had answered.
bool Cleared(testsupport::UiDriver& ui) { return ui.Active("genderChoice"); }

// breakBtn is clicked twice because the first click turns break mode on and the second asks about
// leaving it. The copied list is a single line, as the cap is all that is worn.
INSTANTIATE_TEST_SUITE_P(
    Panels, ModalPanel,
    ::testing::Values(
        PanelCase{"statsPanel", {"infoBtn"},
                  [](auto&) { return platform::Clipboard::GetText() == " \u2022 Red Cap"; }},
        PanelCase{"clearerPrompt", {"clearBtn"}, Cleared},
        PanelCase{"breakPrompt", {"breakBtn", "breakBtn"}, Cleared},
        PanelCase{"outfitsPanel", {"outfitsBtn"}, [](auto& ui) { return !ui.Active("savePrompt"); }},
        PanelCase{"savePrompt", {"saveOutfitBtn"},
                  [](auto&) { return std::filesystem::exists(storage::DataFolder() / "Outfits" / "Cap day.json"); }}),
    [](const auto& info) { return std::string(info.param.panel); });

}  // namespace

namespace {

// The outfit list of a long outfit: break mode draws every hat at once.
class OutfitListScroll : public outfittest::OutfitSceneTest {
 protected:
  // Break mode must be on before the hats are clicked, or each would replace the one before. A
  // count above the number of hats in the catalogue wears them all. The list is looked up last,
  // once its panel is open.
  void OpenWithHats(std::size_t count) {
    ui.Click("maleBtn");
    ui.Frames(1);
    ui.Click("breakBtn");
    const auto& hats = Handle()->rules().catalogue().List(0);
    for (std::size_t i = 0; i < count && i < hats.size(); ++i) ui.Click(hats[i].name);
    ui.Click("infoBtn");
    ui.Frames(2);
    list = ui.Find("statsList")->GetComponent<platform::ScrollRect>();
  }
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }
  // 1 is the top of the list and 0 the bottom, so scrolling down lowers it.
  float Position() { return list->verticalNormalizedPosition(); }
  float Thumb() { return list->verticalScrollbar.assigned()->size(); }

  platform::ScrollRect* list = nullptr;
};

TEST_F(OutfitListScroll, ALongListScrollsByWheelDragAndKeysAboveTheButtons) {
  OpenWithHats(18);
  ASSERT_TRUE(list);
  const platform::Rect view = list->ViewRect();
  const platform::Rect text = ui.Find("statsTxt")->GetComponent<platform::RectTransform>()->ScreenRect();
  ASSERT_GT(text.height, view.height) << "18 lines do not fit";
  // A view of 200 over a text of 400 would give a thumb of 0.5.
  EXPECT_NEAR(Thumb(), view.height / text.height, 0.02) << "the thumb is the shown part";
  const platform::Rect copy = ui.Find("copyBtn")->GetComponent<platform::RectTransform>()->ScreenRect();
  // Screen y grows upward: the view's lower edge must not be below the top of the button.
  EXPECT_GE(view.y, copy.y + copy.height) << "the list ends above Copy and Close";
  EXPECT_FLOAT_EQ(Position(), 1) << "it opens at the top";

  Press(KeyCode::DownArrow);
  const float line = Position();
  EXPECT_LT(line, 1);
  Press(KeyCode::PageDown);
  // If one line moved the list from 1 to 0.9, the page must take it below 0.8, further than a
  // second line would.
  EXPECT_LT(Position(), line - (1 - line)) << "a page is more than a line";
  Press(KeyCode::End);
  EXPECT_FLOAT_EQ(Position(), 0);
  Press(KeyCode::Home);
  EXPECT_FLOAT_EQ(Position(), 1);

  // The pointer has to be over the list for the wheel to reach it.
  ui.PointAt(view.center());
  engine.input.AddWheel({0, -1});
  ui.Frames(2);
  EXPECT_LT(Position(), 1) << "the wheel";
  // Back to the top, so that the drag is not credited with what the wheel moved.
  Press(KeyCode::Home);
  ui.Press(view.center());
  for (int step = 1; step <= 4; ++step) {
    // Moves up 25 at a time to 100 in all, a frame for each step, as a real drag would arrive.
    ui.PointAt({view.center().x, view.center().y + 25.f * step});
    ui.Frames(1);
  }
  ui.Release();
  EXPECT_LT(Position(), 1) << "a drag upward";
}

TEST_F(OutfitListScroll, AShortListHasNoScrollBarAndKeysMoveNothing) {
  OpenWithHats(2);
  ASSERT_TRUE(list);
  // The scroll bar still exists and stays assigned; its object is switched off when the text fits.
  EXPECT_FALSE(list->verticalScrollbar.assigned()->gameObject().activeSelf());
  Press(KeyCode::End);
  EXPECT_FLOAT_EQ(Position(), 1);
}

}  // namespace
