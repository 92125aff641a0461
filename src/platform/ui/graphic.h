#pragma once
// Base of what an interface object shows: a colour, whether the pointer's
// ray cast stops at it, and the tint of the selectable that uses it for its
// states (normal, hover, pressed ...), kept apart from its own colour.
#include "platform/base/math.h"
#include "platform/render/rasterizer.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

struct UiNode;

class Graphic : public UiBehaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color stateTint() const { return stateTint_; }
  Color drawColor() const { return color * stateTint_; }

  // Draws onto the rasterizer, whose clip is already set, at the object's
  // place on screen.
  virtual void Draw(Rasterizer& raster, const UiNode& node) = 0;

 private:
  Color stateTint_ = Color::White();
};

}  // namespace platform
