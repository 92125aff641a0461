#pragma once
// An interface label: UTF-8 text in DejaVu Sans at fontSize canvas units,
// placed in its rectangle by alignment, wrapped at the rectangle's width
// unless horizontalOverflow is set. With best fit, the largest size from
// resizeTextMinSize to resizeTextMaxSize that fits the rectangle with no
// word broken between lines is used.
// Glyphs are drawn at the pixel size the canvas scale gives, so text stays
// sharp when the window grows.
#include <string>
#include <vector>

#include "platform/render/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/render/text_layout.h"

namespace platform {

// A text laid out in a screen rectangle: its font, its lines and where each
// line's pen starts on its baseline (whole pixels).
struct TextPlacement {
  Font* font = nullptr;
  int lineHeight = 0;
  std::vector<TextLine> lines;
  std::vector<Vector2> lineOrigins;
};

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool horizontalOverflow = false;  // true: no wrapping
  float lineSpacing = 1;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // Size of the text in canvas units: the widest line unwrapped, and the
  // height of the lines wrapped at the element's current width.
  float preferredWidth();
  float preferredHeight();
  // The widest line unwrapped, in canvas units, as drawn at `scale` pixels
  // per canvas unit: hinted glyphs do not grow exactly with the size, so a
  // box sized by preferredWidth may be a few pixels short on screen.
  float DrawnWidth(float scale);
  // The size in canvas units that best fit picks for the current rectangle
  // (fontSize without best fit). The fit is measured with the glyphs of the
  // pixel size the text was last drawn at, since hinted glyphs do not grow
  // exactly with the size.
  int EffectiveFontSize();

  // Lays out `shown` (the label's text, or another one in its style, as an
  // input field's caret needs) in a screen rectangle drawn at `scale` pixels
  // per canvas unit. False when no font is available.
  bool Place(std::string_view shown, Rect screen, float scale, TextPlacement& out);

  void Draw(Rasterizer& raster, const UiNode& node) override;

 private:
  struct FitCache {
    std::string text;
    float width = -1, height = -1;
    int minSize = 0, maxSize = 0, result = 0;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 0;
    bool overflow = false;
    float scale = 0;
  };
  Vector2 CurrentSize() const;
  bool Fits(int size, Vector2 area);
  int BlockHeight(Font& font, int lineCount) const;

  float drawScale_ = 1;  // pixels per canvas unit when last placed
  TextPlacement placement_;
  std::vector<TextLine> scratch_;
  FitCache fit_;
};

}  // namespace platform
