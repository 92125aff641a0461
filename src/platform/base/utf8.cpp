/*
 * Converts between UTF-8 bytes and code points, and finds character boundaries in text. Next does
 * the decoding, and the boundary, length and prefix methods all step through it, so they agree on
 * where each character ends even in broken text.
 */
#include "platform/base/utf8.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence a lead byte opens, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only open overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

char32_t Utf8::Next(std::string_view text, std::size_t& offset) {
  // Reads without a bounds check, so the caller must keep offset below text.size().
  const auto lead = static_cast<unsigned char>(text[offset]);
  const int length = SequenceLength(lead);
  if (length == 0 || offset + length > text.size()) {
    ++offset;
    return kReplacement;
  }
  if (length == 1) {
    ++offset;
    return lead;
  }
  // Keeps the payload bits of the lead: E2 82 AC has length 3 and mask 0x0F, so cp goes 0x2, 0x82,
  // 0x20AC.
  char32_t cp = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(c)) {
      // Only the lead is consumed; the byte that broke the sequence is read again as a possible
      // lead.
      ++offset;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes to 0, below
  // the 0x800 that three bytes need.
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += length;
  return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t Utf8::After(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  Next(text, offset);
  return offset;
}

std::size_t Utf8::Previous(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  if (offset > text.size()) offset = text.size();
  // Walk forward from a safe start so broken bytes split the same way as Next.
  std::size_t start = offset >= 4 ? offset - 4 : 0;
  while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  std::size_t previous = start;
  // Ends with the last boundary before offset: for a one-byte character followed by a three-byte
  // one, offset 4 visits 0 and 1 and returns 1.
  while (start < offset) {
    previous = start;
    Next(text, start);
  }
  return previous;
}

std::size_t Utf8::Floor(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  // Previous looks strictly before its offset, so one byte further lets a boundary at offset
  // itself count.
  return Previous(text, offset + 1);
}

std::size_t Utf8::Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
  return text.substr(0, i);
}

}  // namespace platform
