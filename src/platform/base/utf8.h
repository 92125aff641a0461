#pragma once
// UTF-8 text as the interface handles it: code points for glyphs, and byte
// offsets that always sit on a code point boundary for carets and deletion.
// Broken sequences read as U+FFFD, one per bad byte, so no input can stop a
// loop or read past the end.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Utf8 {
 public:
  // Decodes the code point starting at `offset` and moves `offset` past it.
  static char32_t Next(std::string_view text, std::size_t& offset);
  static void Append(std::string& out, char32_t codePoint);
  // Offset of the code point boundary before / after `offset`.
  static std::size_t Previous(std::string_view text, std::size_t offset);
  static std::size_t After(std::string_view text, std::size_t offset);
  // The boundary at or before `offset` (the start of the character holding it).
  static std::size_t Floor(std::string_view text, std::size_t offset);
  static std::size_t Length(std::string_view text);
  // The first `count` code points of text.
  static std::string_view Prefix(std::string_view text, std::size_t count);

  static constexpr char32_t kReplacement = 0xFFFD;
};

}  // namespace platform
