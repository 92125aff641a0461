/*
 * Replays characters appended to a count one by one, so a pasted run obeys the same rule as single
 * keys.
 */
#include "calc/typed_count.h"

namespace calc {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void TypeIntoCount(std::string& text, char typed) {
  const bool lone = text.empty() || text == "0";
  if (typed == '-') {
    if (lone) text.assign(1, '-');
    return;
  }
  if (!IsDigit(typed)) return;
  if (text == "0") {
    if (typed != '0') text = std::string(1, typed);
    return;
  }
  text += typed;
}

std::string TypedCount(std::string_view before, std::string_view after) {
  // From "0" to "05" replays the 5 and gives "5"; from "12" to "12-3" drops the minus and gives
  // "123".
  if (after.size() <= before.size() || !after.starts_with(before)) return std::string(after);
  std::string text(before);
  for (char typed : after.substr(before.size())) TypeIntoCount(text, typed);
  return text;
}

}  // namespace calc
