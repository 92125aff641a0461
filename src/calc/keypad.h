#pragma once
// The calculators' on-screen keypad. It writes into the field edited most
// recently (`lastActive`), which keeps its name after the field loses the
// focus to the keypad button; until a field was edited only AC acts.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/count_fields.h"

namespace calc {

enum class Key { Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine, DoubleZero, Clear, AllClear, Delete };

inline constexpr std::array<Key, 14> kAllKeys{Key::AllClear, Key::Clear, Key::Delete, Key::Seven, Key::Eight,
                                              Key::Nine,     Key::Four,  Key::Five,   Key::Six,   Key::One,
                                              Key::Two,      Key::Three, Key::Zero,   Key::DoubleZero};

// "btn7", "btn00", "btnAC", "btnC", "btnDel".
std::string_view KeyButtonName(Key key);
// "7", "00", "AC", "C", "Del".
std::string_view KeyCaption(Key key);

// The effect of one key on one field's text (AC acts as C here; the panel
// applies it to every field).
void ApplyKey(Key key, std::string& text);

class Keypad {
 public:
  // AC clears every field; any other key edits the field named lastActive.
  void Press(Key key, CountFields& fields) const;
  // Every field being edited names itself the target; none keeps the old one.
  void LastInput(const CountFields& fields);

  const std::optional<std::string>& lastActive() const { return lastActive_; }

 private:
  std::optional<std::string> lastActive_;
};

}  // namespace calc
