/*
 * Moves a picture into the applied folder without overwriting what is there. The folder is made
 * first, then a free name is probed, then the file is renamed; a failing step returns nothing and
 * puts its reason in the error text, if the caller passed one.
 */
#include "custom/applied_files.h"

#include <system_error>

namespace custom {
namespace {

namespace fs = std::filesystem;

// Enough for every picture a user could apply by hand.
constexpr int kMaxNumberedNames = 10000;

std::optional<fs::path> FreeName(const fs::path& applied, const fs::path& fileName) {
  std::error_code ec;
  fs::path target = applied / fileName;
  // The link itself is examined, not its destination, so a dangling link still counts as a taken
  // name.
  if (!fs::exists(fs::symlink_status(target, ec))) return target;
  for (int n = 2; n <= kMaxNumberedNames; ++n) {
    target = applied / (fileName.stem().string() + " (" + std::to_string(n) + ")" + fileName.extension().string());
    if (!fs::exists(fs::symlink_status(target, ec))) return target;
  }
  return std::nullopt;
}

}  // namespace

fs::path AppliedFolder(const fs::path& customFolder) { return customFolder / kAppliedFolderName; }

std::optional<fs::path> MoveToApplied(const fs::path& file, const fs::path& applied, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<fs::path> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  fs::create_directories(applied, ec);
  if (ec) return fail("cannot create " + applied.string() + ": " + ec.message());
  auto target = FreeName(applied, file.filename());
  if (!target) return fail("no free name for " + file.filename().string() + " in " + applied.string());
  // A rename may silently replace an existing file, which is why the free name is settled before
  // this step.
  fs::rename(file, *target, ec);
  if (ec) return fail("cannot move " + file.string() + " to " + target->string() + ": " + ec.message());
  return target;
}

}  // namespace custom
