/*
 * Builds the app's one style and the one widget factory that carries it, each as a function-local
 * static made on first use. Ui() asks AppUiStyle() for the style, so the style exists before the
 * factory does, whichever of the two is called first.
 */
#include "scenes/app_style.h"

namespace scenes {
namespace {

using platform::Color;

// State tints only darken, so a face rests a little below its full colour
// and lights up to it under the pointer.
platform::ColorBlock StatesResting(Color normal) {
  platform::ColorBlock states;
  states.normalColor = normal;
  // White is the full colour: a button face of 64, 76, 104 rests at about 55, 65, 89 under a tint
  // of 0.86 and reaches its own values here.
  states.highlightedColor = Color::White();
  states.pressedColor = Color{0.62f, 0.62f, 0.62f, 1};
  states.selectedColor = normal;
  states.disabledColor = Color{0.5f, 0.5f, 0.55f, 0.65f};
  return states;
}

platform::UiStyle MakeAppStyle() {
  platform::UiStyle s;
  s.smallFontSize = 18;
  s.fontSize = 20;
  s.titleFontSize = 30;
  s.displayFontSize = 64;
  s.buttonFontStyle = platform::FontStyle::Bold;
  s.textColor = Color::Rgb(236, 239, 244);
  s.buttonTextColor = s.textColor;
  s.mutedTextColor = Color::Rgb(160, 170, 190);
  s.placeholderColor = s.mutedTextColor;
  s.textOnAccentColor = Color::Rgb(30, 24, 16);
  s.buttonColor = Color::Rgb(64, 76, 104);
  s.buttonColors = StatesResting({0.86f, 0.86f, 0.86f, 1});
  s.flatButtonColors = StatesResting({0.78f, 0.78f, 0.8f, 1});
  s.accentColor = Color::Rgb(232, 160, 64);
  s.dangerColor = Color::Rgb(196, 72, 64);
  s.backgroundColor = Color::Rgb(24, 28, 38);
  s.sidebarColor = Color::Rgb(32, 38, 52);
  s.surfaceColor = Color::Rgb(40, 47, 64);
  s.dimColor = Color::Rgb(8, 10, 16, 190);
  s.panelColor = Color::Rgb(52, 61, 82);
  s.fieldColor = Color::Rgb(22, 26, 36);
  // Copies the value fieldColor has now, so a shared colour must be set above the roles that take
  // it.
  s.trackColor = s.fieldColor;
  s.handleColor = s.textColor;
  s.fillColor = s.accentColor;
  s.checkColor = s.accentColor;
  s.listColor = s.panelColor;
  s.itemHighlightColor = s.buttonColor;
  return s;
}

}  // namespace

const platform::UiStyle& AppUiStyle() {
  static const platform::UiStyle style = MakeAppStyle();
  return style;
}

const platform::UiFactory& Ui() {
  static const platform::UiFactory factory{AppUiStyle()};
  return factory;
}

}  // namespace scenes
