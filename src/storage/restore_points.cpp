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
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.written > b.written; });
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < points.size(); ++i) {
    if (!fs::remove(points[i].path, ec) && ec) {
      if (error) *error = "cannot delete " + points[i].path.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace storage
