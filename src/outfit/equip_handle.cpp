/*
 * Puts the outcome of the equip rules into the scene. A press goes first to the rules, which
 * change only numbered flags, slots and materials; Apply then compares these with the objects and
 * touches just those that differ. Wire has to come first, since Apply walks the objects and
 * renderers it stored. EquipThis, BreakAll and ClearAll do their work inside Change, so listeners
 * hear of it before and after.
 */
#include "outfit/equip_handle.h"

#include "outfit/wearables.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace outfit {

EquipHandle::EquipHandle(const Wearables& wearables, platform::Material baseMat)
    : rules_(wearables.wearablesDB, std::move(baseMat)) {}

void EquipHandle::Wire(std::vector<platform::GameObject*> objects, platform::GameObject* breakHidden) {
  objects_ = std::move(objects);
  // One entry for each number the rules know, null where no object was given.
  objects_.resize(rules_.objectCount(), nullptr);
  breakHidden_ = breakHidden;
  renderers_.assign(objects_.size(), {});
  for (std::size_t id = 0; id < objects_.size(); ++id)
    if (objects_[id])
      for (auto& c : objects_[id]->components())
        if (auto* renderer = dynamic_cast<platform::SpriteRenderer*>(c.get())) renderers_[id].push_back(renderer);
  Apply();
}

platform::GameObject* EquipHandle::object(int id) const {
  return id >= 0 && id < int(objects_.size()) ? objects_[id] : nullptr;
}

void EquipHandle::Start() {
  // An outfit loaded or a gender chosen before the first Start must survive it: the rules' Start
  // shows the base body again, even the parts that clothes cover.
  if (!begun_) {
    rules_.female = female;
    rules_.Start();
    begun_ = true;
  }
  Apply();
}

void EquipHandle::Update() {
  if (rules_.FixedMaterials()) ApplyMaterials();
}

void EquipHandle::EquipThis(const WearablesData& wd) {
  Change([&] {
    rules_.EquipThis(wd);
    Apply();
  });
}

void EquipHandle::UnequipCheck(const WearablesData& wd) {
  rules_.UnequipCheck(wd);
  Apply();
}

void EquipHandle::BreakAll() {
  if (rules_.breakMe) return ClearAll();
  Change([&] {
    rules_.BreakAll();
    if (breakHidden_) breakHidden_->SetActive(false);
  });
}

void EquipHandle::ClearAll() {
  Change([&] {
    cleared_ = true;
    auto& scenes = platform::Engine::Current().scenes;
    scenes.LoadScene(scenes.GetActiveScene().buildIndex());
  });
}

void EquipHandle::ChooseGender(bool isFemale) {
  female = isFemale;
  // Hides the male body for a female; the rules' Start below then shows only the chosen gender's
  // parts.
  ChangeGender();
  rules_.Start();
  begun_ = true;
  Apply();
  onChanged.Invoke();
}

bool EquipHandle::Load(const RulesState& state) {
  if (!rules_.Load(state)) return false;
  female = state.female;
  begun_ = true;
  cleared_ = false;
  if (breakHidden_) breakHidden_->SetActive(!state.breakMe);
  Apply();
  return true;
}

void EquipHandle::ChangeGender() {
  rules_.female = female;
  rules_.ChangeGender();
  Apply();
}

void EquipHandle::Apply() {
  for (std::size_t id = 0; id < objects_.size(); ++id)
    if (platform::GameObject* object = objects_[id]; object && object->activeSelf() != rules_.shown(int(id)))
      object->SetActive(rules_.shown(int(id)));
  ApplyMaterials();
}

void EquipHandle::ApplyMaterials() {
  // Compared first, so renderers that already have the right material are not written to.
  for (std::size_t id = 0; id < renderers_.size(); ++id)
    for (platform::SpriteRenderer* renderer : renderers_[id])
      if (!(renderer->material == rules_.material(int(id)))) renderer->material = rules_.material(int(id));
}

}  // namespace outfit
