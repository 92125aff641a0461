#include "outfit/character_view.h"

#include <algorithm>
#include <cmath>

#include "outfit/body_layout.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace outfit {

namespace {
constexpr float kPixelsPerUnit = 32;
}

void CharacterView::Update() {
  const platform::Screen& screen = platform::Engine::Current().screen;
  if (!camera || (screen.width == width_ && screen.height == height_)) return;
  width_ = screen.width;
  height_ = screen.height;
  camera->orthographicSize = height_ / (2 * kPixelsPerUnit);
  scale_ = std::max(1, int(height_ * heightShare / kFrameHeight));
  // Whole screen pixels for the frame's corner, measured from the middle of
  // the screen where the camera looks.
  const float left = std::round(width_ * centerX - kFrameWidth * scale_ / 2.f) - width_ / 2.f;
  const float top = std::round(height_ / 2.f + kFrameHeight * scale_ / 2.f) - height_ / 2.f;
  auto& t = transform();
  const platform::Vector3 camPos = camera->transform().position();
  t.set_position({camPos.x + left / kPixelsPerUnit, camPos.y + top / kPixelsPerUnit, 0});
  t.set_localScale({float(scale_), float(scale_), 1});
}

}  // namespace outfit
