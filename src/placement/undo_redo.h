#pragma once
// The planner's undo and redo: the history of placements and removals
// (UndoHistory) applied to the grid through the build system on
// "Block Placement", and the keys that trigger it: Ctrl+Z undoes, Ctrl+Y
// and Ctrl+Shift+Z redo (either Ctrl), and the user's undo and redo hot
// keys; none of them while a text field has the keyboard or a dialog is
// shown. The history lives as long as the planner scene.
//
// Each undo or redo says what it took back or did again in `notice` for a
// second ("Undo: placed Brick Block", "Redo: brush, 48 items").
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "placement/undo_history.h"
#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/text.h"

namespace placement {

class BuildSystem;

class UndoRedo : public platform::Component {
 public:
  using KeySource = std::function<platform::KeyCode()>;

  // Found on "Block Placement" when first needed, unless set by the scene.
  platform::Ref<BuildSystem> bs;
  // The current undo and redo hot keys, read every frame; unset or None
  // never fires. The hot-key record of the run provides them.
  KeySource undoKey;
  KeySource redoKey;
  // Where undo and redo say what they did; none: they stay silent.
  platform::Ref<platform::Text> notice;
  // Told of each step that undo (`undone`) or redo applied to the grid.
  std::function<void(const ActionTracker& step, bool undone)> stepApplied;

  static constexpr double kNoticeSeconds = 1;
  // "Undo: placed Brick Block", "Redo: brush, 48 items".
  static std::string NoticeText(std::string_view what, const ActionTracker& step);

  void Start() override;
  void Update() override;

  void AddToPress(std::span<const Action> actions) { history_.AddToPress(actions); }
  void EndPress() { history_.EndPress(); }
  void AddStep(std::vector<Action> actions, std::string what, std::shared_ptr<StepEdit> edit = nullptr) {
    history_.AddStep(std::move(actions), std::move(what), std::move(edit));
  }
  void ActionUndo();
  void ActionRedo();
  void Undo() { history_.Undo(); }
  void Redo() { history_.Redo(); }

  int UndoCount() const { return history_.UndoCount(); }
  int RedoCount() const { return history_.RedoCount(); }
  bool UndoEmpty() const { return history_.UndoEmpty(); }
  bool RedoEmpty() const { return history_.RedoEmpty(); }
  const std::vector<ActionTracker>& undoTracker() const { return history_.undoTracker(); }
  const std::vector<ActionTracker>& redoTracker() const { return history_.redoTracker(); }
  int& maxStorage() { return history_.maxStorage; }
  std::size_t& maxActions() { return history_.maxActions; }

 private:
  BuildSystem* Grid();
  static bool HotKeyDown(const KeySource& key);
  static bool TextFieldTakesKeys();
  void Announce(std::string_view what, const ActionTracker* step);
  platform::Routine HideNotice(int shown);

  UndoHistory history_;
  int noticesShown_ = 0;
};

}  // namespace placement
