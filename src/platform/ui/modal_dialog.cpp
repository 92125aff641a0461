/*
 * Keeps the started dialogs in the UiRegistry, finds the one shown last and lets only that one act
 * on Escape and Enter. Topmost is more than a query: it drops dead entries, gives newly shown
 * dialogs their order number and selects their focus. It tells "newly shown" by the frame it last
 * saw a dialog in, so it has to run every frame while one is shown, which Update sees to.
 */
#include "platform/ui/modal_dialog.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/key_code.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_registry.h"

namespace platform {
void ModalDialog::Start() { UiRegistry::Current().modalDialogs.push_back(Ref<ModalDialog>(this)); }

// A dialog that was not shown in the frame before was shown anew: it goes
// on top of the others and takes the focus.
ModalDialog* ModalDialog::Topmost() {
  if (!Engine::HasCurrent()) return nullptr;
  UiRegistry& registry = UiRegistry::Current();
  // The loop below uses each entry without a null check, so dead ones go first.
  std::erase_if(registry.modalDialogs, [](const Ref<ModalDialog>& d) { return !d; });
  const long long frame = Engine::Current().time.frameCount;
  ModalDialog* top = nullptr;
  for (const Ref<ModalDialog>& ref : registry.modalDialogs) {
    ModalDialog* dialog = ref.get();
    if (!dialog->enabled() || dialog->destroyPending() || !dialog->gameObject().activeInHierarchy()) continue;
    // Last seen in frame 10, a dialog keeps its order in frame 11; hidden for frame 11 and back in
    // 12, it gets a new one.
    if (dialog->lastSeenFrame_ < frame - 1) {
      dialog->shownOrder_ = ++registry.modalDialogsShown;
      if (EventSystem* events = EventSystem::current(); events && dialog->focus) events->SetSelected(dialog->focus.get());
    }
    dialog->lastSeenFrame_ = frame;
    if (!top || dialog->shownOrder_ > top->shownOrder_) top = dialog;
  }
  return top;
}

bool ModalDialog::Reaches(const GameObject& object) {
  ModalDialog* top = Topmost();
  return !top || object.transform().IsChildOf(top->transform()) || &object == &top->gameObject();
}

void ModalDialog::Update() {
  if (Topmost() != this) return;
  Input& input = Engine::Current().input;
  if (input.GetKeyDown(KeyCode::Escape)) {
    input.Use(KeyCode::Escape);
    if (onEscape)
      onEscape();
    else
      gameObject().SetActive(false);
  }
  for (KeyCode enter : {KeyCode::Return, KeyCode::KeypadEnter}) {
    if (!onEnter || !input.GetKeyDown(enter)) continue;
    input.Use(enter);
    onEnter();
  }
}

}  // namespace platform
