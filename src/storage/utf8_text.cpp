#include "storage/utf8_text.h"

#include <cstdint>
#include <cstring>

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

}  // namespace storage
