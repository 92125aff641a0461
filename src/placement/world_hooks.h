#pragma once
// What the world keeper asks of the planner's other parts when it saves and
// loads: a thumbnail of the world and the world background. The picture
// exporter and the background changer implement these; a planner without
// them saves an empty thumbnail and keeps the background index itself.
#include <cstdint>
#include <vector>

namespace placement {

class ThumbnailSource {
 public:
  virtual ~ThumbnailSource() = default;
  // PNG bytes of the whole world, as stored in the world file.
  virtual std::vector<std::uint8_t> MakeThumbnail() = 0;
};

class WorldBackground {
 public:
  virtual ~WorldBackground() = default;
  virtual int currentBackground() const = 0;
  virtual void ApplyBackground(int index) = 0;
};

}  // namespace placement
