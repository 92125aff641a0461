#pragma once
// Whole-file reads and writes. Writes replace the old file atomically: the
// bytes go to a temporary file beside it, are flushed to the disk, and the
// temporary file is renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never a torn mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// On failure returns false, leaves any old file untouched, removes the
// temporary file and, when `error` is given, says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteTextFileAtomic(const std::filesystem::path& path, std::string_view text,
                         std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
                                                  std::string* error = nullptr);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

}  // namespace platform
