#pragma once
// The minimap ("minimap"): the whole world at a pixel a cell in a corner of
// the planner, above the cell coordinates and left of the tool column,
// with the view's rectangle on it. A press or a drag on it puts the view's
// centre under the pointer. The minimap binding (O at first) and the tool
// column's "minimapBtn" hide and show it; whether it shows is kept in the
// preferences ("minimapShown"). It makes way for the layers panel while
// that is open.
//
// Its picture is drawn again only in a frame in which an item of the world
// came or went (placement::PlacedItemIndex::changeCount), after the tools
// have placed: the picture follows a change in the frame that made it. In a
// frame without one it only moves the view's rectangle when the view moved.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace placement {
struct PlannerModes;
}

namespace tools {

class Cam;

inline constexpr const char* kMinimapShownPref = "minimapShown";

class Minimap : public platform::Component {
 public:
  // After the tools, which place in their Update.
  static constexpr int kExecutionOrder = 100;

  platform::Ref<platform::GameObject> placement;  // the placement root
  platform::Ref<platform::GameObject> panel;      // "minimap", shown or hidden
  platform::Ref<platform::Image> picture;
  platform::Ref<platform::RectTransform> frame;   // the view's rectangle
  platform::Ref<platform::Button> minimapBtn;
  // A panel the minimap makes way for while it is open (the layers panel,
  // which reaches down to it on a phone).
  platform::Ref<platform::GameObject> makeWayFor;
  Cam* cam = nullptr;
  platform::Camera* camera = nullptr;
  const placement::PlannerModes* menu = nullptr;

  Minimap() { executionOrder = kExecutionOrder; }
  Minimap(const Minimap&) = delete;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Toggle();
  // Whether the user wants it shown (it may be making way just now).
  bool shown() const { return shown_; }
  int redraws() const { return redraws_; }

 private:
  void Redraw();
  void ShowView();
  void FollowPointer();
  bool ShowPanel();

  std::optional<std::uint64_t> drawnChanges_;
  std::unordered_map<const platform::Sprite*, platform::Rgba8> colours_;
  platform::Rect shownView_{-1, -1, 0, 0};
  bool dragging_ = false;
  bool shown_ = true;
  int redraws_ = 0;
  platform::ListenerId buttonListener_ = 0;
};

}  // namespace tools
