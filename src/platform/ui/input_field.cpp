/*
 * Edits one line of UTF-8 text at a caret, driven once a frame by Update: typed text first, then
 * Backspace and Delete, then the caret keys, and Return last. caret_ and anchor_ are byte offsets
 * into text_ and are equal when nothing is selected. Keyboard edits end in Changed, which restarts
 * the blink, refreshes the label and then calls the listeners. Focus comes from the event system
 * through HandleSelect or from code through ActivateInputField, and both meet in the same focus_
 * flag.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_caret.h"
#include "platform/base/utf8.h"

namespace platform {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

void InputField::set_text(std::string value) {
  // A listener that sets the same text again ends here instead of calling onValueChanged without
  // end.
  if (value == text_) return;
  SetTextWithoutNotify(std::move(value));
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = std::move(value);
  // Offsets kept from the old text may lie past the new text's end or inside one of its
  // characters, so both are floored before anything indexes text_ with them.
  caret_ = Utf8::Floor(text_, caret_);
  anchor_ = Utf8::Floor(text_, anchor_);
  ShowText();
}

void InputField::set_caretPosition(std::size_t offset) { MoveCaret(offset, false); }

void InputField::MoveCaret(std::size_t offset, bool stretch) {
  caret_ = Utf8::Floor(text_, offset);
  if (!stretch) anchor_ = caret_;
  // Restarting the blink puts the caret at phase 0, so it shows at once after a move.
  focus_->since = Engine::Current().time.time;
}

void InputField::SelectAll() {
  anchor_ = 0;
  MoveCaret(text_.size(), true);
}

// Neither refreshes the label nor calls listeners: the caller does that through Changed, and
// TakeTypedText may still put the text back.
bool InputField::RemoveSelection() {
  if (!hasSelection()) return false;
  const std::size_t from = selectionStart();
  text_.erase(from, selectionEnd() - from);
  caret_ = anchor_ = from;
  return true;
}

void InputField::ActivateInputField() {
  if (focus_->on || !IsInteractable()) return;
  // Set before the event system is told, so a call that comes back through HandleSelect returns at
  // the check above.
  focus_->on = true;
  caret_ = anchor_ = text_.size();
  focus_->since = Engine::Current().time.time;
  EnsureCaret();
  if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
  onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
  if (!focus_->on) return;
  // Cleared first, so a deselect that leads back here does nothing more and onEndEdit runs once
  // per edit. The selection is given up only if it is still this field's.
  focus_->on = false;
  if (EventSystem* events = EventSystem::current(); events && events->currentSelected() == this)
    events->SetSelected(nullptr);
  onEndEdit.Invoke(text_);
  onDeselect.Invoke(text_);
}

void InputField::HandleSelect() {
  Selectable::HandleSelect();
  ActivateInputField();
}

void InputField::HandleDeselect() {
  Selectable::HandleDeselect();
  DeactivateInputField();
}

bool InputField::caretVisible() const {
  if (!focus_->on || readOnly) return false;
  if (caretBlinkRate <= 0) return true;
  // At 0.5 blinks per second the period is 2 s and half of it 1 s. At 2.5 s after `since` the
  // phase is 0.5, so the caret shows and a frame is asked for 0.5 s later; at 3.25 s the phase is
  // 1.25, so it is hidden for another 0.75 s.
  const double period = 1.0 / caretBlinkRate, half = period / 2;
  Engine& engine = Engine::Current();
  const double phase = std::fmod(engine.time.time - focus_->since, period);
  // The caret's next turn is a frame's work even when nothing else moves.
  engine.RequestFrameAt(engine.time.time + (phase < half ? half - phase : period - phase));
  return phase < half;
}

void InputField::EnsureCaret() {
  Text* label = Resolve(textComponent);
  if (label && !label->gameObject().GetComponent<InputCaret>()) label->gameObject().AddComponent<InputCaret>();
}

// Judges one character against the text and caret as they are now, so a selection about to be
// replaced must be gone before the call.
bool InputField::Admits(char32_t c) const {
  if (IsControl(c)) return false;
  if (characterLimit > 0 && Utf8::Length(text_) >= std::size_t(characterLimit)) return false;
  if (contentType == ContentType::IntegerNumber) {
    // A digit may not go before the minus sign: with "-5" and the caret at 0, a 7 is refused,
    // since it would give "7-5".
    if (c >= U'0' && c <= U'9') return !(caret_ == 0 && !text_.empty() && text_[0] == '-');
    return c == U'-' && caret_ == 0 && (text_.empty() || text_[0] != '-');
  }
  return true;
}

void InputField::Insert(char32_t c) {
  if (!Admits(c)) return;
  std::string bytes;
  Utf8::Append(bytes, c);
  text_.insert(caret_, bytes);
  // Advances by the encoded length, not by one: a character such as é takes two bytes.
  caret_ += bytes.size();
  anchor_ = caret_;
  Changed();
}

void InputField::TakeTypedText(const std::string& typed) {
  if (typed.empty()) return;
  std::size_t i = 0;
  // The typed text takes the selection's place, unless the field refuses
  // its first character (a letter in a number field): then all stays.
  if (hasSelection()) {
    // The selection is removed before asking, because the limit and the caret count as they will
    // be afterwards: with a limit of 3 and all of "abc" selected, "x" is admitted only once the
    // text is empty. A refusal restores all three values without telling listeners.
    const std::string before = text_;
    const std::size_t anchor = anchor_, caret = caret_;
    RemoveSelection();
    std::size_t first = 0;
    if (!Admits(Utf8::Next(typed, first))) {
      text_ = before;
      anchor_ = anchor;
      caret_ = caret;
      return;
    }
    // The removal is announced by itself, then each inserted character: typing "x" over "abc"
    // calls onValueChanged with "" and then with "x".
    Changed();
  }
  while (i < typed.size()) Insert(Utf8::Next(typed, i));
}

void InputField::Changed() {
  focus_->since = Engine::Current().time.time;
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::Update() {
  if (!focus_->on) return;
  const Input& input = Engine::Current().input;
  if (!readOnly) {
    TakeTypedText(input.inputString());
    TakeEditKeys(input);
  }
  // A read-only field still moves its caret, selects text and ends on Return.
  TakeCaretKeys(input);
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::TakeEditKeys(const Input& input) {
  const bool backspace = input.GetKeyDown(KeyCode::Backspace), del = input.GetKeyDown(KeyCode::Delete);
  // The press is spent on the selection; going on would also delete a neighbouring character.
  if ((backspace || del) && RemoveSelection()) {
    Changed();
    return;
  }
  if (backspace && caret_ > 0) {
    const std::size_t from = Utf8::Previous(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    Changed();
  }
  if (del && caret_ < text_.size()) {
    text_.erase(caret_, Utf8::After(text_, caret_) - caret_);
    Changed();
  }
}

void InputField::TakeCaretKeys(const Input& input) {
  if (input.ControlHeld() && input.GetKeyDown(KeyCode::A)) {
    SelectAll();
    return;
  }
  const bool stretch = input.ShiftHeld();
  // Without Shift, an arrow over a selection lands at its own side of it.
  const bool collapse = hasSelection() && !stretch;
  if (input.GetKeyDown(KeyCode::LeftArrow))
    MoveCaret(collapse ? selectionStart() : Utf8::Previous(text_, caret_), stretch);
  if (input.GetKeyDown(KeyCode::RightArrow))
    MoveCaret(collapse ? selectionEnd() : Utf8::After(text_, caret_), stretch);
  if (input.GetKeyDown(KeyCode::Home)) MoveCaret(0, stretch);
  if (input.GetKeyDown(KeyCode::End)) MoveCaret(text_.size(), stretch);
}

void InputField::ShowText() {
  if (Text* label = Resolve(textComponent)) label->text = text_;
  if (Graphic* hint = Resolve(placeholder)) hint->set_enabled(text_.empty());
}

}  // namespace platform
