#pragma once
// The outfit character. It owns the equip rules (equip_rules.h) and, after
// every change, makes the scene match them: each object of the character is
// shown or hidden, and its renderers take their material. The scene wires
// `objects` (one per body object and catalogue visual, by number; null for
// numbers that name none) before the character first becomes active.
//
// The character starts inactive; the gender choice sets `female`, calls
// ChangeGender and activates it.
#include <memory>
#include <vector>

#include "outfit/equip_rules.h"
#include "platform/core/component.h"

namespace platform {
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace outfit {

class Wearables;

class EquipHandle final : public platform::Component {
 public:
  EquipHandle(const Wearables& wearables, platform::Material baseMat);
  EquipHandle(const EquipHandle&) = delete;

  // Objects by number, and the object hidden while break mode is on.
  void Wire(std::vector<platform::GameObject*> objects, platform::GameObject* breakHidden);

  void Start() override;
  void Update() override;

  void EquipThis(const WearablesData& wd);
  void UnequipCheck(const WearablesData& wd);
  void BreakAll();
  void ClearAll();
  void ChangeGender();

  bool female = false;
  const EquipRules& rules() const { return rules_; }
  const platform::Material& baseMat() const { return rules_.baseMat(); }
  platform::GameObject* object(int id) const;

 private:
  // Makes every object's active flag and renderer materials what the rules say.
  void Apply();
  void ApplyMaterials();

  EquipRules rules_;
  std::vector<platform::GameObject*> objects_;
  // The renderers of each object, found once when wired.
  std::vector<std::vector<platform::SpriteRenderer*>> renderers_;
  platform::GameObject* breakHidden_ = nullptr;
};

}  // namespace outfit
