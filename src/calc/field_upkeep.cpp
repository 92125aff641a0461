/*
 * Mends the count fields in place, rewriting just those that need it.
 */
#include "calc/field_upkeep.h"

#include "calc/characters.h"

namespace calc {

void InputReset(CountFields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields.Text(i).empty()) fields.SetText(i, "0");
}

void InputCap(CountFields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // At most five bytes means at most five characters, so the copy is skipped.
    if (fields.Text(i).size() <= kMaxCountLength) continue;
    std::string text(fields.Text(i));
    if (KeepFirstCharacters(text, kMaxCountLength)) fields.SetText(i, std::move(text));
  }
}

}  // namespace calc
