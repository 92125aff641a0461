/*
 * Start puts the button's picture on the last image found and hooks up the click, Update keeps the
 * button's state in step with the hand, and ChangeSprite changes the hand. The owner must set
 * sprite and buildSystem before Start runs, since it reads both.
 */
#include "tools/switch_handler.h"

#include <vector>

#include "platform/core/game_object.h"

namespace tools {

void SwitchHandler::Start() {
  std::vector<platform::Image*> pictures;
  gameObject().GetComponentsInChildren(pictures, true);
  if (!pictures.empty()) {
    img = pictures.back();
    pictures.back()->sprite = sprite;
  }
  auto* button = gameObject().GetComponentInChildren<platform::Button>(true);
  btn = button;
  if (!button) return;
  auto* builder = buildSystem.get();
  // Update later decides by picture instead, so this state by name lasts only until then.
  if (builder && builder->item && builder->item->name == gameObject().name()) button->set_interactable(false);
  platform::Ref<SwitchHandler> self(this);
  button->onClick.AddListener([self] {
    if (auto* handler = self.get()) handler->ChangeSprite();
  });
}

void SwitchHandler::Update() {
  auto* builder = buildSystem.get();
  auto* button = btn.get();
  if (!builder || !button) return;
  const bool shown = builder->item && builder->item->sprite == sprite;
  button->set_interactable(shown ? builder->remove : true);
}

void SwitchHandler::ChangeSprite() {
  auto* builder = buildSystem.get();
  if (!builder || !builder->item) return;
  // The hand's own copy: the catalogue's entry keeps its base picture.
  if (builder->item->sprite != sprite) builder->item = placement::WithSprite(*builder->item, sprite);
  builder->remove = false;
}

}  // namespace tools
