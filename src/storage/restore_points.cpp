#include "storage/restore_points.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/base/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_clock.h"
#include "storage/restore_point_order.h"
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

namespace {

// When an unrecorded point was written, as far as can be told: the time in
// its name, else its file's time of last write.
std::time_t EstimatedWriteTime(const fs::directory_entry& entry) {
  if (auto named = TimeOfRestorePoint(entry.path().filename().string())) return std::mktime(&*named);
  std::error_code ec;
  const fs::file_time_type written = entry.last_write_time(ec);
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
}

struct Listed {
  fs::path path;
  std::optional<std::size_t> recorded;
  std::time_t estimated = 0;
};

bool Newer(const Listed& a, const Listed& b) {
  // Every point the record names was written after every one it does not.
  if (a.recorded.has_value() != b.recorded.has_value()) return a.recorded.has_value();
  if (a.recorded) return *a.recorded > *b.recorded;
  if (a.estimated != b.estimated) return a.estimated > b.estimated;
  return a.path > b.path;
}

// Writes the record again with the recorded points still `left`, oldest first.
void TidyOrder(const fs::path& folder, const std::vector<fs::path>& newestFirst, const std::vector<bool>& left) {
  const RestorePointOrder order = RestorePointOrder::Read(folder);
  std::vector<std::string> names;
  for (std::size_t i = newestFirst.size(); i-- > 0;) {
    std::string name = newestFirst[i].filename().string();
    if (left[i] && order.PositionOf(name)) names.push_back(std::move(name));
  }
  order.Tidy(folder, names);
}

}  // namespace

std::vector<fs::path> RestorePointsNewestFirst(const fs::path& folder, std::error_code& ec) {
  const RestorePointOrder order = RestorePointOrder::Read(folder);
  std::vector<Listed> listed;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // An entry gone since it was listed (pruned by a clear, the save or
    // another run at the same time) is simply no longer there to order.
    std::error_code gone;
    if (!entry.is_regular_file(gone) || entry.path().extension() != Settings::extension) continue;
    auto recorded = order.PositionOf(entry.path().filename().string());
    listed.push_back({entry.path(), recorded, recorded ? 0 : EstimatedWriteTime(entry)});
  }
  std::sort(listed.begin(), listed.end(), Newer);
  std::vector<fs::path> points;
  for (Listed& point : listed) points.push_back(std::move(point.path));
  return points;
}

fs::path FreeRestorePointPath(const fs::path& folder, const std::string& world, std::tm localTime) {
  std::error_code ec;
  for (;;) {
    fs::path candidate = folder / RestorePointName(world, localTime);
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    localTime.tm_sec += 1;
    localTime.tm_isdst = -1;
    std::mktime(&localTime);
  }
}

std::optional<fs::path> WriteRestorePoint(const fs::path& folder, const std::string& world, const std::tm& localTime,
                                          std::span<const std::uint8_t> bytes, std::string* error) {
  const fs::path point = FreeRestorePointPath(folder, world, localTime);
  if (!platform::WriteFileAtomic(point, bytes, error, {.replace = false})) return std::nullopt;
  if (RestorePointOrder::Append(folder, point.filename().string(), error)) return point;
  std::error_code ec;
  fs::remove(point, ec);
  return std::nullopt;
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
  std::error_code ec;
  const std::vector<fs::path> points = RestorePointsNewestFirst(folder, ec);
  if (ec) {
    if (error) *error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string> worlds;
  for (const fs::path& point : points) {
    std::string name = point.filename().string();
    worlds.push_back(WorldOfRestorePoint(name).value_or(name));
  }
  std::vector<bool> kept = RestorePointsToKeep(worlds, keep);
  std::vector<bool> left(points.size(), true);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept[i]) continue;
    if (!DecodesAsWorld(points[i])) {
      platform::Log::Info("restore point " + points[i].string() + " does not decode and is left as it is");
      continue;
    }
    if (!fs::remove(points[i], ec) && ec) {
      if (error) *error = "cannot delete " + points[i].string() + ": " + ec.message();
      return false;
    }
    left[i] = false;
  }
  TidyOrder(folder, points, left);
  return true;
}

std::optional<fs::path> NewestRestorePoint(const fs::path& folder, const std::string& world) {
  const std::string stem = RestorePointStem(world);
  std::error_code ec;
  for (const fs::path& point : RestorePointsNewestFirst(folder, ec))
    if (WorldOfRestorePoint(point.filename().string()) == stem) return point;
  return std::nullopt;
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
