/*
 * Stateless screen placement arithmetic, rounded to hundredths where a camera position results.
 */
#include "shell/layout_rules.h"

#include <cmath>

namespace shell {

float SidePanelWidth(int screenWidth, int screenHeight, bool phone) {
  if (phone) return 450;
  return screenWidth > 1024 || screenHeight > 768 ? 500 : 400;
}

float RoundToCents(float value) { return float(std::nearbyint(double(value) * 100) / 100); }

float CameraXForPadding(float centre, float rightEdge, float padding, bool phone, bool notch) {
  // Centre 0, edge 8.5, padding 10 on a notched phone: 9.4 - 8.5 gives 0.9.
  if (phone) padding = padding - 0.9f + (notch ? 0.3f : 0.f);
  return RoundToCents(centre + (padding - rightEdge));
}

}  // namespace shell
