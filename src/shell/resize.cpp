/*
 * Fits the menu to the screen: Start applies fixed scales and, on phones, one-time sizes for the
 * switch grid and the slots beneath it, while Update recomputes the camera's position and the side
 * panel's width every frame, so a changed window size is picked up without an event.
 */
#include "shell/resize.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/services/safe_area.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "shell/layout_rules.h"

namespace shell {

void ScaleForPhone(platform::CanvasScaler& scaler) {
  scaler.uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {800, 480};
  scaler.matchWidthOrHeight = 1;
}

// The switch grid's three rows of cells a finger can press, its gaps and
// padding: the slots below it start where it ends.
float Resize::PhoneSwitchHeight() const {
  if (!wSwitch) return 0;
  // Three cells have two gaps between them: with, say, a cell of 60, spacing 5 and padding 10 at
  // each end this gives 180 + 10 + 20 = 210.
  return 3 * kPhoneSwitchCell + 2 * wSwitch->spacing.y + float(wSwitch->padding.top + wSwitch->padding.bottom);
}

void Resize::Start() {
  if (platform::Camera* camera = platform::Camera::main())
    camera->transform().set_localScale({0.4f, 0.4f, 1});
  if (!platform::Application::IsPhone()) return;
  if (canvas) ScaleForPhone(*canvas);
  if (wSwitch) {
    wSwitch->cellSize = {kPhoneSwitchCell, kPhoneSwitchCell};
    auto* rect = wSwitch->gameObject().GetComponent<platform::RectTransform>();
    if (rect) rect->sizeDelta = {rect->sizeDelta.x, PhoneSwitchHeight()};
  }
  if (slots) {
    // With vertically stretched anchors and a centred pivot, a grid height of 210 gives -210 here
    // and an offset of -105: the top edge drops by 210 and the bottom stays.
    slots->sizeDelta = {slots->sizeDelta.x, -PhoneSwitchHeight()};
    slots->anchoredPosition = {0, -PhoneSwitchHeight() / 2};
  }
  if (renderCam) renderCam->set_localScale({0.6f, 0.6f, 1});
}

void Resize::Update() {
  platform::Camera* camera = platform::Camera::main();
  const platform::Screen& screen = platform::Engine::Current().screen;
  const bool phone = platform::Application::IsPhone();
  if (camera && paddingObj) {
    const float centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0}).x;
    const float rightEdge = camera->ViewportToWorldPoint({1, 0.5f, 0}).x;
    // A safe area whose width differs from the screen's is taken as a notch.
    const bool notch = platform::SafeArea::Get().width != float(screen.width);
    const float x = CameraXForPadding(centre, rightEdge, paddingObj->position().x, phone, notch);
    const platform::Vector3 at = camera->transform().position();
    // Written only on a difference; y is kept and z held at -10.
    if (at.x != x || at.z != -10) camera->transform().set_position({x, at.y, -10});
  }
  if (sidePanel) sidePanel->sizeDelta = {SidePanelWidth(screen.width, screen.height, phone), sidePanel->sizeDelta.y};
}

}  // namespace shell
