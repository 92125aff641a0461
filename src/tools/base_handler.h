#pragma once
// The fixed bottom of the world: three rows of base tiles (lava, a mixed
// row, then blocks) across the whole width, made at start-up. The templates
// put each tile on the protected layer, so the build tools treat the rows
// as the frame of the world and never remove them.
#include <functional>

#include "placement/grid.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace tools {

// The base rows take the world's lowest cells; builds stand above them.
inline constexpr int kBaseRowCount = 3;
inline constexpr int kFirstRowAboveBase = placement::kMinCellY + kBaseRowCount;

class BaseHandler : public platform::Component {
 public:
  using Template = std::function<platform::GameObject*(platform::Transform& parent)>;

  Template baseLava, baseMix, baseBlock;
  int startPosX = -39;
  int endPosX = 41;
  int startPosY = placement::kMinCellY;
  int currentPosX = 0;
  platform::Ref<platform::GameObject> currentobj;

  void Start() override;

 private:
  void FillRow(const Template& tile, int y);
};

}  // namespace tools
