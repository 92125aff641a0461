#pragma once
// Draws the caret of the input field, and a tint over its selected text,
// above its label, on the label's object so it is drawn right after the
// text. Added by the field when it first takes the focus.
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace platform {

class InputField;

class InputCaret final : public Graphic {
 public:
  InputCaret() { raycastTarget = false; }
  void Draw(Rasterizer& raster, const UiNode& node) override;

 private:
  // The placed line that holds a byte offset of the text, and the pen's x
  // there, in screen pixels.
  std::size_t LineOf(std::size_t offset) const;
  float XOf(std::size_t line, std::size_t offset) const;
  void DrawSelection(Rasterizer& raster, const InputField& field);

  TextPlacement placement_;
};

}  // namespace platform
