/*
 * Hides `abt` through ClosePanel, reached from the button's listener added in Start and from the
 * Escape and pointer checks Update makes.
 */
#include "shell/about_panel.h"

#include "platform/ui/button.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/pointer_outside.h"

namespace shell {

void AboutPanel::Start() {
  if (btn) btn->onClick.AddListener([this] { ClosePanel(); });
}

void AboutPanel::ClosePanel() {
  if (abt) abt->SetActive(false);
}

void AboutPanel::Update() {
  if (platform::Engine::Current().input.GetKey(platform::KeyCode::Escape)) ClosePanel();
  // The button counts as inside too, so that pressing it is not taken for an outside press.
  const platform::GameObject* button = btn ? &btn->gameObject() : nullptr;
  if (PrimaryHeldOutside({&gameObject(), button})) ClosePanel();
}

}  // namespace shell
