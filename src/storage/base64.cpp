/*
 * Converts bytes to padded base64 text and back, three bytes to four digits at a time, with a
 * shorter last group handled after the loop. The decoder looks digits up in a 256-entry table
 * built at compile time from the same alphabet the encoder uses, so the two directions cannot
 * drift apart. A single bad character makes the decoder refuse the whole text.
 */
#include "storage/base64.h"

#include <array>

namespace storage {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kAlphabet[(group >> shift) & 0x3F]);
  }
  std::size_t left = bytes.size() - i;
  if (left > 0) {
    // A single byte left gives two digits and two padding signs: 0x4D moves to the top of the
    // group and yields 19 (T) and 16 (Q), so TQ==.
    std::uint32_t group = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(left == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
    text.push_back('=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  std::size_t digits = text.size() - padding;
  for (std::size_t i = 0; i < digits; ++i) {
    std::uint8_t value = kDecode[static_cast<std::uint8_t>(text[i])];
    // An equals sign before the counted padding also ends here, since it is not in the alphabet.
    if (value == kNotInAlphabet) return std::nullopt;
    group = group << 6 | value;
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  // Two digits hold 12 bits, and the byte is the top 8: TQ makes 1232, and 1232 >> 4 is 77.
  if (padding == 2) bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  if (padding == 1) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

}  // namespace storage
