/*
 * Both buttons end in Choose, which passes the gender on and then swaps this panel for the
 * character.
 */
#include "outfit/wearables_start.h"

#include "outfit/equip_handle.h"
#include "platform/ui/button.h"
#include "platform/core/game_object.h"

namespace outfit {

void WearablesStart::Start() {
  if (male) male->onClick.AddListener([this] { maleclick(); });
  if (female) female->onClick.AddListener([this] { femaleclick(); });
}

void WearablesStart::maleclick() { Choose(false); }

void WearablesStart::femaleclick() { Choose(true); }

void WearablesStart::Choose(bool isFemale) {
  // The gender is set before SetActive(true), so the character becomes active with the choice
  // already made.
  if (auto* handle = eh ? eh->GetComponent<EquipHandle>() : nullptr) handle->ChooseGender(isFemale);
  gameObject().SetActive(false);
  if (eh) eh->SetActive(true);
}

}  // namespace outfit
