#pragma once
// The outfit character. It owns the equip rules (equip_rules.h) and, after
// every change, makes the scene match them: each object of the character is
// shown or hidden, and its renderers take their material. The scene wires
// `objects` (one per body object and catalogue visual, by number; null for
// numbers that name none) before the character first becomes active.
//
// The character starts inactive; the gender choice sets `female`, calls
// ChangeGender and activates it. Every change of the outfit is announced
// before and after it is made, for the undo history and the outfit kept
// across scenes; an outfit loaded back is drawn as it was.
#include <memory>
#include <vector>

#include "outfit/equip_rules.h"
#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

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
  // The gender choice: the character as the scene starts it, of that gender.
  void ChooseGender(bool isFemale);
  // Draws an outfit saved from these rules; false (nothing changed) for one
  // saved over another catalogue.
  bool Load(const RulesState& state);
  // A background change, announced as the outfit's other changes are.
  template <class Fn>
  void Change(Fn&& change) {
    onChanging.Invoke();
    change();
    onChanged.Invoke();
  }

  // True once a gender is chosen or an outfit loaded, until the outfit is cleared.
  bool dressing() const { return begun_ && !cleared_; }

  platform::UiEvent<> onChanging, onChanged;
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
  bool begun_ = false;
  bool cleared_ = false;
};

}  // namespace outfit
