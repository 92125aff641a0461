#pragma once
// One item button of a section grid: at start-up it takes its record's
// name and icon (the template sizes the icon to its cell) and binds its
// button; pressing it puts the item on or takes it off. Its mark shows
// while the item is on the character (EquipRules::OnCharacter: worn, drawn
// by another look, or worn and not drawn), so a press that takes it off
// never surprises, and the name tip shows its name while the pointer is
// over it.
#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
class Image;
}  // namespace platform

namespace outfit {

class EquipHandle;
class NameTip;
struct WearablesData;

class WearablesSlot final : public platform::Component {
 public:
  platform::Image* iconImg = nullptr;
  platform::Button* button = nullptr;
  const WearablesData* data = nullptr;
  EquipHandle* eh = nullptr;
  platform::GameObject* wornMark = nullptr;
  NameTip* tip = nullptr;

  void Start() override;
  void Update() override;
  void Equip();
};

}  // namespace outfit
