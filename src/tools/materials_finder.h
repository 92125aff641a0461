#pragma once
// Shows where one material of the statistics lies in the world: every cell
// that holds it gets a bright frame, and the bar "findBar" under the tool
// bar names the item and which of its cells the view is on; "Next" moves
// the view to each cell in turn, "Done" (or Escape) takes the frames away.
//
// The frames are a tool's overlay: they stand on the default layer, which
// no picture of the world draws (placement/layers.h), so neither the world
// picture nor a thumbnail ever shows them.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Transform;
}

namespace tools {

class MaterialsFinder : public platform::Component {
 public:
  static constexpr int kFrameSortingOrder = 61;  // over the items and the selection's outline
  static constexpr const char* kFramePicture = "Planner/Brush/Material Frame";

  platform::Ref<platform::GameObject> findBar;
  platform::Ref<platform::Text> findText;
  platform::Ref<platform::Button> nextBtn, doneBtn;
  // Whose position is the view's centre (the main camera's object); the
  // camera's own step keeps it inside the world.
  platform::Ref<platform::GameObject> view;

  void Start() override;
  void OnDestroy() override;

  // Frames the cells, shows the bar and moves the view to the first cell.
  void Show(const std::string& name, const std::vector<platform::Vector2>& cells);
  void Next();
  void Done();
  bool shown() const { return !cells_.empty(); }
  // The frames now shown, one per cell.
  const std::vector<platform::Ref<platform::GameObject>>& frames() const { return frames_; }
  std::size_t at() const { return at_; }

 private:
  void MoveViewTo(std::size_t index);

  std::string name_;
  std::vector<platform::Vector2> cells_;
  std::size_t at_ = 0;
  std::vector<platform::Ref<platform::GameObject>> frames_;
  platform::SpritePtr frame_;
  platform::ListenerId nextListener_ = 0, doneListener_ = 0;
};

}  // namespace tools
