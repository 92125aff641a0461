#pragma once
// The planner's camera: zoom and pan from touch, mouse, wheel and keys,
// always inside the world's grid, every pan an easing step of a fixed
// fraction per frame. The wheel and the zoom keys step through whole pixels
// a cell (so every cell is drawn equally wide); the wheel keeps the world
// point under the pointer where it is, a zoom key moves a quarter of the way
// toward it. The limits follow the screen and the panels every frame, and a
// new size's limits hold from its first frame; a pinch's zoom-out step is
// corrected in advance (through PredictionCam) before it can show anything
// beyond the world's edges.
//
// "Scroll Zoom" is the left Ctrl key, "Scroll LR" the left Shift key.
// The whole-world and 100% bindings (Home and 0 at first) show the whole
// world and one cell per 32 screen pixels (as do ShowWholeWorld and
// ShowActualSize); the zoom level shows in zoomLabel.
#include <optional>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "tools/zoom_levels.h"

namespace platform {
class Button;
class Camera;
class CanvasScaler;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace tools {

class PlannerMenu;

class Cam : public platform::Component {
 public:
  platform::Camera* thisCam = nullptr;
  platform::Vector3 middle;
  float camOffset = 0.5f;
  float moveSpeed = 5;
  float moveRate = 0.25f;
  // Half the size of the grid picture that covers the whole world.
  platform::Vector3 gridTopRight{40, 30, 0};
  float orthSize = 0;
  float min = 0;
  float max = 0;
  float breakOut = 0;
  float zoomRate = 0.25f;
  platform::RectTransform* notch = nullptr;
  platform::RectTransform* notchLeft = nullptr;
  platform::RectTransform* notchRight = nullptr;
  platform::RectTransform* notchBottom = nullptr;
  platform::Transform* background = nullptr;
  platform::CanvasScaler* canvas = nullptr;
  platform::Button* moveButton = nullptr;
  platform::Vector3 startClick;
  platform::RectTransform* viewPort = nullptr;
  PlannerMenu* menu = nullptr;
  platform::Vector3 touchToWorldA;
  platform::Vector3 touchToWorldB;
  platform::Text* zoomLabel = nullptr;

  // The limits of the last frame step, for tests and the palette.
  struct Bounds {
    float left = 0, right = 0, bottom = 0, top = 0;
  };
  const Bounds& bounds() const { return bounds_; }

  void Start() override;
  void Update() override;

  bool IsPointerOverUIObject() const;

  // Jumps, in the next camera step, to a view of the whole world or to one
  // cell per 32 screen pixels (no further out than the whole world).
  void ShowWholeWorld() { jump_ = Jump::WholeWorld; }
  void ShowActualSize() { jump_ = Jump::ActualSize; }
  // Puts the view's centre on a world point in the next camera step, as
  // far as the world's edges let it (the minimap's press).
  void CentreOn(platform::Vector2 world) { centreOn_ = world; }

 private:
  struct View {
    platform::Vector3 centre;
    float left, right, bottom, top;
  };
  enum class Jump { None, WholeWorld, ActualSize };

  View Measure() const;
  float ShownWidth(const View& view) const;
  void TakeJumpKeys();
  void JumpToLevel();
  void ShowZoomLevel();
  void FitSafeArea();
  void DeriveLimits(const View& view);
  float BreakOut(const View& view) const;
  void ZoomByTouch(platform::Vector3& p, const View& view);
  void ZoomByMouseAndKeys(platform::Vector3& p);
  // One whole zoom level on (see NextWholeZoomSize); false when there is
  // none that way.
  bool StepZoom(ZoomStep step);
  // The wheel's zoom: the world point under the pointer stays under it.
  void ZoomAtPointer(platform::Vector3& p, ZoomStep step);
  void ZoomIn(platform::Vector3& p, platform::Vector3 toward);
  void CorrectZoomOut(platform::Vector3& p, const View& view);
  void Pan(platform::Vector3& p);
  void Drag(platform::Vector3& p);
  void ApplyFinalClamp(platform::Vector3 p);
  platform::Vector3 WorldUnder(platform::Vector2 screen) const;
  platform::Vector3 MarkerWorld(const platform::RectTransform* marker) const;

  Bounds bounds_;
  Jump jump_ = Jump::None;
  std::optional<platform::Vector2> centreOn_;
  // The extent, in cells, of the part of the view that shows the world.
  float shownWidth_ = 0;
  float shownHeight_ = 0;
  std::optional<platform::Color> moveFace_;
};

}  // namespace tools
