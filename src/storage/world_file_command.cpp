#include "storage/world_file_command.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "platform/services/atomic_file.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_grid.h"
#include "storage/world_json.h"

namespace storage {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 2;
// The largest world the app writes: 19,200 items (four on each of the
// 80 x 60 cells), 50 custom blocks whose two pictures are kept as read (up
// to 1 MB each) and a thumbnail of raw pixels (1440 x 1080 x 3 bytes),
// about 105 MB as a file. Its JSON holds the pictures in base64 (4/3 of
// their bytes) and each item in some 140 bytes, about 144 MB: pack reads
// that, with room to spare, and no more.
constexpr std::uintmax_t kWorldJsonReadLimit = 192ull << 20;

constexpr std::string_view kUsage =
    "usage: quorvel-tools world dump FILE | world pack JSON FILE | world render FILE OUT [--thumbnail] | "
    "world import-picture PICTURE WORLD [options]";

// File names and library messages may carry line breaks; the report stays one line.
int Fail(std::ostream& err, std::string line) {
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  err << line << '\n';
  return kFailed;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
  std::string why;
  auto bytes = platform::ReadFile(file, &why);
  if (!bytes) return Fail(err, "world dump: " + why);
  auto world = DecodeWorld(*bytes);
  if (!world) return Fail(err, "world dump: " + file + ": " + world.error());
  out << WorldToJson(world.value());
  return kDone;
}

// "item 3 (Soil Block) is at (999, 0), outside the grid ..." for the first
// item the planner could never have placed, or nothing.
std::optional<std::string> ItemOffTheGrid(const StoredWorld& world) {
  const auto* current = std::get_if<WorldData>(&world);
  if (!current) return std::nullopt;
  const auto& items = current->list.items();
  for (std::size_t index = 0; index < items.size(); ++index) {
    const BlockData& item = items[index];
    if (IsOnTheGrid(item.x, item.y)) continue;
    std::ostringstream where;
    where << "item " << index << " (" << item.name << ") is at (" << item.x << ", " << item.y
          << "), outside the grid (x " << kGridMinX << " to " << kGridMaxX << ", y " << kGridMinY << " to "
          << kGridMaxY << ")";
    return where.str();
  }
  return std::nullopt;
}

int Pack(const std::string& jsonFile, const std::string& file, std::ostream& err) {
  std::string why;
  auto text = platform::ReadTextFile(jsonFile, &why, kWorldJsonReadLimit);
  if (!text) return Fail(err, "world pack: " + why);
  auto world = WorldFromJson(*text);
  if (!world) return Fail(err, "world pack: " + jsonFile + ": " + world.error());
  if (auto offGrid = ItemOffTheGrid(world.value())) return Fail(err, "world pack: " + jsonFile + ": " + *offGrid);
  auto bytes = std::visit([](const auto& form) { return EncodeWorld(form); }, world.value());
  if (!platform::WriteFileAtomic(file, bytes, &why)) return Fail(err, "world pack: cannot write " + file + ": " + why);
  return kDone;
}

}  // namespace

std::string_view WorldCommandUsage() { return kUsage; }

int RunWorldFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string usage = "; " + std::string(kUsage);
  if (args.empty()) return Fail(err, "world: no command given" + usage);
  if (args[0] == "dump") {
    // The command word counts as an argument: "dump FILE" has size 2 and "pack JSON FILE" has size
    // 3.
    if (args.size() != 2) return Fail(err, "world dump: expects one FILE" + usage);
    return Dump(args[1], out, err);
  }
  if (args[0] == "pack") {
    if (args.size() != 3) return Fail(err, "world pack: expects JSON and FILE" + usage);
    return Pack(args[1], args[2], err);
  }
  return Fail(err, "world: unknown command \"" + args[0] + "\"" + usage);
}

}  // namespace storage
