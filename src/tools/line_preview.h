#pragma once
// What a Shift+click would place: while the line key is held with the
// pointer on the grid, faint copies of the hand item stand on every cell of
// the line from the last placed cell to the pointer's
// (placement::BuildSystem::LineTo). They are children of a root object of
// their own ("Line Preview"), so no world picture, save or count sees them.
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace placement {
class BuildSystem;
}  // namespace placement

namespace tools {

inline constexpr const char* kLinePreviewName = "Line Preview";

class LinePreview : public platform::Component {
 public:
  static constexpr float kOpacity = 0.35f;
  static constexpr int kSortingOrder = 19;

  platform::Ref<placement::BuildSystem> bs;
  // "Main Camera" when unset.
  platform::Ref<platform::Camera> cam;

  void Update() override;
  void OnDestroy() override;

  int shownCount() const { return shown_; }

 private:
  std::vector<platform::Vector2> Wanted();
  void Show(const std::vector<platform::Vector2>& cells);

  platform::Ref<platform::GameObject> root_;
  int shown_ = 0;
};

}  // namespace tools
