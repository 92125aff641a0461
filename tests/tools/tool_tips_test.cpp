// The tool bar's tooltips: what each tool does and the keys that do it,
// the re-bindable ones as bound at the time the tip opens.
#include "tools/tool_tips.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/tooltip.h"
#include "support/planner_scene.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/wait_for.h"
#include "tools/hotkeys.h"

namespace tools {
namespace {

using platform::KeyCode;

// Tests tooltips at two levels. The Words cases call ToolTipWords directly with a description,
// fixed keys and a bound key. The ToolBarTips tests open the planner scene, rest the pointer on
// real buttons and read the text out of the box that appears, once with the bindings as the scene
// starts and once after changing two of them.
struct WordsCase {
  const char* what;
  const char* fixedKeys;
  KeyCode bound;
  const char* expected;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, NameWhatAToolDoesAndEveryKeyThatDoesIt) {
  const WordsCase c = GetParam();
  EXPECT_EQ(ToolTipWords(c.what, c.fixedKeys, c.bound), c.expected);
}

// The fixed keys come first and the bound key follows after "or"; with neither, the brackets are
// left out too.
INSTANTIATE_TEST_SUITE_P(Tips, Words,
                         ::testing::Values(WordsCase{"Select", "", KeyCode::L, "Select (L)"},
                                           WordsCase{"Undo", "Ctrl+Z", KeyCode::None, "Undo (Ctrl+Z)"},
                                           WordsCase{"Undo", "Ctrl+Z", KeyCode::U, "Undo (Ctrl+Z or U)"},
                                           WordsCase{"Brush", "", KeyCode::None, "Brush"}));

TEST(LiveToolTip, SaysNothingForATipWithoutWords) { EXPECT_FALSE(LiveToolTip({})); }

class ToolBarTips : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::OpenPlannerScene(engine, ui); }

  // What the tooltip shows once the pointer has rested on `button`.
  std::string TipOver(const std::string& button) {
    // Away first, so the rest starts anew on the button.
    ui.PointAt({640, 500});
    // Lets the interface see the pointer off the button before it returns; without this frame the
    // two moves would merge into one.
    ui.Frames(1);
    const platform::Rect rect = ui.Find(button)->GetComponent<platform::RectTransform>()->ScreenRect();
    ui.PointAt(rect.center());
    platform::Transform* found = ui.Find("tooltipLayer")->transform().Find("tooltip");
    // Failures come back as words, so the caller's comparison shows what went wrong instead of the
    // test following a null pointer.
    if (!found) return "no tooltip box";
    platform::GameObject* box = &found->gameObject();
    // The box need not open at once, so frames run until it is active or the wait gives up.
    if (!testsupport::FramesUntil(engine, [&] { return box->activeSelf(); })) return "not shown";
    return box->transform().Find("Text")->gameObject().GetComponent<platform::Text>()->text;
  }

  // Declared first, so it is set up before the engine and removed after it. `ui` comes last
  // because it is built from `engine`.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_F(ToolBarTips, EveryToolNamesItsKey) {
  const std::pair<const char*, const char*> tips[] = {
      {"menuBtn", "Menu (Escape)"},
      {"moveBtn", "Move mode: drag to pan (M)"},
      {"selectBtn", "Select (L)"},
      {"gridBtn", "Show grid (G)"},
      {"renderBtn", "Save a picture of the world (R)"},
      {"statsBtn", "Statistics (S)"},
      {"undoBtn", "Undo (Ctrl+Z)"},
      {"redoBtn", "Redo (Ctrl+Y or Ctrl+Shift+Z)"},
      {"clearBtn", "Clear the whole world (N)"},
      {"fitBtn", "Show the whole world (Home)"},
      {"brushBtn", "Brush: fill a shape with the held item"},
      {"importBtn", "Import a picture as blocks"},
      {"fillBtn", "Fill the connected cells (F)"},
  };
  // All the buttons share one scene, and EXPECT lets the loop go on after a mismatch, naming the
  // button that failed.
  for (const auto& [button, words] : tips) EXPECT_EQ(TipOver(button), words) << button;
}

TEST_F(ToolBarTips, ATipNamesTheKeyBoundNow) {
  ASSERT_NE(Hotkeys::hotkeys, nullptr);
  // The scene is already open when the keys change, so words fixed at opening would fail. K
  // replaces L, while U joins Ctrl+Z, which is a fixed key and stays.
  Hotkeys::hotkeys->Assign(*FindBinding("select"), KeyCode::K);
  Hotkeys::hotkeys->Assign(*FindBinding("undo"), KeyCode::U);
  EXPECT_EQ(TipOver("selectBtn"), "Select (K)");
  EXPECT_EQ(TipOver("undoBtn"), "Undo (Ctrl+Z or U)");
}

}  // namespace
}  // namespace tools
