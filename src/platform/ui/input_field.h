#pragma once
// A one-line text input. It takes the keyboard focus when pressed (or by
// ActivateInputField); while focused and not readOnly it takes the frame's
// typed text, Backspace and Delete, the arrows, Home and End at a caret,
// and Return ends the editing. Ctrl+A selects the whole text, Shift with an
// arrow, Home or End stretches the selection; typed text replaces the
// selected text, Backspace and Delete remove it, and an arrow, Home or End
// without Shift ends it. Losing the focus (a press elsewhere,
// DeactivateInputField, the field hidden) also ends it; each end calls
// onEndEdit with the text. Every change of the text calls onValueChanged.
//
// IntegerNumber admits digits and one leading minus sign; characterLimit
// (0: none) counts characters, not bytes. Text set in code is kept as it is.
// The label shows the text; the placeholder shows while it is empty.
#include <algorithm>
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/base/transient.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Input;

class InputField final : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  UiRef<Text> textComponent;
  UiRef<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;
  bool readOnly = false;
  Color caretColor = Color::Rgb(50, 50, 50);
  Color selectionColor = Color::Rgb(90, 140, 230, 110);
  float caretBlinkRate = 0.85f;  // blinks per second
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSelect;
  UiEvent<const std::string&> onDeselect;

  const std::string& text() const { return text_; }
  void set_text(std::string value);
  void SetTextWithoutNotify(std::string value);

  bool isFocused() const { return focus_->on; }
  // Caret as a byte offset into text(), always on a character boundary.
  std::size_t caretPosition() const { return caret_; }
  void set_caretPosition(std::size_t offset);
  // The selected text is [selectionStart, selectionEnd), byte offsets on
  // character boundaries; empty (both at the caret) when nothing is selected.
  std::size_t selectionStart() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  void SelectAll();
  void ActivateInputField();
  void DeactivateInputField();
  // Whether the caret is drawn this frame (focused, and in the "on" half of a blink).
  bool caretVisible() const;

  void Start() override { ShowText(); }
  void Update() override;
  void HandleSelect() override;
  void HandleDeselect() override;

 private:
  void TakeTypedText(const std::string& typed);
  void TakeEditKeys(const Input& input);
  void TakeCaretKeys(const Input& input);
  // Moves the caret; with `stretch` the selection's other end stays.
  void MoveCaret(std::size_t offset, bool stretch);
  // Removes the selected text; false when nothing is selected.
  bool RemoveSelection();
  void Insert(char32_t c);
  bool Admits(char32_t c) const;
  void Changed();
  void ShowText();
  void EnsureCaret();

  std::string text_;
  struct Focus {
    bool on = false;
    double since = 0;  // caret blinks are timed from here
  };
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;  // the selection's other end; at the caret when none
  Transient<Focus> focus_;
};

}  // namespace platform
