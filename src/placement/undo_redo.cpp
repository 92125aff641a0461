/*
 * Each frame Update turns key presses into ActionUndo or ActionRedo, which pass the build system
 * to the history as the restorer of items. The history returns the step it moved, or nullptr when
 * its stack was empty, and that pointer feeds first the notice, then stepApplied. It points into
 * the history's own stack, so it must not be kept past the next change there.
 */
#include "placement/undo_redo.h"

#include "placement/build_system.h"
#include "placement/placed_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_dialog.h"

namespace placement {

using platform::KeyCode;

// Looks the build system up early; if the root is not found, bs stays unset and the next undo or
// redo tries again.
void UndoRedo::Start() { Grid(); }

// While a text field takes the keys, Ctrl+Z and Ctrl+Y (and the hot keys,
// which may be letters) belong to its text, not to the world; and while a
// dialog is shown, to nothing beneath it.
void UndoRedo::Update() {
  if (TextFieldTakesKeys() || platform::ModalDialog::AnyShown()) return;
  const platform::Input& input = platform::Engine::Current().input;
  const bool control = input.ControlHeld(), shift = input.ShiftHeld();
  const bool z = input.GetKeyDown(KeyCode::Z);
  // Shift is ruled out here because Ctrl+Shift+Z would otherwise undo and then redo in the same
  // frame.
  if ((control && !shift && z) || HotKeyDown(undoKey)) ActionUndo();
  if ((control && (input.GetKeyDown(KeyCode::Y) || (shift && z))) || HotKeyDown(redoKey)) ActionRedo();
}

bool UndoRedo::TextFieldTakesKeys() {
  const platform::EventSystem* events = platform::EventSystem::current();
  const auto* field = events ? dynamic_cast<const platform::InputField*>(events->currentSelected()) : nullptr;
  return field && field->isFocused();
}

void UndoRedo::ActionUndo() {
  BuildSystem* grid = Grid();
  if (!grid) return;
  const ActionTracker* step = history_.ActionUndo(*grid);
  Announce("Undo", step);
  if (step && stepApplied) stepApplied(*step, true);
}

void UndoRedo::ActionRedo() {
  BuildSystem* grid = Grid();
  if (!grid) return;
  const ActionTracker* step = history_.ActionRedo(*grid);
  Announce("Redo", step);
  if (step && stepApplied) stepApplied(*step, false);
}

std::string UndoRedo::NoticeText(std::string_view what, const ActionTracker& step) {
  return std::string(what) + ": " + step.Description();
}

void UndoRedo::Announce(std::string_view what, const ActionTracker* step) {
  auto* label = notice.get();
  if (!label || !step) return;
  label->text = NoticeText(what, *step);
  // Each notice gets its own number: with a second one 0.4 s after the first, routine 1 wakes to
  // find the count at 2 and leaves the text, and routine 2 clears it.
  StartCoroutine(HideNotice(++noticesShown_));
}

platform::Routine UndoRedo::HideNotice(int shown) {
  co_await platform::WaitForSeconds{kNoticeSeconds};
  // A later notice keeps its own full second.
  if (shown != noticesShown_) co_return;
  if (auto* label = notice.get()) label->text.clear();
}

BuildSystem* UndoRedo::Grid() {
  if (!bs)
    if (auto* root = platform::GameObject::Find(kPlacementRootName)) bs = root->GetComponent<BuildSystem>();
  return bs.get();
}

bool UndoRedo::HotKeyDown(const KeySource& key) {
  if (!key) return false;
  KeyCode code = key();
  return code != KeyCode::None && platform::Engine::Current().input.GetKeyDown(code);
}

}  // namespace placement
