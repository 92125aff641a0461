/*
 * Each category button lands in CategoryClick, which closes the panel, swaps its contents or
 * slides it out. Slide counts every slide in slides_, and the routine started after it carries
 * that count, so once its wait is over it can tell whether a newer slide has taken over. Update
 * only reads where the panel stands, so the viewport follows it whatever the state.
 */
#include "tools/block_menu.h"

#include <array>

#include "platform/core/game_object.h"

namespace tools {

namespace {
// Indexed by the number each click method passes: WiringClick passes 4 and gets "Wires".
constexpr std::array<const char*, InvDisplay::kGridCount> kTitles = {"Blocks", "Props", "Backgrounds", "Specials",
                                                                     "Wires",  "World", "Custom"};
}  // namespace

const char* BlockMenu::TitleOf(int category) {
  return InvDisplay::IsCategory(category) ? kTitles[std::size_t(category)] : "";
}

void BlockMenu::Start() {
  if (auto* panel = animationPanel.get()) anim = panel->gameObject().GetComponent<platform::Animator>();
  MoveItemArea(kParkedX);
  Bind(blocksBtn, &BlockMenu::BlockClick);
  Bind(propsBtn, &BlockMenu::PropClick);
  Bind(backgroundsBtn, &BlockMenu::BackgroundClick);
  Bind(specialsBtn, &BlockMenu::SpecialClick);
  Bind(wiringsBtn, &BlockMenu::WiringClick);
  Bind(orbsBtn, &BlockMenu::OrbClick);
  Bind(customsBtn, &BlockMenu::CustomClick);
  Bind(closeBtn, &BlockMenu::CloseMenu);
}

void BlockMenu::Bind(const platform::Ref<platform::Button>& button, void (BlockMenu::*operation)()) {
  auto* target = button.get();
  if (!target) return;
  // The reference is checked again at each click, so a listener that outlives the menu does
  // nothing.
  platform::Ref<BlockMenu> self(this);
  target->onClick.AddListener([self, operation] {
    if (auto* menu = self.get()) (menu->*operation)();
  });
}

void BlockMenu::Update() { FollowPanelWithViewport(); }

void BlockMenu::FollowPanelWithViewport() {
  auto* panel = animationPanel.get();
  auto* view = viewPort.get();
  if (!panel || !view) return;
  // With the panel at x = 0 the width is -412 and the shift 206; at x = -412 both are 0.
  const float width = -kPanelWidth - panel->anchoredPosition.x;
  view->sizeDelta.x = width;
  view->anchoredPosition.x = width * -0.5f;
}

void BlockMenu::CategoryClick(int category) {
  if (panelOut && whichOpen == category) {
    CloseMenu();
    return;
  }
  Show(category);
  // An open panel only changes its grid and title; no slide starts, so the running routine stays
  // the newest.
  if (panelOut) return;
  panelOut = true;
  Slide("Open", "Close");
  // Slide must come first, because the routine has to carry the count it has just raised.
  StartCoroutine(OpeningRoutine(slides_));
}

void BlockMenu::Show(int category) {
  if (auto* grids = inv.get()) grids->ChangeType(category);
  if (auto* label = title.get()) label->text = TitleOf(category);
  whichOpen = category;
}

void BlockMenu::CloseMenu() {
  MoveItemArea(kParkedX);
  whichOpen = -1;
  panelOut = false;
  Slide("Close", "Open");
  StartCoroutine(ClosingRoutine(slides_));
}

void BlockMenu::Slide(const char* parameter, const char* other) {
  ++slides_;
  auto* controller = anim.get();
  if (!controller) return;
  // A click during the other slide turns that slide back at once, and one
  // during the same slide starts it again from where the panel stands.
  controller->SetBool(other, false);
  controller->SetBool(parameter, false);
  controller->SetBool(parameter, true);
}

platform::Routine BlockMenu::OpeningRoutine(int slide) {
  co_await platform::WaitForSeconds{kSlideSeconds};
  // A later click owns the panel now; its own routine finishes the look.
  if (slide != slides_) co_return;
  // The area appears only once the slide has ended, while CloseMenu parks it before its slide
  // starts.
  MoveItemArea(kShownX);
  if (auto* controller = anim.get()) controller->SetBool("Open", false);
}

platform::Routine BlockMenu::ClosingRoutine(int slide) {
  co_await platform::WaitForSeconds{kSlideSeconds};
  if (slide != slides_) co_return;
  if (auto* controller = anim.get()) controller->SetBool("Close", false);
}

void BlockMenu::MoveItemArea(float x) {
  if (auto* area = blockSelectUI.get()) area->anchoredPosition.x = x;
}

}  // namespace tools
