/*
 * Opens and closes one confirmation panel and carries a confirmed clear through a chain of steps.
 * Yes gets a restore point, ClearUnlessFailed reads the error it came back with, and ClearWorld
 * removes the items and hands their records to the undo history. Where writes run over frames, the
 * coroutine ClearOnceWritten sits between the first two, and clearing_ stays true until it
 * resumes.
 */
#include "placement/clearer.h"

#include <vector>

#include "placement/block_system.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/ui/button.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/services/user_words.h"

namespace placement {

using platform::Vector2;

namespace {

// The event system's pointer goes first; the raw mouse position serves only when no event system
// is current.
Vector2 PointerPosition() {
  if (auto* events = platform::EventSystem::current()) return events->pointerPosition();
  return platform::Engine::Current().input.mousePosition();
}

bool Contains(const platform::RectTransform* rect, Vector2 point) { return rect && rect->Contains(point); }

const platform::RectTransform* RectOf(const platform::Button* button) {
  return button ? button->rectTransform() : nullptr;
}

}  // namespace

void Clearer::Start() {
  if (auto* b = btn.get()) b->onClick.AddListener([this] { OpenPanel(); });
  if (auto* b = yesBtn.get()) b->onClick.AddListener([this] { Yes(); });
  if (auto* b = noBtn.get()) b->onClick.AddListener([this] { No(); });
}

void Clearer::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  if (input.GetKeyDown(platform::KeyCode::N) && KeyOpensPanel()) OpenPanel();
  if (PanelShown() && input.GetMouseButton(0) && !PointerOnDialog(PointerPosition())) {
    ClosePanel();
    if (modes) modes->pressUsed = true;
  }
}

void Clearer::OpenPanel() {
  if (auto* shown = question.get()) {
    // Keeps the label's own wording before the locked version overwrites it, so a later opening
    // with nothing locked can show it again.
    if (question_.empty()) question_ = shown->text;
    const std::string kept = lockedNames ? lockedNames() : "";
    shown->text = kept.empty() ? question_
                               : "Clear the world?\nAll but the locked " + kept +
                                     " is removed.\nA restore point of the world is kept.";
  }
  if (auto* p = panel.get()) p->SetActive(true);
}

void Clearer::Yes() {
  ClosePanel();
  // Turns a second yes away before it posts another restore point; the panel has closed by then
  // all the same.
  if (clearing_) return;
  auto* keeper = xml.get();
  if (!keeper) return ClearWorld();
  platform::Task<RestorePointResult> restorePoint = keeper->PostRestorePoint();
  // Here Wait holds the caller until the result is there, so the clear is over or refused when Yes
  // returns.
  if (!XMLManager::WritesOverFrames()) return ClearUnlessFailed(keeper->TakeRestorePoint(restorePoint.Wait()));
  // Set before the coroutine starts, because the coroutine resets it; set afterwards, it would
  // stay true for good if the routine ended at once.
  clearing_ = true;
  StartCoroutine(ClearOnceWritten(std::move(restorePoint)));
}

platform::Routine Clearer::ClearOnceWritten(platform::Task<RestorePointResult> restorePoint) {
  // A named awaiter: g++ 12 frees a temporary one that holds a capture twice.
  platform::WaitForTask written{restorePoint};
  co_await written;
  // Reset before the outcome is read, so that after a failed write yes works again.
  clearing_ = false;
  if (auto* keeper = xml.get()) ClearUnlessFailed(keeper->TakeRestorePoint(*restorePoint.Take()));
}

void Clearer::ClearUnlessFailed(const std::string& error) {
  if (!error.empty()) {
    platform::Log::Error("the world was not cleared: its restore point could not be written: " + error);
    if (auto* keeper = xml.get())
      keeper->ShowNotice("The world was not cleared: a restore point could not be written first.\nError: " +
                         platform::SystemReason(error) + ".");
    return;
  }
  ClearWorld();
}

void Clearer::ClosePanel() {
  if (auto* p = panel.get()) p->SetActive(false);
}

bool Clearer::PanelShown() const { return panel && panel->activeSelf(); }

bool Clearer::KeyOpensPanel() const {
  // The planner's modes also know when the search takes text, should the
  // search field be made after this component was wired.
  const bool typing = (searchField && searchField->isFocused()) || (modes && modes->inputFocused);
  const bool panelOpen = modes && (modes->menuActive || modes->statsActive);
  return !typing && !panelOpen && !(hotKeyOn && hotKeyOn(platform::KeyCode::N));
}

// The buttons are tested apart from the box, so one reaching beyond its edge still counts as the
// dialog. A missing rectangle holds no point.
bool Clearer::PointerOnDialog(Vector2 pointer) const {
  return Contains(prompt.get(), pointer) || Contains(RectOf(yesBtn.get()), pointer) ||
         Contains(RectOf(noBtn.get()), pointer);
}

void Clearer::ClearWorld() {
  auto* root = placeholder.get();
  if (!root) return;
  auto& t = root->transform();
  std::vector<Action> removed;
  removed.reserve(std::size_t(t.childCount()));
  // The index moves on after Destroy as well, which relies on a destroyed child keeping its place
  // for now; if it left the list at once, its next sibling would be skipped.
  for (int i = 0; i < t.childCount(); ++i) {
    platform::GameObject& child = t.GetChild(i)->gameObject();
    auto* placed = child.GetComponent<BlockSystem>();
    if (placed && placed->item && locked && locked(*placed->item)) continue;
    // A child already waiting to be destroyed is not recorded, or undo would bring back an item
    // removed earlier. Children without a record are destroyed unrecorded.
    if (placed && placed->item && !child.destroyPending())
      removed.push_back(Action::Removal(placed->item, child.transform().position()));
    platform::Destroy(&child);
  }
  if (auto* history = undoRedo.get()) history->AddStep(std::move(removed), "clear");
}

}  // namespace placement
