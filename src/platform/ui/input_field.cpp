/*
 * Edits a UTF-8 string at a byte caret from the frame's keyboard input while the field has the
 * focus. Typed characters pass singly through Insert and Admits, and edits made by keys end in
 * Changed, which restarts the blink, refreshes the label and placeholder, and notifies listeners.
 * Being selected and being activated can lead into each other, and the focus flag ends that loop.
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
  if (value == text_) return;
  SetTextWithoutNotify(std::move(value));
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = std::move(value);
  // The old offset may lie past the new text or inside one of its characters, so it is fitted
  // after the text is replaced.
  caret_ = Utf8::Floor(text_, caret_);
  ShowText();
}

void InputField::set_caretPosition(std::size_t offset) {
  caret_ = Utf8::Floor(text_, offset);
  focus_->since = Engine::Current().time.time;
}

void InputField::ActivateInputField() {
  if (focus_->on || !IsInteractable()) return;
  // Set before SetSelected, because selection can come back here through HandleSelect and must
  // then find the field already active.
  focus_->on = true;
  caret_ = text_.size();
  focus_->since = Engine::Current().time.time;
  EnsureCaret();
  if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
  onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
  if (!focus_->on) return;
  focus_->on = false;
  // A selection that has already moved to another element is left alone.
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
  const double period = 1.0 / caretBlinkRate, half = period / 2;
  Engine& engine = Engine::Current();
  // At 2 blinks per second the period is 0.5 s and the caret shows for the first 0.25 s. At phase
  // 0.1 the next frame is requested 0.15 s ahead, at phase 0.3 it is 0.2 s ahead.
  const double phase = std::fmod(engine.time.time - focus_->since, period);
  // The caret's next turn is a frame's work even when nothing else moves.
  engine.RequestFrameAt(engine.time.time + (phase < half ? half - phase : period - phase));
  return phase < half;
}

void InputField::EnsureCaret() {
  Text* label = Resolve(textComponent);
  if (label && !label->gameObject().GetComponent<InputCaret>()) label->gameObject().AddComponent<InputCaret>();
}

bool InputField::Admits(char32_t c) const {
  // Drops line breaks, tabs and the like from typed text; editing keys are handled in Update.
  if (IsControl(c)) return false;
  if (characterLimit > 0 && Utf8::Length(text_) >= std::size_t(characterLimit)) return false;
  if (contentType == ContentType::IntegerNumber) {
    // A digit may not go before the minus sign: typing 3 at the start of -5 would give 3-5.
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
  caret_ += bytes.size();
  Changed();
}

void InputField::TakeTypedText(const std::string& typed) {
  // Next advances i. Each character is checked against the text as already extended, so a limit of
  // 3 takes only abc from abcd.
  for (std::size_t i = 0; i < typed.size();) Insert(Utf8::Next(typed, i));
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
    // Typed text goes in first, so a Backspace in the same frame removes its last character.
    TakeTypedText(input.inputString());
    if (input.GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
      const std::size_t from = Utf8::Previous(text_, caret_);
      text_.erase(from, caret_ - from);
      caret_ = from;
      Changed();
    }
    if (input.GetKeyDown(KeyCode::Delete) && caret_ < text_.size()) {
      text_.erase(caret_, Utf8::After(text_, caret_) - caret_);
      Changed();
    }
  }
  // Caret movement and Return work in a readOnly field as well.
  if (input.GetKeyDown(KeyCode::LeftArrow)) set_caretPosition(Utf8::Previous(text_, caret_));
  if (input.GetKeyDown(KeyCode::RightArrow)) set_caretPosition(Utf8::After(text_, caret_));
  if (input.GetKeyDown(KeyCode::Home)) set_caretPosition(0);
  if (input.GetKeyDown(KeyCode::End)) set_caretPosition(text_.size());
  // Comes last so that onEndEdit receives this frame's edits.
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::ShowText() {
  if (Text* label = Resolve(textComponent)) label->text = text_;
  if (Graphic* hint = Resolve(placeholder)) hint->set_enabled(text_.empty());
}

}  // namespace platform
