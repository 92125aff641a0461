/*
 * Turns an outfit summary into share text and back. Encoding lays out the bytes, appends a check
 * byte and spells them in a 64-character alphabet; decoding undoes those steps in reverse and
 * returns either a summary or a message for the user. Both directions must agree on field order
 * and number packing, so a change to the layout has to be made in EncodeOutfitCode and
 * DecodeOutfitCode together.
 */
#include "outfit/outfit_code.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace outfit {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kFemale = 1, kBreakMode = 2;
// Longer than any outfit: a text past it is not one of ours.
constexpr std::size_t kMaxCodeLength = 4096;

// Takes the count separately so that the decoder can check everything but the final byte, which
// holds the expected result.
std::uint8_t Crc8(const Bytes& bytes, std::size_t count) {
  std::uint8_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = std::uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

// Bits queue up in an integer and leave six at a time, highest first. The single byte 0xFF gives
// 63 ('_') with two bits left, which are padded with zeros to 48 ('w'): "_w".
std::string ToText(const Bytes& bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int held = 0;
  for (std::uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    for (held += 8; held >= 6; held -= 6) text.push_back(kDigits[(bits >> (held - 6)) & 63]);
  }
  if (held > 0) text.push_back(kDigits[(bits << (6 - held)) & 63]);
  return text;
}

// The reverse of ToText: a byte is taken whenever eight bits are held, and the fewer than eight
// left at the end are dropped as padding. A character outside the alphabet refuses the whole text.
std::optional<Bytes> FromText(std::string_view text) {
  Bytes bytes;
  std::uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    const auto digit = kDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | std::uint32_t(digit);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes.push_back(std::uint8_t(bits >> held));
    }
  }
  return bytes;
}

// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Channel(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.f, 1.f) * 255)); }

// Seven bits go out at a time, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC, 0x02. The loop runs at least once, so zero still takes a byte.
void PutNumber(Bytes& out, std::uint32_t v) {
  do {
    const std::uint8_t low = v & 0x7F;
    v >>= 7;
    out.push_back(v ? low | 0x80 : low);
  } while (v);
}

void PutRecords(Bytes& out, const std::vector<RecordRef>& refs) {
  PutNumber(out, std::uint32_t(refs.size()));
  // List and position share one number: with 24 lists, list 3 at position 2 is 3 + 24 * 2 = 51,
  // which Records splits again as 51 % 24 = 3 and 51 / 24 = 2.
  for (RecordRef ref : refs) PutNumber(out, std::uint32_t(ref.list + WearablesList::kListCount * ref.position));
}

// Reads bytes [at, end) of the code's body; every read is bounded by it.
class Reader {
 public:
  Reader(const Bytes& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
  bool Byte(std::uint8_t* out) {
    if (at_ >= end_) return false;
    *out = bytes_[at_++];
    return true;
  }
  bool Number(std::uint32_t* out) {
    *out = 0;
    std::uint8_t byte = 0x80;
    for (int shift = 0; byte & 0x80; shift += 7) {
      // Shifts 0, 7, 14 and 21 allow four bytes, so a value stays within 28 bits and fits an int;
      // a number that continues past them is refused.
      if (shift > 21 || !Byte(&byte)) return false;
      *out |= std::uint32_t(byte & 0x7F) << shift;
    }
    return true;
  }
  bool Records(std::vector<RecordRef>* out) {
    std::uint32_t count = 0;
    if (!Number(&count)) return false;
    // Nothing is reserved from the count. Every record needs at least one byte, so a count too
    // large for the body ends at the first failed read.
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t value = 0;
      if (!Number(&value)) return false;
      out->push_back({int(value % WearablesList::kListCount), int(value / WearablesList::kListCount)});
    }
    return true;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const Bytes& bytes_;
  std::size_t end_;
  std::size_t at_ = 0;
};

}  // namespace

std::string EncodeOutfitCode(const OutfitSummary& summary) {
  Bytes out{std::uint8_t(kOutfitCodeVersion),
            std::uint8_t((summary.female ? kFemale : 0) | (summary.breakMode ? kBreakMode : 0)),
            Channel(summary.background.r), Channel(summary.background.g), Channel(summary.background.b),
            Channel(summary.background.a)};
  PutRecords(out, summary.worn);
  PutRecords(out, summary.layers);
  return CodeText(std::move(out));
}

std::string CodeText(std::vector<std::uint8_t> bytes) {
  // The check byte is worked out over the bytes before it joins them.
  bytes.push_back(Crc8(bytes, bytes.size()));
  return ToText(bytes);
}

DecodedOutfitCode DecodeOutfitCode(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {std::nullopt, "The clipboard holds no outfit code"};
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  const auto bytes = text.size() <= kMaxCodeLength ? FromText(text) : std::nullopt;
  // The shortest input worth checking has a version and a check byte.
  if (!bytes || bytes->size() < 2) return {std::nullopt, "The clipboard holds no outfit code"};
  // The version is tested before the check byte, so a code from a later version is reported as
  // newer even if its check byte would not match here.
  if ((*bytes)[0] > kOutfitCodeVersion)
    return {std::nullopt, "This outfit code is from a newer version of the app"};
  const std::size_t body = bytes->size() - 1;
  if ((*bytes)[0] != kOutfitCodeVersion || Crc8(*bytes, body) != bytes->back())
    return {std::nullopt, "The outfit code is damaged: check that it was copied whole"};
  Reader in(*bytes, body);
  OutfitSummary summary;
  std::uint8_t version = 0, flags = 0, rgba[4] = {};
  bool ok = in.Byte(&version) && in.Byte(&flags);
  for (std::uint8_t& channel : rgba) ok = ok && in.Byte(&channel);
  // Bytes left over after both lists fail the code as surely as missing ones do.
  ok = ok && in.Records(&summary.worn) && in.Records(&summary.layers) && in.AtEnd();
  if (!ok) return {std::nullopt, "The outfit code is damaged: check that it was copied whole"};
  summary.female = flags & kFemale;
  summary.breakMode = flags & kBreakMode;
  summary.background = platform::Color::Rgb(rgba[0], rgba[1], rgba[2], rgba[3]);
  return {std::move(summary), {}};
}

}  // namespace outfit
