/*
 * Each frame, Update turns input into a camera size and position that keep the view within the
 * world's grid. It measures the view, derives the limits for the current size, lets zoom, jump,
 * pan and drag change a working position in turn, and writes it through ApplyFinalClamp. The size
 * is held in both orthSize and the camera, and the two have to agree when a step ends. Limits
 * depend on the size, so a mouse, key or jump change derives them again at once.
 */
#include "tools/cam.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/services/safe_area.h"
#include "platform/ui/text.h"
#include "tools/hotkeys.h"
#include "tools/planner_menu.h"
#include "tools/prediction_cam.h"
#include "tools/zoom_levels.h"

namespace tools {
namespace {

using platform::KeyCode;
using platform::Vector2;
using platform::Vector3;

constexpr float kCameraZ = -10;
constexpr float kPointerEase = 0.25f;
constexpr float kPinchPixelsToSize = -0.1f;

// The fraction is clamped, so a step can't overshoot its target: from 10 toward 20 at 0.25 gives
// 12.5.
float Ease(float a, float b, float t) { return a + (b - a) * platform::Clamp(t, 0, 1); }

// Unlike std::clamp, this stays defined when the limits have crossed; a value below lo then gives
// lo even though lo exceeds hi.
float ClampTo(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

bool Pressed(KeyCode KeyBindings::*binding) {
  KeyCode key = Hotkeys::Current(binding);
  return key != KeyCode::None && platform::Engine::Current().input.GetKeyDown(key);
}

bool Held(KeyCode KeyBindings::*binding) {
  KeyCode key = Hotkeys::Current(binding);
  return key != KeyCode::None && platform::Engine::Current().input.GetKey(key);
}

platform::Input& In() { return platform::Engine::Current().input; }

}  // namespace

// orthSize has to start from the camera's own size, because ZoomByMouseAndKeys writes it back to
// the camera every step and would otherwise set 0.
void Cam::Start() {
  if (!thisCam) thisCam = gameObject().GetComponent<platform::Camera>();
  if (thisCam) orthSize = thisCam->orthographicSize;
  middle = {0.5f, 0.5f, transform().localPosition().z};
  transform().set_localPosition(middle);
  if (platform::Application::IsPhone() && canvas) {
    canvas->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    canvas->matchWidthOrHeight = 1;
  }
}

bool Cam::IsPointerOverUIObject() const {
  auto* events = platform::EventSystem::current();
  return events && !events->RaycastAll(In().mousePosition()).empty();
}

Vector3 Cam::WorldUnder(Vector2 screen) const {
  return thisCam->ScreenToWorldPoint({screen.x, screen.y, thisCam->nearClipPlane});
}

// A missing marker counts as the view's centre, which makes its offset in DeriveLimits zero.
// Otherwise the marker's pivot picks the point within its rectangle.
Vector3 Cam::MarkerWorld(const platform::RectTransform* marker) const {
  if (!marker) return thisCam->ViewportToWorldPoint({0.5f, 0.5f, 0});
  platform::Rect r = marker->ScreenRect();
  return WorldUnder({r.x + marker->pivot.x * r.width, r.y + marker->pivot.y * r.height});
}

void Cam::FitSafeArea() {
  if (!notch) return;
  const auto& screen = platform::Engine::Current().screen;
  if (screen.width <= 0 || screen.height <= 0) return;
  platform::Rect safe = platform::SafeArea::Get();
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  notch->anchorMin = {safe.x / w, safe.y / h};
  notch->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

Cam::View Cam::Measure() const {
  View v;
  v.centre = thisCam->ViewportToWorldPoint({0.5f, 0.5f, 0});
  v.left = thisCam->ViewportToWorldPoint({0, 0.5f, 0}).x;
  v.right = thisCam->ViewportToWorldPoint({1, 0.5f, 0}).x;
  v.bottom = thisCam->ViewportToWorldPoint({0.5f, 0, 0}).y;
  v.top = thisCam->ViewportToWorldPoint({0.5f, 1, 0}).y;
  return v;
}

// The limits are built from differences between points seen through one camera, so they depend on
// its size and the panels, not on where it stands.
void Cam::DeriveLimits(const View& view) {
  const float nl = MarkerWorld(notchLeft).x, nr = MarkerWorld(notchRight).x, nb = MarkerWorld(notchBottom).y;
  const Vector3 k = thisCam->ViewportToWorldPoint({0, 1, 0});
  platform::Rect area = viewPort ? viewPort->rect() : platform::Rect{0, 0, 1280, 800};
  Vector3 v = k;
  if (viewPort) {
    platform::Rect screen = viewPort->ScreenRect();
    v = WorldUnder({screen.x, screen.yMax()});
  }
  // How far the viewport's upper left corner lies right of and below the camera's, in world units.
  // The resting centre shifts by half of each: dx 6 gives middle.x -2.5.
  const float dx = v.x - k.x, dy = k.y - v.y;
  middle.x = 0.5f - dx * 0.5f;
  middle.y = 0.5f - dy * 0.5f;
  min = area.height * 0.0078125f;
  // The orthographic size is half the view's height, so this makes room for 60 rows plus the
  // strips hidden above and below: strips of 2 and 1 give 31.5.
  max = (dy + 60 + (nb - view.bottom)) * 0.5f;
  breakOut = BreakOut(view);
  shownWidth_ = ShownWidth(view);
  shownHeight_ = v.y - nb;
  const Vector3 e = gridTopRight;
  const float o = camOffset;
  // A limit is a world edge less the marker's distance from the view's centre: with the edge at
  // 40.5 and the marker 20 to the right, the centre may go to 20.5. The left and top limits reach
  // further by dx and dy, the strips outside the viewport.
  bounds_.right = e.x + o - (nr - view.centre.x);
  bounds_.left = o - e.x - (nl - view.centre.x) - dx;
  bounds_.bottom = o - e.y - (nb - view.centre.y);
  bounds_.top = dy + (o + e.y - (view.top - view.centre.y));
}

float Cam::ShownWidth(const View& view) const {
  if (!viewPort) return view.right - view.left;
  const platform::Rect screen = viewPort->ScreenRect();
  return WorldUnder({screen.xMax(), screen.y}).x - WorldUnder({screen.x, screen.y}).x;
}

float Cam::BreakOut(const View& view) const {
  // The size from which the world's whole width (twice 40 cells) fits in the
  // visible viewport, beside the palette or not: the viewport's share of the
  // camera's width grows with the size.
  const float shown = ShownWidth(view);
  const float size = thisCam->orthographicSize;
  // Size 10 showing 32 cells gives 25. A result of 0, when nothing can be measured, makes
  // ApplyFinalClamp centre the view horizontally.
  return shown > 0 && size > 0 ? 40 * 2 * size / shown : 0;
}

// Needs orthSize to hold the new size while the camera still has the old one. Predicted edge less
// measured edge is how far that edge would travel; if this passes a limit, the position moves back
// by the same amount. Sideways correction is tried only when no vertical one was needed and the
// size is below breakOut.
void Cam::CorrectZoomOut(Vector3& p, const View& view) {
  PredictionCam prediction(thisCam->aspect());
  const float b = prediction.GetSizeBottom(orthSize, p), t = prediction.GetSizeTop(orthSize, p);
  const float l = prediction.GetSizeLeft(orthSize, p), r = prediction.GetSizeRight(orthSize, p);
  if (bounds_.bottom > p.y + (b - view.bottom)) {
    p.y -= b - view.bottom;
  } else if (p.y + (t - view.top) > bounds_.top) {
    p.y -= t - view.top;
  } else if (orthSize < breakOut) {
    if (p.x + (l - view.left) < bounds_.left)
      p.x -= l - view.left;
    else if (p.x + (r - view.right) > bounds_.right)
      p.x -= r - view.right;
  }
  transform().set_localPosition(p);
}

bool Cam::StepZoom(ZoomStep step) {
  const float next = NextWholeZoomSize(thisCam->orthographicSize, thisCam->pixelRect().height, step, min, max);
  if (next == thisCam->orthographicSize) return false;
  // Both copies are set, or the end of ZoomByMouseAndKeys would put the old size back.
  orthSize = next;
  thisCam->orthographicSize = next;
  // The limits follow the new size in this very step, so the first frame
  // at it already shows nothing beyond the world's edges.
  DeriveLimits(Measure());
  return true;
}

void Cam::ZoomAtPointer(Vector3& p, ZoomStep step) {
  // The anchor must be read before StepZoom changes the projection. With the centre at 0, the
  // pointer over 10 and the size halved, the centre goes to 5.
  const Vector3 anchor = WorldUnder(In().mousePosition());
  const float before = thisCam->orthographicSize;
  if (!StepZoom(step)) return;
  const Vector2 centre = CentreKeepingPoint(p.xy(), anchor.xy(), before, orthSize);
  p.x = centre.x;
  p.y = centre.y;
}

void Cam::ZoomIn(Vector3& p, Vector3 toward) {
  if (!StepZoom(ZoomStep::In)) return;
  p.x = Ease(p.x, toward.x, kPointerEase);
  p.y = Ease(p.y, toward.y, kPointerEase);
  p.z = Ease(p.z, kCameraZ, kPointerEase);
}

void Cam::ZoomByTouch(Vector3& p, const View& view) {
  const platform::Input& input = In();
  if (input.touchCount() != 2) {
    touchToWorldA = {};
    touchToWorldB = {};
    return;
  }
  const platform::Touch& a = input.GetTouch(0);
  const platform::Touch& b = input.GetTouch(1);
  if (a.phase != platform::TouchPhase::Moved || b.phase != platform::TouchPhase::Moved) {
    touchToWorldA = WorldUnder(a.position);
    touchToWorldB = WorldUnder(b.position);
  } else {
    float d1 = (a.position - b.position).Magnitude();
    float d0 = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
    // The sum reduces to orthSize plus the change in finger distance times -0.1 times zoomRate:
    // fingers 40 pixels further apart lower the size by 1 at a rate of 0.25.
    orthSize = ClampTo(
        orthSize + ((orthSize + (d1 - d0) * kPinchPixelsToSize) - orthSize) * platform::Clamp(zoomRate, 0, 1), min,
        max);
    if (orthSize > thisCam->orthographicSize) {
      CorrectZoomOut(p, view);
    } else if (orthSize < thisCam->orthographicSize) {
      Vector3 mid = (touchToWorldA + touchToWorldB) * 0.5f;
      p.x = Ease(p.x, mid.x, kPointerEase);
      p.y = Ease(p.y, mid.y, kPointerEase);
      p.z = Ease(p.z, kCameraZ, kPointerEase);
    }
  }
  // Written last, because the branches above compare orthSize with the camera's old size.
  thisCam->orthographicSize = orthSize;
}

void Cam::ZoomByMouseAndKeys(Vector3& p) {
  const platform::Input& input = In();
  const float wheel = input.mouseScrollDelta().y;
  if (input.GetAxis("Scroll Zoom") == 1) {
    if (wheel == 1 && !IsPointerOverUIObject())
      ZoomAtPointer(p, ZoomStep::In);
    else if (wheel == -1 && !IsPointerOverUIObject())
      ZoomAtPointer(p, ZoomStep::Out);
  } else if (!(menu && menu->inputFocused)) {
    if (Held(&KeyBindings::zoomIn))
      ZoomIn(p, WorldUnder(input.mousePosition()));
    else if (Held(&KeyBindings::zoomOut))
      StepZoom(ZoomStep::Out);
  }
  thisCam->orthographicSize = orthSize;
}

void Cam::Pan(Vector3& p) {
  const platform::Input& input = In();
  const bool left = Held(&KeyBindings::moveLeft), right = Held(&KeyBindings::moveRight);
  const bool down = Held(&KeyBindings::moveDown), up = Held(&KeyBindings::moveUp);
  const float wheel = input.mouseScrollDelta().y;
  // One direction acts per step, left first and up last, so keys don't add up to a diagonal. A
  // step covers moveSpeed times moveRate, 1.25 cells with the defaults. A held key also blocks
  // wheel panning while a text field has the focus.
  if (left || right || down || up) {
    if (menu && menu->inputFocused) return;
    if (left)
      p.x = Ease(p.x, p.x - moveSpeed, moveRate);
    else if (right)
      p.x = Ease(p.x, p.x + moveSpeed, moveRate);
    else if (down)
      p.y = Ease(p.y, p.y - moveSpeed, moveRate);
    else
      p.y = Ease(p.y, p.y + moveSpeed, moveRate);
    return;
  }
  // Without a wheel step there is nothing to pan by, and the interface ray
  // cast is the dearest part of the whole camera step.
  if (wheel == 0) return;
  if (input.GetAxis("Scroll LR") == 1 && !IsPointerOverUIObject()) {
    p.x = Ease(p.x, p.x - wheel * moveSpeed, moveRate);
  } else if (input.GetAxis("Scroll Zoom") != 1 && !IsPointerOverUIObject()) {
    p.y = Ease(p.y, p.y + wheel * moveSpeed, moveRate);
  }
}

void Cam::Drag(Vector3& p) {
  const platform::Input& input = In();
  const bool phone = platform::Application::IsPhone();
  const bool moveMode = menu && menu->move;
  if (moveButton) {
    // Our buttons are coloured faces rather than white pictures, so "white"
    // is the face's own colour and the pressed colour tints it.
    if (auto* face = moveButton->target()) {
      // The face's colour is remembered once, since tinting the current colour would tint it again
      // every frame.
      if (!moveFace_) moveFace_ = face->color;
      face->color = moveMode ? *moveFace_ * moveButton->colors.pressedColor : *moveFace_;
    }
  }
  const bool pressed = moveMode ? (input.GetMouseButtonDown(0) || (phone && input.PrimaryDown()))
                                : input.GetKeyDown(KeyCode::Space);
  const bool held = moveMode ? (input.GetMouseButton(0) || (phone && input.PrimaryHeld())) : input.GetKey(KeyCode::Space);
  const Vector2 pointer = phone && input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  if (pressed) startClick = WorldUnder(pointer);
  if (held && (input.touchCount() == 1 || !phone)) {
    // The grabbed world point is pulled back under the pointer: grabbed at x 10 and now over 12,
    // the position moves by -2.
    Vector3 now = WorldUnder(pointer);
    p.x += startClick.x - now.x;
    p.y += startClick.y - now.y;
  }
}

void Cam::TakeJumpKeys() {
  if (menu && menu->inputFocused) return;
  if (Pressed(&KeyBindings::fitWorld))
    ShowWholeWorld();
  else if (Pressed(&KeyBindings::actualSize))
    ShowActualSize();
}

void Cam::JumpToLevel() {
  const Jump jump = std::exchange(jump_, Jump::None);
  const float whole = SizeShowingWhole(thisCam->orthographicSize, shownWidth_, shownHeight_, 2 * gridTopRight.x,
                                       2 * gridTopRight.y);
  // A viewport 960 pixels high shows 30 rows at 32 pixels a cell, so size 15.
  const float size =
      jump == Jump::WholeWorld ? whole : std::min(SizeAtPixelsPerCell(thisCam->pixelRect().height), whole);
  if (size <= 0) return;
  orthSize = size;
  thisCam->orthographicSize = size;
  // The limits follow the new size in this very step, so the first frame
  // at it already shows nothing beyond the world's edges.
  DeriveLimits(Measure());
}

void Cam::ShowZoomLevel() {
  if (!zoomLabel) return;
  std::string text = ZoomLabel(thisCam->orthographicSize, thisCam->pixelRect().height);
  if (zoomLabel->text != text) zoomLabel->text = std::move(text);
}

// Crossed limits of 3 at the bottom and -1 at the top give y 1. From breakOut on, x ignores pan
// and drag and stays at middle.x.
void Cam::ApplyFinalClamp(Vector3 p) {
  // A view taller than the world centres it between the limits, which
  // have crossed.
  float y = bounds_.bottom > bounds_.top ? (bounds_.bottom + bounds_.top) / 2 : ClampTo(p.y, bounds_.bottom, bounds_.top);
  float x = thisCam->orthographicSize < breakOut ? ClampTo(p.x, bounds_.left, bounds_.right) : middle.x;
  transform().set_localPosition({x, y, p.z});
}

void Cam::Update() {
  if (!thisCam) return;
  FitSafeArea();
  const View view = Measure();
  DeriveLimits(view);
  Vector3 p = transform().localPosition();
  if (platform::Application::IsPhone())
    ZoomByTouch(p, view);
  else
    ZoomByMouseAndKeys(p);
  TakeJumpKeys();
  if (jump_ != Jump::None) JumpToLevel();
  Pan(p);
  if (background) background->set_localScale({thisCam->orthographicSize / 10, thisCam->orthographicSize / 10, 1});
  Drag(p);
  // A requested centre overrides this step's pan and drag, but still goes through the clamp.
  if (centreOn_) {
    p.x = centreOn_->x;
    p.y = centreOn_->y;
    centreOn_.reset();
  }
  ApplyFinalClamp(p);
  ShowZoomLevel();
}

}  // namespace tools
