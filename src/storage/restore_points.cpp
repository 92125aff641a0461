/*
 * Names restore points and works on those in a folder, taking their age from the last-write time
 * and not from the stamp in the name. Pruning counts world files of all worlds together, while the
 * search for the newest accepts only names that fit one world.
 */
#include "storage/restore_points.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "storage/clock.h"
#include "storage/settings.h"

namespace storage {

std::string RestorePointName(const std::string& world, const std::tm& localTime) {
  return world + "_" + TimeStamp(localTime) + std::string(Settings::extension);
}

bool PruneRestorePoints(const std::filesystem::path& folder, int keep, std::string* error) {
  namespace fs = std::filesystem;
  struct Point {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Point> points;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != Settings::extension) continue;
    points.push_back({entry.path(), entry.last_write_time(ec)});
  }
  if (ec) {
    if (error) *error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  // Newest first, so the files to delete are the tail: with 12 files and `keep` 10, indices 10 and
  // 11 go. A negative `keep` counts as 0.
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.written > b.written; });
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < points.size(); ++i) {
    // A false return without an error code means the file was already gone, which is no failure.
    if (!fs::remove(points[i].path, ec) && ec) {
      if (error) *error = "cannot delete " + points[i].path.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

namespace {

// "_yyyyMMdd_HHmmss" and the extension after the world's name.
bool IsRestorePointOf(const std::string& file, const std::string& world) {
  constexpr std::size_t kStampLength = 16;
  const std::string_view extension = Settings::extension;
  // The exact length tells worlds apart: for CASTLE a name has 6 + 16 + 4 = 26 characters, while a
  // point of CASTLE_2 has 28.
  if (file.size() != world.size() + kStampLength + extension.size() || !file.starts_with(world) ||
      !file.ends_with(extension))
    return false;
  std::string_view stamp = std::string_view(file).substr(world.size(), kStampLength);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    bool separator = i == 0 || i == 9;
    if (separator ? stamp[i] != '_' : (stamp[i] < '0' || stamp[i] > '9')) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> NewestRestorePoint(const std::filesystem::path& folder, const std::string& world) {
  namespace fs = std::filesystem;
  std::optional<fs::path> newest;
  fs::file_time_type newestTime{};
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || !IsRestorePointOf(entry.path().filename().string(), world)) continue;
    fs::file_time_type written = entry.last_write_time(ec);
    // Equal write times are settled by the greater path, which for one world is the later stamp,
    // so the result doesn't depend on listing order.
    if (!newest || written > newestTime || (written == newestTime && entry.path() > *newest)) {
      newest = entry.path();
      newestTime = written;
    }
  }
  return newest;
}

}  // namespace storage
