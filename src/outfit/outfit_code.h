#pragma once
// Share codes: an outfit summary as a short text a user can paste anywhere.
//
// The text is the unpadded base64url of these bytes:
//   version (1), flags (1: female, 2: break mode),
//   background red, green, blue, alpha,
//   count of worn records, then each record,
//   count of break mode's layers, then each record,
//   check byte (CRC-8, polynomial 0x07, of everything before it).
// Counts and records are unsigned LEB128 numbers; a record is list +
// 24 * position: one byte for the first five records of every list, two up
// to the 682nd. A full outfit, 23 worn records of two bytes, is 55 bytes:
// 74 characters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outfit/outfit_summary.h"

namespace outfit {

inline constexpr int kOutfitCodeVersion = 1;

std::string EncodeOutfitCode(const OutfitSummary& summary);
// The text of a code's bytes, the check byte added: any bytes, so a reader
// can be shown what a newer or a broken writer would give it.
std::string CodeText(std::vector<std::uint8_t> bytes);

struct DecodedOutfitCode {
  std::optional<OutfitSummary> summary;
  std::string error;  // why there is none, in the user's words
};
DecodedOutfitCode DecodeOutfitCode(std::string_view text);

}  // namespace outfit
