#pragma once
// The look shared by every screen built with UiFactory: text sizes and
// colours, control colours by state, panel colours and a few sizes.
#include "platform/ui/color_block.h"
#include "platform/render/font_library.h"
#include "platform/base/math.h"

namespace platform {

struct UiStyle {
  int fontSize = 24;
  int smallFontSize = 18;
  int titleFontSize = 40;
  FontStyle buttonFontStyle = FontStyle::Normal;

  Color textColor = Color::Rgb(50, 50, 50);
  Color buttonTextColor = Color::Rgb(50, 50, 50);
  Color placeholderColor = Color::Rgb(50, 50, 50, 128);

  Color buttonColor = Color::White();
  ColorBlock buttonColors;  // tints by state, over buttonColor
  Color panelColor = Color::Rgb(255, 255, 255, 100);
  Color fieldColor = Color::White();
  Color trackColor = Color::Rgb(200, 200, 200);
  Color handleColor = Color::White();
  Color fillColor = Color::Rgb(80, 160, 80);
  Color checkColor = Color::Rgb(50, 50, 50);
  Color listColor = Color::White();
  Color itemHighlightColor = Color::Rgb(220, 220, 220);

  float controlHeight = 40;
  float controlWidth = 200;
  float scrollbarWidth = 20;
  float scrollSensitivity = 30;
  float listHeight = 200;
  int textPadding = 10;
};

}  // namespace platform
