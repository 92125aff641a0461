#pragma once
// Breaks a text into lines for one font: at line feeds, and, with a wrap
// width, before the word that would cross it (a word wider than the whole
// line is broken between characters). Words end at spaces and at zero-width
// spaces (U+200B), which mark a break of no width; a no-break space (U+00A0)
// joins the words around it. The spaces at a wrap point belong to neither
// line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font.h"

namespace platform {

struct TextLine {
  std::size_t begin = 0, end = 0;  // byte offsets into the text
  int width = 0;                   // pixels
};

class TextLayout {
 public:
  // wrapWidth <= 0: lines break only at line feeds.
  static void BreakLines(Font& font, std::string_view text, int wrapWidth, std::vector<TextLine>& out);
  static int WidestLine(const std::vector<TextLine>& lines);
  // Whether a word wider than the line was broken between characters.
  static bool BreaksAWord(const std::vector<TextLine>& lines);
  // A file path as a label shows it, wrapping only after its separators: its
  // spaces become no-break spaces and a zero-width space follows each
  // separator. It reads the same.
  static std::string PathBreakingAtSeparators(std::string_view path);
};

}  // namespace platform
