#pragma once
// Colour codes typed for the outfit scene's background: HTML colours, that
// is "#" and 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA),
// or a CSS colour name in any letter case.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace outfit {

std::optional<platform::Color> ParseHtmlColor(std::string_view text);
// What a finished edit of the colour field gives: every "#" removed, read
// as an HTML colour, else with one "#" put in front. Nothing for empty
// text and for text that is no colour (the background stays).
std::optional<platform::Color> ColorFromInput(std::string_view text);
// "#" and the colour as six uppercase hexadecimal digits (no alpha).
std::string ColorPlaceholder(platform::Color color);

}  // namespace outfit
