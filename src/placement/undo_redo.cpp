#include "placement/undo_redo.h"

#include "placement/build_system.h"
#include "placement/placed_item.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace placement {

using platform::KeyCode;

void UndoRedo::Start() { Grid(); }

void UndoRedo::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  bool control = input.GetKey(KeyCode::LeftControl);
  if ((control && input.GetKeyDown(KeyCode::Z)) || HotKeyDown(undoKey)) ActionUndo();
  if ((control && input.GetKeyDown(KeyCode::Y)) || HotKeyDown(redoKey)) ActionRedo();
}

void UndoRedo::ActionUndo() {
  BuildSystem* grid = Grid();
  if (!grid) return;
  const int count = history_.ActionUndo(*grid);
  Announce("Undo", count);
  if (count > 0 && stepApplied) stepApplied(history_.redoTracker().back(), true);
}

void UndoRedo::ActionRedo() {
  BuildSystem* grid = Grid();
  if (!grid) return;
  const int count = history_.ActionRedo(*grid);
  Announce("Redo", count);
  if (count > 0 && stepApplied) stepApplied(history_.undoTracker().back(), false);
}

std::string UndoRedo::NoticeText(std::string_view what, int count) {
  return std::string(what) + ": " + std::to_string(count) + (count == 1 ? " item" : " items");
}

void UndoRedo::Announce(std::string_view what, int count) {
  auto* label = notice.get();
  if (!label || count == 0) return;
  label->text = NoticeText(what, count);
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
