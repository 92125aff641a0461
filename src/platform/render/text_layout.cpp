#include "platform/render/text_layout.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace platform {
namespace {

constexpr char32_t kZeroWidthSpace = U'\u200B';

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == kZeroWidthSpace; }

// Lays out one paragraph (no line feeds). After a break the glyphs of the
// new line are measured again from its start, so kerning never spans lines.
class ParagraphBreaker {
 public:
  ParagraphBreaker(Font& font, std::string_view text, int wrapWidth, std::vector<TextLine>& out)
      : font_(font), text_(text), wrap_(wrapWidth), out_(out) {}

  void Run(std::size_t begin, std::size_t end) {
    StartLine(begin);
    for (std::size_t i = begin; i < end;) {
      const std::size_t at = i;
      const char32_t cp = Utf8::Next(text_, i);
      const int step = (previous_ ? font_.Kerning(previous_, cp) : 0) + font_.GetGlyph(cp).advance;
      if (IsSpace(cp)) {
        if (!inSpace_ && at > lineBegin_) spaceBegin_ = at, widthBeforeSpace_ = width_;
        inSpace_ = true;
      } else {
        if (inSpace_ && spaceBegin_ > lineBegin_) wordBegin_ = at;
        inSpace_ = false;
        if (wrap_ > 0 && width_ + step > wrap_ && at > lineBegin_) {
          i = Break(at);
          continue;
        }
      }
      width_ += step;
      previous_ = cp;
    }
    out_.push_back({lineBegin_, end, width_});
  }

 private:
  void StartLine(std::size_t begin) {
    lineBegin_ = begin;
    spaceBegin_ = wordBegin_ = begin;
    width_ = widthBeforeSpace_ = 0;
    inSpace_ = false;
    previous_ = 0;
  }

  // Ends the line before the word that holds `at` when the line has an
  // earlier space, else right before `at`; returns where to go on.
  std::size_t Break(std::size_t at) {
    if (wordBegin_ > lineBegin_) {
      out_.push_back({lineBegin_, spaceBegin_, widthBeforeSpace_});
      const std::size_t next = wordBegin_;
      StartLine(next);
      return next;
    }
    out_.push_back({lineBegin_, at, width_});
    StartLine(at);
    return at;
  }

  Font& font_;
  std::string_view text_;
  int wrap_;
  std::vector<TextLine>& out_;
  std::size_t lineBegin_ = 0, spaceBegin_ = 0, wordBegin_ = 0;
  int width_ = 0, widthBeforeSpace_ = 0;
  bool inSpace_ = false;
  char32_t previous_ = 0;
};

}  // namespace

void TextLayout::BreakLines(Font& font, std::string_view text, int wrapWidth, std::vector<TextLine>& out) {
  out.clear();
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    ParagraphBreaker(font, text, wrapWidth, out).Run(begin, end);
    if (last) break;
    begin = end + 1;
  }
}

int TextLayout::WidestLine(const std::vector<TextLine>& lines) {
  int widest = 0;
  for (const TextLine& l : lines) widest = std::max(widest, l.width);
  return widest;
}

// A wrap at spaces leaves them out of both lines and a line feed ends its
// line, so only a break between characters joins one line to the next.
bool TextLayout::BreaksAWord(const std::vector<TextLine>& lines) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i + 1].begin == lines[i].end) return true;
  return false;
}

std::string TextLayout::PathBreakingAtSeparators(std::string_view path) {
  constexpr std::string_view kNoBreakSpace = "\u00A0";
  constexpr std::string_view kBreakHere = "\u200B";
  std::string shown;
  shown.reserve(path.size() * 2);
  for (char c : path) {
    if (c == ' ') {
      shown += kNoBreakSpace;
      continue;
    }
    shown += c;
    if (c == '/' || c == '\\') shown += kBreakHere;
  }
  return shown;
}

}  // namespace platform
