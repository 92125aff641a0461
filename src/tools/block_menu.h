#pragma once
// The planner's side panel: seven category buttons slide it out and choose
// which grid of item buttons it shows; a click on the shown category, or the
// close button, slides it back. The panel's slide is the Animator of
// `animationPanel` (parameters "Open" and "Close"); the item area is parked
// far off screen while closed so that nothing of it can be clicked.
//
// Every frame the world's viewport is narrowed to the screen right of the
// panel, following the slide, so the camera never draws under the panel.
//
// A click during a slide acts on the new state at once: the panel turns
// and slides toward it, and only the newest slide's routine shows or parks
// the item area at its end, so the look always follows the newest state.
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"
#include "tools/inv_display.h"

namespace tools {

class BlockMenu : public platform::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;
  static constexpr float kParkedX = -1000;
  // The column of category tabs, wide enough for their full names; the
  // item area stands beside it.
  static constexpr float kColumnWidth = 112;
  static constexpr float kShownX = kColumnWidth;
  static constexpr float kPanelWidth = kColumnWidth + 300;

  platform::Ref<platform::RectTransform> viewPort, sideUI, blockSelectUI, animationPanel;
  bool panelOut = false;
  int whichOpen = -1;
  platform::Ref<InvDisplay> inv;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Button> blocksBtn, propsBtn, backgroundsBtn, specialsBtn, wiringsBtn, orbsBtn, customsBtn,
      closeBtn;

  BlockMenu() = default;
  // Its buttons call back into this one object.
  BlockMenu(const BlockMenu&) = delete;

  void Start() override;
  void Update() override;

  void BlockClick() { CategoryClick(0); }
  void PropClick() { CategoryClick(1); }
  void BackgroundClick() { CategoryClick(2); }
  void SpecialClick() { CategoryClick(3); }
  void WiringClick() { CategoryClick(4); }
  void OrbClick() { CategoryClick(5); }
  void CustomClick() { CategoryClick(6); }
  void CloseMenu();

  void CategoryClick(int category);
  // Each finishes the slide it was started for, unless a later click has
  // started another one.
  platform::Routine OpeningRoutine(int slide);
  platform::Routine ClosingRoutine(int slide);

  // The title of a palette category, the name on its tab ("Blocks" ...
  // "Custom"), "" outside 0 ... 6.
  static const char* TitleOf(int category);

 private:
  void Bind(const platform::Ref<platform::Button>& button, void (BlockMenu::*operation)());
  void Show(int category);
  void MoveItemArea(float x);
  void Slide(const char* parameter, const char* other);
  void FollowPanelWithViewport();

  int slides_ = 0;  // slides started so far
};

}  // namespace tools
