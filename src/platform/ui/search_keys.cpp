/*
 * Moves a mark through the results by lending the marked button a highlighted look and giving the
 * old look back when the mark moves on; Update reads the keys and Mark does the swapping.
 */
#include "platform/ui/search_keys.h"

#include "platform/core/engine.h"

namespace platform {

void SearchKeys::Update(InputField& field, std::span<Button* const> results, bool changed) {
  const Input& input = Engine::Current().input;
  if (changed) {
    // Dropped before Mark runs, so that Mark does not restore colours on a button that may be
    // gone.
    markedButton_ = nullptr;  // went with the old results
    Mark(results, 0);
  }
  const bool enter = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter);
  if (wasFocused_ && enter && marked_ < results.size()) {
    wasFocused_ = false;
    // Cleared before the click, because its listeners may replace the results; nothing here
    // touches them afterwards.
    markedButton_ = nullptr;
    results[marked_]->onClick.Invoke();
    return;
  }
  wasFocused_ = field.isFocused();
  if (!wasFocused_) return;
  if (input.GetKeyDown(KeyCode::Escape)) {
    if (field.text().empty())
      field.DeactivateInputField();
    else
      field.set_text("");
    wasFocused_ = field.isFocused();
    return;
  }
  if (input.GetKeyDown(KeyCode::DownArrow) && marked_ + 1 < results.size()) Mark(results, marked_ + 1);
  if (input.GetKeyDown(KeyCode::UpArrow) && marked_ > 0) Mark(results, marked_ - 1);
}

// Restores before it saves: marking the same button again would otherwise record the highlighted
// look as the resting one. With no results the mark is on nothing.
void SearchKeys::Mark(std::span<Button* const> results, std::size_t index) {
  if (markedButton_) {
    markedButton_->colors.normalColor = restingTint_;
    if (Graphic* face = markedButton_->target()) {
      face->color = restingFace_;
      face->SetStateTint(restingTint_);
    }
  }
  marked_ = index;
  markedButton_ = index < results.size() ? results[index] : nullptr;
  if (!markedButton_) return;
  restingTint_ = markedButton_->colors.normalColor;
  markedButton_->colors.normalColor = markedButton_->colors.highlightedColor;
  if (Graphic* face = markedButton_->target()) {
    restingFace_ = face->color;
    face->color = markColor;
    face->SetStateTint(markedButton_->colors.normalColor);  // at once, not at the button's next tint
  }
}

}  // namespace platform
