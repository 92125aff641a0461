#include "storage/utf8_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace storage {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Sequence {
  bool valid;
  // For a malformed one: its maximal well-begun prefix, which becomes one U+FFFD.
  std::size_t length;
};

// Overlong forms, surrogates and values above U+10FFFF are malformed.
Sequence ReadSequence(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  std::uint8_t lead = byte(0);
  if (lead < 0x80) return {true, 1};
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {false, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    bool fits = at + i < text.size() && byte(i) >= (i == 1 ? low : 0x80) && byte(i) <= (i == 1 ? high : 0xBF);
    if (!fits) return {false, i};
  }
  return {true, length};
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  // Most names are plain ASCII: eight bytes at a time while no high bit is set.
  for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & 0x8080808080808080ull) break;
  }
  while (at < bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    Sequence sequence = ReadSequence(bytes, at);
    if (!sequence.valid) break;
    at += sequence.length;
  }
  if (at == bytes.size()) return std::string(bytes);

  std::string repaired(bytes.substr(0, at));
  while (at < bytes.size()) {
    Sequence sequence = ReadSequence(bytes, at);
    if (sequence.valid)
      repaired.append(bytes.substr(at, sequence.length));
    else
      repaired.append(kReplacement);
    at += sequence.length;
  }
  return repaired;
}

std::string ShortenedUtf8(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

// In the ranges where capitals and small letters alternate, the small one
// is the odd (or, with `smallIsEven`, the even) code point of each pair.
struct AlternatingRange {
  char32_t first, last;
  bool smallIsEven;
};

constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},  {0x014A, 0x0177, false},
    {0x0179, 0x017E, true},  {0x01CD, 0x01DC, true},  {0x01DE, 0x01EF, false}, {0x01F8, 0x021F, false},
    {0x0222, 0x0233, false}, {0x0460, 0x0481, false}, {0x048A, 0x04BF, false}, {0x04C1, 0x04CE, true},
    {0x04D0, 0x052F, false}, {0x1E00, 0x1E95, false}, {0x1EA0, 0x1EFF, false},
};

// Ranges whose small letters lie a fixed distance above their capitals.
struct ShiftedRange {
  char32_t first, last;
  char32_t by;
};

constexpr ShiftedRange kShifted[] = {
    {U'a', U'z', 0x20},      {0x00E0, 0x00F6, 0x20}, {0x00F8, 0x00FE, 0x20}, {0x03AD, 0x03AF, 0x25},
    {0x03B1, 0x03C1, 0x20},  {0x03C3, 0x03CB, 0x20}, {0x03CD, 0x03CE, 0x3F}, {0x0430, 0x044F, 0x20},
    {0x0450, 0x045F, 0x50},  {0x0561, 0x0586, 0x30}, {0xFF41, 0xFF5A, 0x20},
};

// Single small letters whose capitals stand elsewhere.
constexpr std::pair<char32_t, char32_t> kSingles[] = {
    {0x00FF, 0x0178}, {0x0131, U'I'},  {0x017F, U'S'},   {0x01C5, 0x01C4}, {0x01C6, 0x01C4},
    {0x01C8, 0x01C7}, {0x01C9, 0x01C7}, {0x01CB, 0x01CA}, {0x01CC, 0x01CA}, {0x01DD, 0x018E},
    {0x01F2, 0x01F1}, {0x01F3, 0x01F1}, {0x03AC, 0x0386}, {0x03C2, 0x03A3}, {0x03CC, 0x038C},
    {0x04CF, 0x04C0},
};

// The code point of the valid UTF-8 sequence at `at`, and its length.
char32_t Decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3F);
  return c;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  const std::uint8_t leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(leads[length] | (c >> (6 * (length - 1))));
  for (int i = length - 2; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

constexpr std::string_view kShownSpace = "\u2423";

// Characters that draw as nothing, or as nothing told apart from a space.
bool IsUnseen(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x1680 || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
         c == 0x3000 || c == 0xFEFF;
}

bool IsBlank(char32_t c) { return c == U' ' || IsUnseen(c); }

std::string CodeOf(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "[U+%04X]", static_cast<unsigned>(c));
  return code;
}

}  // namespace

char32_t UpperCaseOf(char32_t c) {
  for (const ShiftedRange& range : kShifted)
    if (c >= range.first && c <= range.last) return c - range.by;
  for (const AlternatingRange& range : kAlternating)
    if (c >= range.first && c <= range.last) return ((c % 2 == 0) == range.smallIsEven) ? c - 1 : c;
  for (const auto& [small, capital] : kSingles)
    if (c == small) return capital;
  return c;
}

std::string UpperCased(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::string upper;
  upper.reserve(valid.size());
  for (std::size_t at = 0, length = 0; at < valid.size(); at += length) Encode(UpperCaseOf(Decode(valid, at, length)), upper);
  return upper;
}

}  // namespace storage

namespace storage {

std::string WithVisibleBlanks(std::string_view text) {
  const std::string valid = ValidUtf8(text);
  std::vector<char32_t> characters;
  for (std::size_t at = 0, length = 0; at < valid.size(); at += length) characters.push_back(Decode(valid, at, length));
  std::string shown;
  shown.reserve(valid.size());
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i];
    const bool betweenOthers = i > 0 && i + 1 < characters.size() && !IsBlank(characters[i - 1]) &&
                               !IsBlank(characters[i + 1]);
    if (c == U' ')
      shown += betweenOthers ? std::string(" ") : std::string(kShownSpace);
    else if (IsUnseen(c))
      shown += CodeOf(c);
    else
      Encode(c, shown);
  }
  return shown;
}

}  // namespace storage
