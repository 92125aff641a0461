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
  if (BuildSystem* grid = Grid()) history_.ActionUndo(*grid);
}

void UndoRedo::ActionRedo() {
  if (BuildSystem* grid = Grid()) history_.ActionRedo(*grid);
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
