/*
 * Turns a directory listing into a sorted list of picture paths by testing file names alone:
 * CandidateFiles passes each entry's name through IsCandidateName, and AlternativeOf builds the
 * path of the partner picture which that test leaves out.
 */
#include "custom/custom_folder.h"

#include <algorithm>
#include <system_error>

#include "placement/custom_sprite.h"
#include "platform/base/log.h"

namespace custom {

namespace fs = std::filesystem;

bool IsCandidateName(std::string_view fileName) {
  if (!fileName.ends_with(kPictureExtension)) return false;
  std::string_view stem = fileName.substr(0, fileName.size() - kPictureExtension.size());
  return placement::IsCustomName(stem) && !stem.ends_with(kAltEnding);
}

std::vector<fs::path> CandidateFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // Stepping with ec makes a failure midway end the loop instead of throwing; the files found
  // before it are still sorted and returned.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (IsCandidateName(it->path().filename().string())) files.push_back(it->path());
  }
  if (ec) platform::Log::Error("cannot list the custom folder " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return files;
}

fs::path AlternativeOf(const fs::path& file) {
  fs::path alternative = file;
  alternative.replace_filename(file.stem().string() + std::string(kAltEnding) + std::string(kPictureExtension));
  return alternative;
}

}  // namespace custom
