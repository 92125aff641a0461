/*
 * Renders a stored world to a picture file in one pass: the world is read and decoded, handed to a
 * disabled XMLManager on a fresh stage, run for two frames and drawn by the export camera. The
 * steps that can fail report through Fault and end the call, and the output file is written last,
 * so a failure before that leaves it as it was.
 */
#include "scenes/world_render.h"

#include <filesystem>
#include <optional>

#include "export/picture_file.h"
#include "export/to_png.h"
#include "placement/placed_item.h"
#include "placement/xml_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/atomic_file.h"
#include "scenes/world_stage.h"
#include "storage/world_decoder.h"
#include "tools/background_builder.h"

namespace scenes {
namespace {

constexpr int kExitFault = 2;

// The case of the extension does not matter: "World.JPG" is folded to ".jpg" and gives Jpg. A name
// without an extension yields an empty string, matches nothing and gives nullopt.
std::optional<exporter::Format> FormatOf(const std::filesystem::path& out) {
  std::string ext = out.extension().string();
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return exporter::Format::Png;
  if (ext == ".jpg" || ext == ".jpeg") return exporter::Format::Jpg;
  if (ext == ".ppm") return exporter::Format::Ppm;
  if (ext == ".raw") return exporter::Format::Raw;
  return std::nullopt;
}

int Fault(std::ostream& err, const std::string& message) {
  err << "quorvel-tools: " << message << "\n";
  return kExitFault;
}

}  // namespace

int RenderWorldFile(const std::string& worldFile, const std::string& outFile, bool thumbnail, std::ostream& err) {
  // Checked before anything is read, so a bad output name costs no decoding or rendering.
  auto format = FormatOf(outFile);
  if (!format) return Fault(err, outFile + ": unknown picture format (use .png, .jpg, .ppm or .raw)");
  std::string error;
  auto bytes = platform::ReadFile(worldFile, &error);
  if (!bytes) return Fault(err, worldFile + ": " + error);
  auto world = storage::DecodeWorld(*bytes);
  if (!world) return Fault(err, worldFile + ": " + world.error());

  platform::Engine engine;
  WorldStage stage = BuildWorldStage(nullptr, nullptr, true);
  auto* keeper = platform::GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
  keeper->set_enabled(false);  // it only holds the world here; nothing is saved
  keeper->placement = stage.placementRoot;
  keeper->bg = stage.background;
  keeper->LoadStored(world.value());
  exporter::ToPNG* exporter = stage.exporter;
  exporter->format = *format;
  // Two frames: the items set themselves up, then their cover checks settle.
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  const platform::Bitmap& picture = thumbnail ? exporter->RenderThumbnail() : exporter->RenderWorldPicture();
  if (!platform::WriteFileAtomic(outFile, exporter::PictureFileBytes(picture, *format), &error))
    return Fault(err, outFile + ": " + error);
  return 0;
}

}  // namespace scenes
