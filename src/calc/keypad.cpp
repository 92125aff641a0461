/*
 * Turns a key press into a new text for the remembered field, or for every field with AC.
 * LastInput stores the field's name and Press looks it up again, so the target survives the loss
 * of focus.
 */
#include "calc/keypad.h"

#include "calc/characters.h"

namespace calc {
namespace {

constexpr std::string_view kZero = "0";

std::optional<char> DigitOf(Key key) {
  // Zero to Nine are the first ten values of Key, so a key's value is its digit.
  if (key > Key::Nine) return std::nullopt;
  return static_cast<char>('0' + static_cast<int>(key));
}

void Append(std::string& text, std::string_view digits) {
  if (text == kZero) {
    // A lone "0" is a placeholder: "5" replaces it, "0" and "00" leave it, while "12" and "00"
    // give "1200".
    if (digits.front() != '0') text = digits;
    return;
  }
  text += digits;
}

}  // namespace

std::string_view KeyButtonName(Key key) {
  static constexpr std::array<std::string_view, 14> names{"btn0", "btn1", "btn2",  "btn3", "btn4",
                                                          "btn5", "btn6", "btn7",  "btn8", "btn9",
                                                          "btn00", "btnC", "btnAC", "btnDel"};
  return names[static_cast<int>(key)];
}

std::string_view KeyCaption(Key key) { return KeyButtonName(key).substr(3); }

void ApplyKey(Key key, std::string& text) {
  if (auto digit = DigitOf(key)) {
    Append(text, std::string_view(&*digit, 1));
    return;
  }
  switch (key) {
    case Key::DoubleZero:
      Append(text, "00");
      break;
    case Key::Delete:
      RemoveLastCharacter(text);
      break;
    default:
      text = kZero;
      break;
  }
}

void Keypad::Press(Key key, CountFields& fields) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (key != Key::AllClear && (!lastActive_ || fields.Name(i) != *lastActive_)) continue;
    std::string text(fields.Text(i));
    ApplyKey(key, text);
    fields.SetText(i, std::move(text));
  }
}

void Keypad::LastInput(const CountFields& fields) {
  // When several fields are being edited, the last in scan order wins.
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields.IsEditing(i)) lastActive_ = fields.Name(i);
}

}  // namespace calc
