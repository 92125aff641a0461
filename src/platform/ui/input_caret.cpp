/*
 * Paints an input field's selection and caret over its label while the field is focused. Draw has
 * the label place the text first and keeps the result in placement_, which the line and position
 * helpers then read, so they are valid only after that step. The selection is painted before the
 * caret, which therefore stays visible on top.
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
  if (!field || !label || !field->isFocused()) return;
  const bool caret = field->caretVisible();
  if (!caret && !field->hasSelection()) return;
  const std::string& text = field->text();
  if (!label->Place(text, node.screenRect, std::fabs(node.space.scale.y), placement_)) return;
  if (placement_.lines.empty()) return;
  if (field->hasSelection()) DrawSelection(raster, *field);
  if (!caret) return;
  Font& font = *placement_.font;
  // The caret stands on the last line that starts at or before it.
  const std::size_t at = field->caretPosition();
  const std::size_t line = LineOf(at);
  const Vector2 origin{XOf(line, at), placement_.lineOrigins[line].y};
  // The caret follows the horizontal scale but never falls below one pixel: a scale of 0.4 rounds
  // to 0 and is raised to 1.
  const float width = std::fmax(1.f, std::round(std::fabs(node.space.scale.x)));
  raster.FillRect({origin.x, origin.y + float(font.descent()), width, float(font.ascent() - font.descent())},
                  field->caretColor);
}

std::size_t InputCaret::LineOf(std::size_t offset) const {
  std::size_t line = 0;
  while (line + 1 < placement_.lines.size() && placement_.lines[line + 1].begin <= offset) ++line;
  return line;
}

float InputCaret::XOf(std::size_t line, std::size_t offset) const {
  auto* field = gameObject().GetComponentInParent<InputField>();
  const TextLine& l = placement_.lines[line];
  // An offset outside the line is clamped to its nearer end, which DrawSelection uses to cover
  // whole lines.
  const std::size_t end = std::min(std::max(offset, l.begin), l.end);
  return placement_.lineOrigins[line].x +
         float(placement_.font->MeasureWidth(std::string_view(field->text()).substr(l.begin, end - l.begin)));
}

void InputCaret::DrawSelection(Rasterizer& raster, const InputField& field) {
  const Font& font = *placement_.font;
  const std::size_t start = field.selectionStart(), end = field.selectionEnd();
  for (std::size_t line = LineOf(start); line <= LineOf(end); ++line) {
    const float from = XOf(line, start), to = XOf(line, end);
    const float baseline = placement_.lineOrigins[line].y;
    if (to > from)
      raster.FillRect({from, baseline + float(font.descent()), to - from, float(font.ascent() - font.descent())},
                      field.selectionColor);
  }
}

}  // namespace platform
