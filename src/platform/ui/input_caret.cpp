/*
 * Finds the caret's place by laying out the field's text again with the label's own settings, then
 * measuring the part of the line before the caret. It draws nothing unless both a field and a
 * label are found.
 */
#include "platform/ui/input_caret.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/input_field.h"
#include "platform/ui/ui_tree.h"

namespace platform {

void InputCaret::Draw(Rasterizer& raster, const UiNode& node) {
  auto* field = gameObject().GetComponentInParent<InputField>();
  auto* label = gameObject().GetComponent<Text>();
  if (!field || !label || !field->caretVisible()) return;
  const std::string& text = field->text();
  if (!label->Place(text, node.screenRect, std::fabs(node.space.scale.y), placement_)) return;
  if (placement_.lines.empty()) return;
  Font& font = *placement_.font;
  // The caret stands on the last line that starts at or before it.
  const std::size_t caret = field->caretPosition();
  // With lines beginning at bytes 0, 6 and 12, a caret at 8 selects the second.
  std::size_t line = 0;
  while (line + 1 < placement_.lines.size() && placement_.lines[line + 1].begin <= caret) ++line;
  const TextLine& l = placement_.lines[line];
  // Keeps the measured piece within the line even when the caret lies past its end.
  const std::size_t end = std::min(std::max(caret, l.begin), l.end);
  Vector2 origin = placement_.lineOrigins[line];
  origin.x += float(font.MeasureWidth(std::string_view(text).substr(l.begin, end - l.begin)));
  // The thickness follows the interface scale but never drops below one pixel.
  const float width = std::fmax(1.f, std::round(std::fabs(node.space.scale.x)));
  raster.FillRect({origin.x, origin.y + float(font.descent()), width, float(font.ascent() - font.descent())},
                  field->caretColor);
}

}  // namespace platform
