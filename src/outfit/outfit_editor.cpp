/*
 * Ties the dressed character to the undo history and to the state held by the keeper. A change
 * made through the equip handle is caught by a pair of events, before and after, while undo, redo
 * and opened outfits go through Show, which applies a whole state and updates the kept one. Start
 * must run before Undo, Redo or Open, since it finds the keeper they use.
 */
#include "outfit/outfit_editor.h"

#include <utility>

#include "outfit/equip_handle.h"
#include "outfit/outfit_keeper.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_dialog.h"

namespace outfit {

namespace {

using platform::KeyCode;

void SetShown(platform::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// A text field being typed in keeps Ctrl+Z and Ctrl+Y to itself.
bool TypingInAField() {
  // With nothing selected the cast gets a null pointer and yields null, which counts as not
  // typing.
  const platform::EventSystem* events = platform::EventSystem::current();
  return events && dynamic_cast<const platform::InputField*>(events->currentSelected());
}

}  // namespace

void OutfitEditor::Start() {
  keeper_ = &OutfitKeeper::Find();
  if (mainCamera) startBackground_ = mainCamera->backgroundColor;
  if (undoBtn) undoBtn->onClick.AddListener([this] { Undo(); });
  if (redoBtn) redoBtn->onClick.AddListener([this] { Redo(); });
  if (eh) {
    // The state is taken before the change and compared after it, so a press that alters nothing
    // adds no undo step. Clearing it afterwards keeps one snapshot from serving two changes.
    eh->onChanging.AddListener([this] { before_ = Current(); });
    eh->onChanged.AddListener([this] {
      OutfitState now = Current();
      if (before_ && *before_ != now) keeper_->history.Record(std::move(*before_));
      before_.reset();
      keeper_->kept = std::move(now);
      Refresh();
    });
  }
  // An unchosen kept state is skipped here: showing it would mean the gender choice, where the
  // scene already starts.
  if (keeper_->kept && keeper_->kept->chosen && !Show(*keeper_->kept))
    platform::Log::Error("the kept outfit does not fit the wearables and was left out");
  Refresh();
}

void OutfitEditor::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
  // An open panel or question keeps the outfit as it shows it.
  if (!control || TypingInAField() || platform::ModalDialog::AnyShown()) return;
  const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
  if (input.GetKeyDown(KeyCode::Z)) shift ? Redo() : Undo();
  else if (input.GetKeyDown(KeyCode::Y)) Redo();
}

OutfitState OutfitEditor::Current() const {
  // Before a character is dressed the rules are empty and the background is the starting one, so
  // such states compare equal.
  if (!eh || !eh->dressing()) return {false, {}, startBackground_};
  return {true, eh->rules().Save(), mainCamera ? mainCamera->backgroundColor : startBackground_};
}

void OutfitEditor::Undo() {
  if (auto target = keeper_->history.Undo(Current())) Show(*target);
  Refresh();
}

void OutfitEditor::Redo() {
  if (auto target = keeper_->history.Redo(Current())) Show(*target);
  Refresh();
}

bool OutfitEditor::Open(const OutfitState& state) {
  // Show overwrites what Current reads, so the old state is taken first. It is recorded only after
  // Show succeeds and only if it differs, so a refused or identical outfit leaves no step.
  OutfitState before = Current();
  if (!Show(state)) return false;
  if (before != state) keeper_->history.Record(std::move(before));
  Refresh();
  return true;
}

bool OutfitEditor::Show(const OutfitState& state) {
  if (!state.chosen) {
    // Back to the gender choice: the scene starts again, as clearing does.
    keeper_->kept = state;
    auto& scenes = platform::Engine::Current().scenes;
    // The scene is reloaded only when a character is dressed; otherwise the choice is already
    // open.
    if (eh && eh->dressing()) scenes.LoadScene(scenes.GetActiveScene().buildIndex());
    return true;
  }
  // Loading comes before every other change, so a refused state leaves the background, the shown
  // objects and the kept state as they were.
  if (!eh || !eh->Load(state.rules)) return false;
  if (mainCamera) mainCamera->backgroundColor = state.background;
  SetShown(genderChoice, false);
  SetShown(&eh->gameObject(), true);
  SetShown(breakerTxt, state.rules.breakMe);
  keeper_->kept = state;
  return true;
}

void OutfitEditor::Refresh() {
  // The keeper is null until Start has found it.
  if (!keeper_) return;
  if (undoBtn && undoBtn->interactable() != keeper_->history.canUndo())
    undoBtn->set_interactable(keeper_->history.canUndo());
  if (redoBtn && redoBtn->interactable() != keeper_->history.canRedo())
    redoBtn->set_interactable(keeper_->history.canRedo());
}

}  // namespace outfit
