#pragma once
// What placed items need of the open world: its custom blocks. The planner's
// world keeper on "Save Manager" implements it; placed items find it among
// that object's components.
#include <vector>

#include "storage/world_data.h"

namespace platform {
class GameObject;
}

namespace placement {

inline constexpr const char* kSaveManagerName = "Save Manager";

class OpenWorld {
 public:
  virtual ~OpenWorld() = default;
  virtual const std::vector<storage::CustomData>& customBlocks() const = 0;

  // The OpenWorld among the components of `object`, or nullptr.
  static OpenWorld* On(const platform::GameObject& object);
  // The one on the active object "Save Manager", or nullptr.
  static OpenWorld* Find();
};

}  // namespace placement
