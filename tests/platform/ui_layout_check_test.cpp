// The layout check on small screens of its own: each fault it names, and
// what it leaves alone (a panel slid out of the window, a button a scroll
// view clips, a control inside another, the screen under a modal cover).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_check.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

using testing::HasSubstr;

// Screen, window and safe area start out equal, so the numbers handed to Place come back unchanged
// in the fault texts. A test that needs another safe area, size limit or modal rule sets it on
// check before calling Faults.
class LayoutCheckTest : public ::testing::Test {
 protected:
  LayoutCheckTest() {
    engine.screen = {800, 480};
    canvas = &ui.CreateCanvas("Canvas")->transform();
    check.window = {0, 0, 800, 480};
    check.safeArea = check.window;
  }

  // Anchor and last argument are zero, so lowerLeft is the corner the check reports, counted from
  // the parent's lower left. A null parent stands for the canvas.
  Button* ButtonAt(const char* name, Vector2 lowerLeft, Vector2 size, Transform* parent = nullptr) {
    Button* button = ui.CreateButton(name, parent ? parent : canvas, "");
    UiFactory::Place(*button->rectTransform(), {0, 0}, lowerLeft, size, {0, 0});
    return button;
  }
  Text* LabelIn(Vector2 size, const std::string& text) {
    Text* label = ui.CreateText("label", canvas, text, 20, Color::White());
    UiFactory::Place(*label->rectTransform(), {0, 0}, {100, 100}, size, {0, 0});
    return label;
  }
  // Runs the check anew on each call, so a test can change check and ask again. Faults keep the
  // order of Run and each ends in a newline; an empty string means none were found.
  std::string Faults() {
    std::string all;
    for (const std::string& fault : check.Run()) all += fault + "\n";
    return all;
  }

  // Declared first and so destroyed last: the objects that ui makes need a living engine.
  Engine engine;
  UiFactory ui;
  Transform* canvas = nullptr;
  LayoutCheck check;
};

TEST_F(LayoutCheckTest, ControlsApartAndInsideTheWindowPass) {
  ButtonAt("left", {10, 10}, {100, 50});
  ButtonAt("right", {110, 10}, {100, 50});  // sharing an edge is no overlap
  LabelIn({300, 40}, "Fits on one line");
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, OverlappingControlsAreNamedWithTheSharedPart) {
  ButtonAt("calculatorBtn2", {10, 10}, {100, 50});
  ButtonAt("quitBtn", {10, 40}, {100, 50});
  // The buttons span y 10 to 60 and 40 to 90, which leaves 40 to 60 shared over the full width.
  // The button made later is named first.
  EXPECT_EQ(Faults(), "quitBtn overlaps calculatorBtn2 at (10, 40) 100 x 20\n");
}

TEST_F(LayoutCheckTest, AControlOutOfTheWindowIsAFaultUnlessItsPanelSlidAwayWithIt) {
  // Reaches from x 760 to 860 across the edge at 800, hence "partly"; the next one ends at y -50
  // and is wholly outside.
  ButtonAt("cut", {760, 10}, {100, 50});
  ButtonAt("below", {10, -100}, {100, 50});
  Image* slid = ui.CreatePanel("slid", canvas, Color::Black());
  UiFactory::Place(*slid->rectTransform(), {0, 0}, {-900, 0}, {300, 300}, {0, 0});
  // Lands at x -890, as far out as "below" is, yet its panel lies outside too, so the exact
  // comparison expects no third fault.
  ButtonAt("slidAway", {10, 10}, {100, 50}, &slid->transform());
  EXPECT_EQ(Faults(),
            "cut at (760, 10) 100 x 50 lies partly outside the window (0, 0) 800 x 480\n"
            "below at (10, -100) 100 x 50 lies outside the window (0, 0) 800 x 480\n");
}

TEST_F(LayoutCheckTest, AControlUnderTheNotchIsOutsideTheSafeArea) {
  // The safe area starts at x 48 while the button spans 20 to 120: inside the window, but cut by
  // the notch side.
  check.safeArea = {48, 0, 752, 480};
  ButtonAt("homeBtn", {20, 10}, {100, 50});
  EXPECT_THAT(Faults(), HasSubstr("homeBtn at (20, 10) 100 x 50 lies partly outside the safe area (48, 0) 752 x 480"));
}

TEST_F(LayoutCheckTest, AButtonSmallerThanAFingerIsAFaultABarIsNot) {
  check.smallestControl = 40;
  ButtonAt("deletebtn", {10, 10}, {34, 60});
  // Its height of 40 equals the limit and passes; 34 fails. The slider is just 16 high and still
  // draws no fault.
  ButtonAt("wide", {100, 10}, {200, 40});
  Slider* bar = ui.CreateSlider("bar", canvas);
  UiFactory::Place(*bar->rectTransform(), {0, 0}, {400, 10}, {200, 16}, {0, 0});
  EXPECT_EQ(Faults(), "deletebtn at (10, 10) 34 x 60 is smaller than 40 pixels across\n");
}

TEST_F(LayoutCheckTest, AControlHoldingAnotherIsNoOverlapAndAScrollViewShowsWhatItClips) {
  ScrollRect* view = ui.CreateScrollView("list", canvas);
  UiFactory::Place(*view->gameObject().GetComponent<RectTransform>(), {0, 0}, {10, 10}, {300, 200}, {0, 0});
  // Half of it is scrolled below the view's lower edge, and past the window's.
  ButtonAt("entry", {0, -40}, {100, 80}, view->transform().Find("Viewport"));
  // The entry reaches y -30, which would be a window fault if the viewport did not clip it, and it
  // lies within the list without counting as an overlap.
  EXPECT_EQ(Faults(), "");
}

TEST_F(LayoutCheckTest, TextWiderOrTallerThanItsBoxOrBrokenInAWordIsAFault) {
  // The box is 200 high, so height is not what fails here: the single long word cannot fit in 60.
  LabelIn({60, 200}, "Incomprehensibilities");
  EXPECT_THAT(Faults(), HasSubstr("label (\"Incomprehensibilities\") breaks a word between lines"));
}

TEST_F(LayoutCheckTest, TextTallerThanItsBoxNamesTheSizeItNeeds) {
  LabelIn({120, 30}, "Mining Calculator");
  // The size that follows depends on the font's measurements, so the text is compared no further.
  EXPECT_THAT(Faults(), HasSubstr("label (\"Mining Calculator\") needs "));
}

TEST_F(LayoutCheckTest, TextCutOffByTheWindowIsAFault) {
  Text* label = LabelIn({300, 40}, "Your Worlds");
  // Moves the label to span y 460 to 500, past the window's top at 480; its box is still large
  // enough for the words.
  UiFactory::Place(*label->rectTransform(), {0, 0}, {100, 460}, {300, 40}, {0, 0});
  EXPECT_THAT(Faults(), HasSubstr("label (\"Your Worlds\") is cut off by the window"));
}

TEST_F(LayoutCheckTest, UnderAModalCoverOnlyTheCoverIsChecked) {
  ButtonAt("plannerBtn", {10, 10}, {100, 50});
  Image* layer = ui.CreatePanel("namePrompt", canvas, Color::Black());
  ButtonAt("createBtn", {10, 10}, {100, 50}, &layer->transform());
  EXPECT_THAT(Faults(), HasSubstr("namePrompt/createBtn overlaps plannerBtn"));
  // The same screen is checked again: once namePrompt counts as modal, the button beneath it is no
  // longer compared with createBtn.
  check.isModal = [](const GameObject& object) { return object.name() == "namePrompt"; };
  EXPECT_EQ(Faults(), "");
}

}  // namespace
}  // namespace platform
