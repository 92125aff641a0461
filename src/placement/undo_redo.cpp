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
