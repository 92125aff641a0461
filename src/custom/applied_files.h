#pragma once
// Where the picture files of an applied custom block go: the custom
// folder's "applied" sub-folder. The files leave the custom folder, so they
// are not offered as new slots again, but the user's own pictures are never
// destroyed. A name already taken there gets a number ("Custom1 (2).png").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace custom {

inline constexpr std::string_view kAppliedFolderName = "applied";

std::filesystem::path AppliedFolder(const std::filesystem::path& customFolder);

// Moves `file` into `applied` (made if missing) under a name no file there
// has; the new path, or nothing with the reason in `error`.
std::optional<std::filesystem::path> MoveToApplied(const std::filesystem::path& file,
                                                   const std::filesystem::path& applied, std::string* error);

}  // namespace custom
