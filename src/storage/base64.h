#pragma once
// Standard base64 (RFC 4648, with padding), as the JSON form of a world
// writes byte arrays.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Nothing for text that is not padded base64 of the standard alphabet.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace storage
