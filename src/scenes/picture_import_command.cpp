/*
 * Lays a picture on a world file's grid from the command line, without the planner's scene. The
 * words are parsed into a request first, so a mistyped option ends the command before a lock is
 * taken or a file is read. Then, under one lock, the world is read or started empty, the picture
 * becomes a selection, and that is planned and pasted into the world in memory. The thumbnail is
 * made from the pasted world, and the file is written last. Steps that can fail hand back a
 * variant or optional, and the command turns a failure into one line and an exit code.
 */
#include "scenes/picture_import_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <variant>

#include "custom/slot_plan.h"
#include "export/to_png.h"
#include "placement/grid.h"
#include "placement/selection.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "scenes/world_render.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "tools/base_handler.h"
#include "tools/picture_import.h"

namespace scenes {
namespace {

constexpr int kExitFault = 2;
constexpr const char* kUsage =
    "usage: quorvel-tools world import-picture PICTURE WORLD [--width N] [--layer blocks|backgrounds|both] "
    "[--dither] [--items N] [--lively] [--custom-blocks]";

struct ImportRequest {
  std::string picture;
  std::string world;
  tools::ImportOptions options;
  bool customBlocks = false;
};

// Hands back the exit code, so a caller can report and leave in one return statement.
int Fault(std::ostream& err, const std::string& message) {
  err << "world import-picture: " << message << "\n";
  return kExitFault;
}

// The whole text must be a number within least and most, both included. "12px" stops from_chars at
// the p, before the end, and is refused; so are empty text, a leading space or plus sign, and a
// value too large for int.
std::optional<int> WholeNumber(const std::string& text, int least, int most) {
  int value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<tools::ImportLayer> LayerNamed(const std::string& name) {
  if (name == "blocks") return tools::ImportLayer::Blocks;
  if (name == "backgrounds") return tools::ImportLayer::Backgrounds;
  if (name == "both") return tools::ImportLayer::Both;
  return std::nullopt;
}

// The request, or the line that says what is wrong with the words.
std::variant<ImportRequest, std::string> ParseRequest(const std::vector<std::string>& args) {
  ImportRequest request;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--width" || arg == "--items" || arg == "--layer") {
      if (!hasValue) return arg + " needs a value; " + kUsage;
      // The next word is taken as the value whatever it looks like: in "--width --dither" the
      // width is "--dither", which is then refused as a number. A repeated option keeps its last
      // value.
      const std::string& value = args[++i];
      if (arg == "--layer") {
        auto layer = LayerNamed(value);
        if (!layer) return "--layer is blocks, backgrounds or both, not \"" + value + "\"";
        request.options.layer = *layer;
        continue;
      }
      auto number = arg == "--width" ? WholeNumber(value, 1, tools::kImportMostWidth) : WholeNumber(value, 1, 9999);
      if (!number)
        return arg + (arg == "--width" ? " is a whole number from 1 to 80" : " is a whole number from 1") +
               ", not \"" + value + "\"";
      (arg == "--width" ? request.options.width : request.options.mostItems) = *number;
    } else if (arg == "--dither") {
      request.options.dither = true;
    } else if (arg == "--lively") {
      request.options.lively = true;
    } else if (arg == "--custom-blocks") {
      request.customBlocks = true;
    } else if (arg.rfind("--", 0) == 0) {
      return "unknown option \"" + arg + "\"; " + kUsage;
    } else {
      files.push_back(arg);
    }
  }
  // Options may stand before, between or after the files; only the order of the two files counts,
  // picture first.
  if (files.size() != 2) return std::string("expects PICTURE and WORLD; ") + kUsage;
  request.picture = files[0];
  request.world = files[1];
  return request;
}

// The world in the file, or a new one when there is no file.
std::variant<storage::WorldData, std::string> ReadWorld(const std::filesystem::path& file) {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link whose target is missing still counts as a
  // file and goes on to ReadFile instead of starting a new world.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ignored))) return storage::WorldData{};
  std::string error;
  auto bytes = platform::ReadFile(file, &error);
  if (!bytes) return error;
  auto world = storage::DecodeWorld(*bytes);
  if (!world) return file.string() + ": " + world.error();
  if (auto* current = std::get_if<storage::WorldData>(&world.value())) return std::move(*current);
  return file.string() + ": a world of the old kind; open it in the app once, then import";
}

// What the picture becomes: items of the catalogue, or custom blocks.
std::variant<placement::Selection, std::string> PictureAsSelection(const ImportRequest& request,
                                                                   const storage::WorldData& world) {
  std::string why;
  auto made = tools::ImportPicture(request.picture, request.options, request.customBlocks, custom::kMaxCustomSlots,
                                   int(world.custom.size()), &why);
  if (!made) return why;
  return std::move(*made);
}

// Centred, standing on the base rows, as a build on the ground.
placement::PasteAt GroundCentre(const placement::Selection& selection) {
  const int worldWidth = placement::kMaxCellX - placement::kMinCellX + 1;
  // With cells -39 to 40 the world is 80 wide: a picture 30 wide starts at -39 + 25 = -14 and ends
  // at 15. For an odd width the division rounds down, so 31 starts at -15.
  return {placement::kMinCellX + (worldWidth - selection.width) / 2, tools::kFirstRowAboveBase};
}

}  // namespace

int ImportPictureCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto parsed = ParseRequest(args);
  if (auto* mistake = std::get_if<std::string>(&parsed)) return Fault(err, *mistake);
  const ImportRequest& request = std::get<ImportRequest>(parsed);

  // Held until the command returns, so it spans the read, the paste and the write.
  platform::FileLock lock;
  std::string error;
  if (lock.Acquire(request.world, &error) == platform::FileLock::Outcome::HeldElsewhere)
    return Fault(err, request.world + " is open in the app; leave it there first");
  auto read = ReadWorld(request.world);
  if (auto* why = std::get_if<std::string>(&read)) return Fault(err, *why);
  // A reference into `read`, so the paste and the thumbnail change the very world that is encoded
  // below.
  storage::WorldData& world = std::get<storage::WorldData>(read);

  auto made = PictureAsSelection(request, world);
  if (auto* why = std::get_if<std::string>(&made)) return Fault(err, *why);
  const placement::Selection& selection = std::get<placement::Selection>(made);
  // Refused before the paste, so the world file stays as it was.
  if (selection.empty()) return Fault(err, request.picture + ": the picture is wholly transparent");

  const placement::PastePlan plan =
      placement::PlanPaste(world.list.items(), world.custom.items(), selection, GroundCentre(selection),
                           custom::kMaxCustomSlots, [](int, int y) { return y < tools::kFirstRowAboveBase; });
  placement::ApplyPaste(world, plan);
  // After the paste, so the thumbnail shows the picture, and before EncodeWorld, so the file
  // carries it.
  world.tempImg = StagedWorld(world).exporter().MakeThumbnail().Encode();
  if (!platform::WriteFileAtomic(request.world, storage::EncodeWorld(world), &error,
                                 {platform::LinkPolicy::WriteThrough, &lock}))
    return Fault(err, "cannot write " + request.world + ": " + error);
  out << tools::ImportNotice(selection) << " into " << request.world << " (" << selection.width << " x "
      << selection.height << " cells)\n";
  return 0;
}

}  // namespace scenes
