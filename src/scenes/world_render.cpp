/*
 * Turns a stored world file into a picture file: the output name picks the format, the input is
 * read and decoded, the world is staged, and the export camera's picture is written out. The first
 * step that fails ends the run through Fault, so the stage is built only once the format and the
 * world are known to be good. StagedWorld loads the world through a disabled XMLManager tied to
 * the stage's placement root and background.
 */
#include "scenes/world_render.h"

#include <filesystem>
#include <optional>

#include "platform/services/picture_file.h"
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

// Only the last extension counts, in any letter case: "a.b.PNG" gives Png, while a name without an
// extension gives nullopt. The cast to unsigned char keeps tolower defined for negative chars.
std::optional<platform::ImageFormat> FormatOf(const std::filesystem::path& out) {
  std::string ext = out.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return platform::ImageFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return platform::ImageFormat::Jpg;
  if (ext == ".ppm") return platform::ImageFormat::Ppm;
  if (ext == ".raw") return platform::ImageFormat::Raw;
  return std::nullopt;
}

int Fault(std::ostream& err, const std::string& message) {
  err << "world render: " << message << "\n";
  return kExitFault;
}

}  // namespace

// Two frames: the items set themselves up, then their cover checks settle.
StagedWorld::StagedWorld(const storage::StoredWorld& world) : stage_(BuildWorldStage(nullptr, nullptr, true)) {
  // The header declares engine_ before stage_, so the engine is already constructed when the stage
  // and this object are made.
  auto* keeper = platform::GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
  keeper->set_enabled(false);  // it only holds the world here; nothing is saved
  keeper->placement = stage_.placementRoot;
  keeper->bg = stage_.background;
  keeper->LoadStored(world);
  engine_.Frame(1.0 / 60);
  engine_.Frame(1.0 / 60);
}

exporter::ToPNG& StagedWorld::exporter() { return *stage_.exporter; }

int RenderWorldFile(const std::string& worldFile, const std::string& outFile, bool thumbnail, std::ostream& err) {
  auto format = FormatOf(outFile);
  if (!format) return Fault(err, outFile + ": unknown picture format (use .png, .jpg, .ppm or .raw)");
  std::string error;
  auto bytes = platform::ReadFile(worldFile, &error);
  if (!bytes) return Fault(err, worldFile + ": " + error);
  auto world = storage::DecodeWorld(*bytes);
  if (!world) return Fault(err, worldFile + ": " + world.error());

  StagedWorld staged(world.value());
  exporter::ToPNG& exporter = staged.exporter();
  exporter.format = *format;
  const platform::Bitmap& picture = thumbnail ? exporter.RenderThumbnail() : exporter.RenderWorldPicture();
  if (!platform::WriteFileAtomic(outFile, platform::PictureFileBytes(picture, *format), &error))
    return Fault(err, outFile + ": " + error);
  return 0;
}

}  // namespace scenes
