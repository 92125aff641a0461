#pragma once
// The text form of a selection on the system clipboard, so that a part of
// one world can be pasted into another world or another copy of the app.
// One record per line, fields separated by tabs:
//
//   QUORVEL SELECTION 1
//   size	<width>	<height>
//   item	<dx>	<dy>	<category>	<drawing order>	<name>	<picture>
//   custom	<name>	<category number>	<normal PNG, base64>	<alternative PNG, base64, or ->
//
// The category is its member name ("Blocks") or, for a category this
// version does not know, its number. In names a backslash, tab, line feed
// and carriage return are written "\\", "\t", "\n" and "\r". Line ends may
// be "\n" or "\r\n". Text of any other shape is not a selection.
#include <optional>
#include <string>
#include <string_view>

#include "placement/selection.h"

namespace placement {

inline constexpr std::string_view kSelectionHeader = "QUORVEL SELECTION 1";
inline constexpr const char* kNotASelectionNotice = "The clipboard holds no selection";

std::string SelectionToText(const Selection& selection);
// Nothing for text that is not a selection in the form above.
std::optional<Selection> SelectionFromText(std::string_view text);

}  // namespace placement
