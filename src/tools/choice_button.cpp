/*
 * Turns a plain text button into a picture button and derives its state colours by scaling one
 * base colour. The face is made white so that the state colours show unmixed.
 */
#include "tools/choice_button.h"

#include "platform/core/game_object.h"

namespace tools {
namespace {

// Channels stop at 1 and alpha is kept: 0.9 scaled by 1.3 gives 1, not 1.17.
platform::Color Scaled(platform::Color c, float factor) {
  const auto channel = [factor](float v) { return v * factor > 1 ? 1 : v * factor; };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

platform::Button* MakeChoiceButton(platform::UiFactory& ui, const char* name, platform::Transform& parent,
                                   platform::Color chosen, float iconMargin) {
  auto* button = ui.CreateButton(name, &parent, "");
  if (auto* label = button->transform().Find("Text")) platform::Destroy(&label->gameObject());
  const platform::Color base = ui.style().buttonColor;
  button->gameObject().GetComponent<platform::Image>()->color = platform::Color::White();
  button->colors.normalColor = base;
  button->colors.highlightedColor = Scaled(base, 1.3f);
  button->colors.pressedColor = Scaled(base, 0.8f);
  button->colors.selectedColor = base;
  button->colors.disabledColor = chosen;
  auto* icon = ui.CreateImage("Icon", &button->transform(), nullptr);
  icon->preserveAspect = true;
  // The picture lets the pointer through to the button's face beneath it.
  icon->raycastTarget = false;
  // The margin loses its fraction: 4.7 becomes 4.
  const int margin = int(iconMargin);
  platform::UiFactory::Stretch(*icon->gameObject().GetComponent<platform::RectTransform>(),
                               {margin, margin, margin, margin});
  return button;
}

platform::ColorBlock ChosenLook(const platform::ColorBlock& colors, platform::Color chosen) {
  // Starting from a copy keeps the disabled colour and whatever else is not set below.
  platform::ColorBlock look = colors;
  look.normalColor = chosen;
  look.selectedColor = chosen;
  look.highlightedColor = Scaled(chosen, 1.15f);
  look.pressedColor = Scaled(chosen, 0.8f);
  return look;
}

}  // namespace tools
