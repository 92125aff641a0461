#include "outfit/character_view.h"

#include <algorithm>
#include <cmath>

#include "outfit/body_layout.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace outfit {

namespace {
constexpr float kPixelsPerUnit = 32;

// The body's middle across the frame: what looks centred (the frame holds
// a hand-held item to the body's right).
float BodyMiddle() {
  const auto body = AnchorNamed("Body");
  return body ? body->x + body->width / 2.f : kFrameWidth / 2.f;
}
}  // namespace

void CharacterView::Update() {
  const platform::Screen& screen = platform::Engine::Current().screen;
  const float panel = sidePanel ? sidePanel->ScreenRect().width : 0;
  if (!camera || !character || (screen.width == width_ && screen.height == height_ && panel == panelWidth_)) return;
  width_ = screen.width;
  height_ = screen.height;
  panelWidth_ = panel;
  camera->orthographicSize = height_ / (2 * kPixelsPerUnit);
  scale_ = FittingScale();
  // Whole screen pixels for the frame's corner, the body's middle at world
  // x 0 and the frame's middle at the middle of the screen's height.
  const float left = std::round(-BodyMiddle() * scale_) / kPixelsPerUnit;
  const float top = std::round(height_ / 2.f + kFrameHeight * scale_ / 2.f) - height_ / 2.f;
  const float camY = camera->transform().position().y;
  character->set_position({left, camY + top / kPixelsPerUnit, 0});
  character->set_localScale({float(scale_), float(scale_), 1});
  if (freeArea && sidePanel) freeArea->set_offsetMax({-sidePanel->sizeDelta.x, freeArea->offsetMax().y});
  if (paddingObj) paddingObj->set_position({(width_ + panel) / (2 * kPixelsPerUnit), 0, 0});
  if (pictureCamera) {
    const float middleY = camY + (top - kFrameHeight * scale_ / 2.f) / kPixelsPerUnit;
    pictureCamera->transform().set_position({left + BodyMiddle() * scale_ / kPixelsPerUnit, middleY, -10});
    pictureCamera->orthographicSize = kFrameHeight * scale_ / (2 * kPixelsPerUnit) * pictureMargin;
  }
}

int CharacterView::FittingScale() const {
  // The character stands in the middle of the screen's height, so the
  // deeper band sets the room on both sides.
  float margin = 0;
  for (const platform::RectTransform* band : keepClear) {
    if (!band || !band->gameObject().activeInHierarchy()) continue;
    const platform::Rect rect = band->ScreenRect();
    margin = std::max(margin, rect.center().y > height_ / 2.f ? height_ - rect.y : rect.yMax());
  }
  const float room = std::min(height_ * heightShare, height_ - 2 * margin);
  return std::max(1, int(room / kFrameHeight));
}

}  // namespace outfit
