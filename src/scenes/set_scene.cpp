// The outfit designer's scene. Until the designer itself is built it offers
// what it has: a heading, a note, and the way back to the menu.
#include "platform/ui/button.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "scenes/ui_kit.h"

namespace scenes {

void BuildSetScene(platform::Scene&) {
  const Theme& theme = AppTheme();
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  MakePanel("background", canvas->transform(), theme.background);
  auto* heading = MakeText("heading", canvas->transform(), "Outfit Designer", theme.titleSize - 16,
                           platform::TextAnchor::MiddleCenter, theme.accent);
  PlaceFixed(*heading->rectTransform(), {0.5f, 0.5f}, {0, 80}, {900, 80});
  auto* note = MakeText("note", canvas->transform(), "The wearables catalogue comes with a later release.",
                        theme.labelSize, platform::TextAnchor::MiddleCenter, theme.textMuted);
  PlaceFixed(*note->rectTransform(), {0.5f, 0.5f}, {0, 10}, {900, 40});
  auto* back = MakeButton("backBtn", canvas->transform(), "Back to Menu", ButtonKind::Accent);
  PlaceFixed(*back->rectTransform(), {0.5f, 0.5f}, {0, -70}, {240, 52});
  back->onClick.AddListener([] { platform::Engine::Current().scenes.LoadScene(kMenuScene); });
}

}  // namespace scenes
