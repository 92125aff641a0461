#pragma once
// The look shared by every screen built with UiFactory: text sizes and
// colours, control colours by state, the colours of surfaces and of the
// kinds of button, and a few sizes.
#include "platform/ui/color_block.h"
#include "platform/render/font_library.h"
#include "platform/base/math.h"

namespace platform {

// What a button is for, which decides its face: an ordinary action, the
// screen's main action, a destructive one, or a quiet one on a panel.
enum class ButtonKind { Normal, Accent, Danger, Flat };

struct UiStyle {
  int fontSize = 24;
  int smallFontSize = 18;
  int titleFontSize = 40;
  int displayFontSize = 64;
  FontStyle buttonFontStyle = FontStyle::Normal;

  Color textColor = Color::Rgb(50, 50, 50);
  Color buttonTextColor = Color::Rgb(50, 50, 50);
  Color placeholderColor = Color::Rgb(50, 50, 50, 128);

  Color mutedTextColor = Color::Rgb(50, 50, 50, 160);
  Color textOnAccentColor = Color::Rgb(50, 50, 50);

  Color buttonColor = Color::White();
  ColorBlock buttonColors;      // tints by state, over buttonColor
  ColorBlock flatButtonColors;  // the same for flat buttons
  Color accentColor = Color::Rgb(80, 160, 80);
  Color dangerColor = Color::Rgb(200, 60, 60);

  Color backgroundColor = Color::Rgb(230, 230, 230);
  Color sidebarColor = Color::Rgb(215, 215, 215);
  Color surfaceColor = Color::Rgb(240, 240, 240);
  Color dimColor = Color::Rgb(0, 0, 0, 160);  // over what a pop-up covers
  Color panelColor = Color::Rgb(255, 255, 255, 100);
  Color fieldColor = Color::White();
  Color trackColor = Color::Rgb(200, 200, 200);
  Color handleColor = Color::White();
  Color fillColor = Color::Rgb(80, 160, 80);
  Color checkColor = Color::Rgb(50, 50, 50);
  Color listColor = Color::White();
  Color itemHighlightColor = Color::Rgb(220, 220, 220);

  float controlHeight = 40;
  // The least a control pressed by a finger spans either way, in canvas
  // units: 0 where a mouse points, more on a phone's screen.
  float leastTouchSize = 0;
  float TouchSize(float designed) const { return designed > leastTouchSize ? designed : leastTouchSize; }
  float controlWidth = 200;
  float scrollbarWidth = 20;
  float scrollSensitivity = 30;
  float listHeight = 200;
  int textPadding = 10;
};

}  // namespace platform
