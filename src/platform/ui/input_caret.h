#pragma once
// Draws the caret of the input field above its label, on the label's object
// so it is drawn right after the text. Added by the field when it first
// takes the focus.
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace platform {

class InputCaret final : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  void Draw(Rasterizer& raster, const UiNode& node) override;

 private:
  TextPlacement placement_;
};

}  // namespace platform
