/*
 * Start fills the button from its record and wires the press to Equip; Update then follows the
 * character's state, so Equip leaves the mark alone and a later Update shows the result.
 */
#include "outfit/wearables_slot.h"

#include "outfit/equip_handle.h"
#include "outfit/name_tip.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace outfit {

void WearablesSlot::Start() {
  if (!data) return;
  gameObject().set_name(data->name);
  if (iconImg) iconImg->sprite = platform::Resources::LoadSprite(data->icon);
  if (!button) return;
  button->onClick.AddListener([this] { Equip(); });
  if (tip) tip->Add(*button, data->name);
}

void WearablesSlot::Update() {
  if (!wornMark || !eh || !data) return;
  const bool worn = eh->rules().OnCharacter(*data);
  // SetActive runs only when the state differs.
  if (wornMark->activeSelf() != worn) wornMark->SetActive(worn);
}

void WearablesSlot::Equip() {
  if (eh && data) eh->EquipThis(*data);
}

}  // namespace outfit
