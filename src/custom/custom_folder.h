#pragma once
// Which files of the custom folder offer themselves as custom blocks: the
// ".png" files standing directly in it whose name begins with "Custom" and
// does not end with "alt" (that is another file's alternative picture).
// Sub-folders, such as the one applied pictures are kept in, are never
// looked into.
#include <filesystem>
#include <string_view>
#include <vector>

namespace custom {

inline constexpr std::string_view kPictureExtension = ".png";
inline constexpr std::string_view kAltEnding = "alt";

bool IsCandidateName(std::string_view fileName);

// The candidate files of `folder` in the order of their names (byte by
// byte), so the numbering does not depend on how the file system lists
// them. Whatever stands under such a name is listed, a sub-folder too: the
// reader tells pictures from the rest. A folder that cannot be listed gives
// none.
std::vector<std::filesystem::path> CandidateFiles(const std::filesystem::path& folder);

// The alternative picture of a candidate: "Custom1.png" -> "Custom1alt.png".
std::filesystem::path AlternativeOf(const std::filesystem::path& file);

}  // namespace custom
