/*
 * Turns the safe rectangle from pixels into anchors that are fractions of the screen.
 */
#include "platform/ui/safe_area_fitter.h"

#include "platform/core/engine.h"
#include "platform/services/safe_area.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void SafeAreaFitter::ApplyLayout() {
  RectTransform* rect = rectTransform();
  const Screen& screen = Engine::Current().screen;
  if (!rect || screen.width <= 0 || screen.height <= 0) return;
  const Rect safe = SafeArea::Get();
  const float w = float(screen.width), h = float(screen.height);
  // On a screen 2000 high with a safe area from 100 to 1900, the vertical anchors become 0.05 and
  // 0.95. The check above keeps the divisors positive.
  rect->SetAnchors({safe.x / w, safe.y / h}, {safe.xMax() / w, safe.yMax() / h});
  rect->anchoredPosition = {};
  rect->sizeDelta = {};
}

}  // namespace platform
