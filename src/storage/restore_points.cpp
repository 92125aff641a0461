#include "storage/restore_points.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#include "storage/settings.h"

namespace storage {

std::string TimeStamp(const std::tm& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return stamp;
}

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

std::tm LocalTime(std::time_t when) {
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

}  // namespace storage
