#include "storage/restore_points.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/base/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_clock.h"
#include "storage/settings.h"
#include "storage/utf8_text.h"
#include "storage/world_folder.h"
#include "storage/world_decoder.h"

namespace storage {
namespace fs = std::filesystem;

namespace {

// A checksum that stays the same from run to run and build to build (FNV-1a).
std::uint32_t NameChecksum(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

}  // namespace

std::string RestorePointStem(const std::string& world) {
  if (world.size() <= kMostWorldNameBytes) return world;
  char checksum[10];
  std::snprintf(checksum, sizeof checksum, "~%08x", NameChecksum(world));
  return ShortenedUtf8(world, kMostWorldNameBytes - (sizeof checksum - 1)) + checksum;
}

std::string RestorePointName(const std::string& world, const std::tm& localTime) {
  return RestorePointStem(world) + "_" + platform::TimeStamp(localTime) + std::string(Settings::extension);
}

namespace {

// "_yyyyMMdd_HHmmss": what follows the world's name, before the extension.
constexpr std::size_t kStampLength = 16;

std::optional<std::string_view> StampOf(std::string_view fileName) {
  const std::string_view extension = Settings::extension;
  if (fileName.size() <= kStampLength + extension.size() || !fileName.ends_with(extension)) return std::nullopt;
  std::string_view stamp = fileName.substr(fileName.size() - extension.size() - kStampLength, kStampLength);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    bool separator = i == 0 || i == 9;
    if (separator ? stamp[i] != '_' : (stamp[i] < '0' || stamp[i] > '9')) return std::nullopt;
  }
  return stamp;
}

int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

bool DecodesAsWorld(const fs::path& file) {
  auto bytes = platform::ReadFile(file);
  return bytes && DecodeWorld(*bytes).ok();
}

}  // namespace

std::optional<std::string> WorldOfRestorePoint(std::string_view fileName) {
  if (!StampOf(fileName)) return std::nullopt;
  return std::string(fileName.substr(0, fileName.size() - Settings::extension.size() - kStampLength));
}

std::optional<std::tm> TimeOfRestorePoint(std::string_view fileName) {
  auto stamp = StampOf(fileName);
  if (!stamp) return std::nullopt;
  std::tm t{};
  t.tm_year = Digits(stamp->substr(1, 4)) - 1900;
  t.tm_mon = Digits(stamp->substr(5, 2)) - 1;
  t.tm_mday = Digits(stamp->substr(7, 2));
  t.tm_hour = Digits(stamp->substr(10, 2));
  t.tm_min = Digits(stamp->substr(12, 2));
  t.tm_sec = Digits(stamp->substr(14, 2));
  t.tm_isdst = -1;
  return t;
}

std::vector<bool> RestorePointsToKeep(const std::vector<std::string>& worldsNewestFirst, int keep) {
  std::vector<bool> kept(worldsNewestFirst.size(), false);
  std::set<std::string_view> worldsSeen;
  int count = 0;
  for (std::size_t i = 0; i < worldsNewestFirst.size(); ++i) {
    if (worldsSeen.insert(worldsNewestFirst[i]).second) {
      kept[i] = true;
      ++count;
    }
  }
  for (std::size_t i = 0; i < worldsNewestFirst.size() && count < keep; ++i) {
    if (kept[i]) continue;
    kept[i] = true;
    ++count;
  }
  return kept;
}

bool PruneRestorePoints(const fs::path& folder, int keep, std::string* error) {
  struct Point {
    fs::path path;
    fs::file_time_type written;
  };
  std::vector<Point> points;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // An entry gone since it was listed (pruned by a clear, the save or
    // another run at the same time) is simply no longer there to keep.
    std::error_code gone;
    if (!entry.is_regular_file(gone) || entry.path().extension() != Settings::extension) continue;
    const fs::file_time_type written = entry.last_write_time(gone);
    if (!gone) points.push_back({entry.path(), written});
  }
  if (ec) {
    if (error) *error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.written > b.written; });
  std::vector<std::string> worlds;
  for (const Point& point : points) {
    std::string name = point.path.filename().string();
    worlds.push_back(WorldOfRestorePoint(name).value_or(name));
  }
  std::vector<bool> kept = RestorePointsToKeep(worlds, keep);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept[i]) continue;
    if (!DecodesAsWorld(points[i].path)) {
      platform::Log::Info("restore point " + points[i].path.string() + " does not decode and is left as it is");
      continue;
    }
    if (!fs::remove(points[i].path, ec) && ec) {
      if (error) *error = "cannot delete " + points[i].path.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

std::optional<fs::path> NewestRestorePoint(const fs::path& folder, const std::string& world) {
  std::optional<fs::path> newest;
  fs::file_time_type newestTime{};
  const std::string stem = RestorePointStem(world);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || WorldOfRestorePoint(entry.path().filename().string()) != stem) continue;
    fs::file_time_type written = entry.last_write_time(ec);
    if (!newest || written > newestTime || (written == newestTime && entry.path() > *newest)) {
      newest = entry.path();
      newestTime = written;
    }
  }
  return newest;
}

bool HoldsSameWorld(const fs::path& file, const WorldData& world) {
  auto bytes = platform::ReadFile(file);
  if (!bytes) return false;
  auto decoded = DecodeWorld(*bytes);
  if (!decoded) return false;
  const auto* stored = std::get_if<WorldData>(&decoded.value());
  return stored && SameWorld(*stored, world);
}

}  // namespace storage
