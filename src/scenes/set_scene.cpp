// The outfit designer's scene. Until the designer itself is built it offers
// what it has: a heading, a note, and the way back to the menu.
#include "platform/ui/button.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "scenes/app_style.h"

namespace scenes {

using platform::UiFactory;

void BuildSetScene(platform::Scene&) {
  const platform::UiStyle& theme = Ui().style();
  Ui().CreateEventSystem();
  auto* canvas = Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f);
  Ui().CreatePanel("background", &canvas->transform(), theme.backgroundColor);
  auto* heading = Ui().CreateText("heading", &canvas->transform(), "Outfit Designer", theme.displayFontSize - 16,
                                  theme.accentColor, platform::TextAnchor::MiddleCenter);
  UiFactory::Place(*heading->rectTransform(), {0.5f, 0.5f}, {0, 80}, {900, 80}, {0.5f, 0.5f});
  auto* note = Ui().CreateText("note", &canvas->transform(), "The wearables catalogue comes with a later release.",
                               theme.fontSize, theme.mutedTextColor, platform::TextAnchor::MiddleCenter);
  UiFactory::Place(*note->rectTransform(), {0.5f, 0.5f}, {0, 10}, {900, 40}, {0.5f, 0.5f});
  auto* back = Ui().CreateButton("backBtn", &canvas->transform(), "Back to Menu", platform::ButtonKind::Accent);
  UiFactory::Place(*back->rectTransform(), {0.5f, 0.5f}, {0, -70}, {240, 52}, {0.5f, 0.5f});
  back->onClick.AddListener([] { platform::Engine::Current().scenes.LoadScene(kMenuScene); });
}

}  // namespace scenes
