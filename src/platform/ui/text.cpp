/*
 * Measures, fits and draws a label, with TextLayout breaking the lines and FontLibrary supplying a
 * font for each pixel size. Draw calls Place, which picks the size through EffectiveFontSize and
 * gives each line an origin; the preferred sizes take the same route without drawing. The scale of
 * the last placement is kept in drawScale_ and steers later best-fit searches. The measuring
 * methods share scratch_, so each one settles its font size before breaking its own lines.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"
#include "platform/base/utf8.h"

namespace platform {

Vector2 Text::CurrentSize() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect r = rt->rect();
  return {r.width, r.height};
}

// The first line takes ascent minus descent and each further one a rounded line step: ascent 12,
// descent -3 and step 16 give 15 + 2 * 16 = 47 for three lines. No lines count as one.
int Text::BlockHeight(Font& font, int lineCount) const {
  const int lineHeight = static_cast<int>(std::lround(font.lineSkip() * lineSpacing));
  return font.ascent() - font.descent() + std::max(0, lineCount - 1) * lineHeight;
}

float Text::preferredWidth() {
  Font* font = FontLibrary::Get(fontStyle, EffectiveFontSize());
  if (!font) return 0;
  TextLayout::BreakLines(*font, text, 0, scratch_);
  return float(TextLayout::WidestLine(scratch_));
}

float Text::DrawnWidth(float scale) {
  if (scale <= 0) return preferredWidth();
  Font* font = FontLibrary::Get(fontStyle, std::max(1, static_cast<int>(std::lround(EffectiveFontSize() * scale))));
  if (!font) return 0;
  TextLayout::BreakLines(*font, text, 0, scratch_);
  return float(TextLayout::WidestLine(scratch_)) / scale;
}

float Text::preferredHeight() {
  Font* font = FontLibrary::Get(fontStyle, EffectiveFontSize());
  if (!font) return 0;
  const int wrap = horizontalOverflow ? 0 : static_cast<int>(std::floor(CurrentSize().x));
  TextLayout::BreakLines(*font, text, wrap, scratch_);
  return float(BlockHeight(*font, static_cast<int>(scratch_.size())));
}

// Compares in pixels at drawScale_, so `area` is scaled up along with the font size.
bool Text::Fits(int size, Vector2 area) {
  Font* font = FontLibrary::Get(fontStyle, std::max(1, static_cast<int>(std::lround(size * drawScale_))));
  if (!font) return false;
  const Vector2 pixels{area.x * drawScale_, area.y * drawScale_};
  const int wrap = horizontalOverflow ? 0 : static_cast<int>(std::floor(pixels.x));
  TextLayout::BreakLines(*font, text, wrap, scratch_);
  return TextLayout::WidestLine(scratch_) <= pixels.x && BlockHeight(*font, int(scratch_.size())) <= pixels.y &&
         !TextLayout::BreaksAWord(scratch_);
}

int Text::EffectiveFontSize() {
  if (!resizeTextForBestFit) return fontSize;
  const Vector2 area = CurrentSize();
  const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
  const int hi = std::max(lo, resizeTextMaxSize);
  // Whatever the fit depends on must be part of this comparison, or a stale size would be
  // returned.
  const bool same = fit_.text == text && fit_.width == area.x && fit_.height == area.y && fit_.minSize == lo &&
                    fit_.maxSize == hi && fit_.style == fontStyle && fit_.lineSpacing == lineSpacing &&
                    fit_.overflow == horizontalOverflow && fit_.scale == drawScale_;
  if (same) return fit_.result;
  // Larger sizes never fit where a smaller one does not, so search by halves.
  int best = lo, low = lo + 1, high = hi;
  // best starts at lo, untested, so lo is the answer even when nothing fits. With 10 to 40 and 17
  // the largest that fits, mid goes 25, 17, 21, 19, 18 and best stays 17.
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    if (Fits(mid, area)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  fit_ = {text, area.x, area.y, lo, hi, best, fontStyle, lineSpacing, horizontalOverflow, drawScale_};
  return best;
}

bool Text::Place(std::string_view shown, Rect screen, float scale, TextPlacement& out) {
  // Set before the size is picked, so that best fit measures at this scale. The size comes from
  // the label's own text, even when `shown` is another one.
  if (scale > 0) drawScale_ = scale;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(EffectiveFontSize() * scale)));
  out.font = FontLibrary::Get(fontStyle, pixelSize);
  out.lines.clear();
  out.lineOrigins.clear();
  if (!out.font) return false;
  Font& font = *out.font;
  const int wrap = horizontalOverflow ? 0 : static_cast<int>(std::floor(screen.width));
  TextLayout::BreakLines(font, shown, wrap, out.lines);
  out.lineHeight = static_cast<int>(std::lround(font.lineSkip() * lineSpacing));
  const int block = BlockHeight(font, static_cast<int>(out.lines.size()));
  const float vertical = VerticalFraction(alignment);
  // y grows upwards. For a rectangle at y 100, 60 high, a block of 20 in the middle has its top at
  // 100 + 20 + 40 * 0.5 = 140.
  const float top = screen.y + block + (screen.height - block) * vertical;
  const float firstBaseline = std::round(top - font.ascent());
  const float horizontal = HorizontalFraction(alignment);
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    const float left = std::round(screen.x + (screen.width - out.lines[i].width) * horizontal);
    out.lineOrigins.push_back({left, firstBaseline - float(i) * out.lineHeight});
  }
  return true;
}

void Text::Draw(Rasterizer& raster, const UiNode& node) {
  if (text.empty()) return;
  if (!Place(text, node.screenRect, std::fabs(node.space.scale.y), placement_)) return;
  Font& font = *placement_.font;
  const Color c = drawColor();
  for (std::size_t n = 0; n < placement_.lines.size(); ++n) {
    const TextLine& line = placement_.lines[n];
    int pen = static_cast<int>(placement_.lineOrigins[n].x);
    const int baseline = static_cast<int>(placement_.lineOrigins[n].y);
    char32_t previous = 0;
    for (std::size_t i = line.begin; i < line.end;) {
      // Next moves i past the character it reads, which is why the loop has no step of its own.
      const char32_t cp = Utf8::Next(text, i);
      if (previous) pen += font.Kerning(previous, cp);
      const Glyph& g = font.GetGlyph(cp);
      if (!g.mask.empty()) raster.DrawMask(g.mask.data(), g.width, g.height, pen + g.left, baseline + g.bottom, c);
      pen += g.advance;
      previous = cp;
    }
  }
}

}  // namespace platform
