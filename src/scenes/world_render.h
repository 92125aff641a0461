#pragma once
// The command line's world picture: a world file rendered without a window
// on the planner's own world stage (sky, base rows, items) by its export
// camera, so it is the picture the planner writes, pixel for pixel.
#include <ostream>
#include <string>

#include "platform/core/engine.h"
#include "scenes/world_stage.h"
#include "storage/stored_world.h"

namespace exporter {
class ToPNG;
}

namespace scenes {

// A stored world laid out on a world stage of its own, in an engine of its
// own, settled: its pictures are the planner's, pixel for pixel. Nothing
// is saved.
class StagedWorld {
 public:
  explicit StagedWorld(const storage::StoredWorld& world);
  exporter::ToPNG& exporter();

 private:
  platform::Engine engine_;
  WorldStage stage_;
};

// Writes the world picture (or, with `thumbnail`, the stored thumbnail's
// picture) of `worldFile` to `outFile`, in the format its extension names
// (.png, .jpg, .ppm, .raw). Returns 0, or 2 with one line on `err`.
int RenderWorldFile(const std::string& worldFile, const std::string& outFile, bool thumbnail, std::ostream& err);

}  // namespace scenes
