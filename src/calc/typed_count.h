#pragma once
// Typing into a count field follows the keypad's rule: a digit replaces a
// lone "0" and is appended otherwise, and a minus sign may start a count
// (typed on an empty field or a lone "0"). The field has already taken the
// typed characters when the panel hears of them, so the rule is replayed on
// what the field showed before.
#include <string>
#include <string_view>

namespace calc {

// One typed character on a count's text; anything but a digit or a leading
// minus is dropped.
void TypeIntoCount(std::string& text, char typed);

// The count after a change of its field from `before` to `after`. Characters
// added at the end are replayed by the typing rule; any other change (a
// deletion, a text set whole by the keypad or the upkeep) stands as it is.
std::string TypedCount(std::string_view before, std::string_view after);

}  // namespace calc
