/*
 * Turns the catalogue text into a tree of sprite objects in two separate steps. Loading reads the
 * text and hands the reader a picture check, so a bad path comes back as an error message before
 * anything is built. Building then makes the body pieces first and the catalogue records after
 * them, all placed by the anchor found from each picture's path. Both kinds of piece share one
 * table of objects indexed by id, which goes to the EquipHandle once it is filled.
 */
#include "scenes/outfit_character.h"

#include "outfit/body_layout.h"
#include "outfit/catalogue_file.h"
#include "outfit/equip_handle.h"
#include "outfit/wearables.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"

namespace scenes {

namespace {

using platform::GameObject;

constexpr float kPixelsPerUnit = 32;

// Returns an empty string when the path is usable, otherwise the message to report. Icons need no
// body anchor but must still load.
std::string CheckPicture(std::string_view path) {
  const bool icon = path.starts_with("Outfit/Icons/");
  if (!icon && !outfit::AnchorOfPicture(path))
    return "\"" + std::string(path) + "\" stands on no body anchor (Outfit/<anchor>/...)";
  if (!platform::Resources::LoadSprite(path)) return "there is no picture \"" + std::string(path) + "\"";
  return {};
}

// Where an anchor's middle lies from the frame's top-left corner, in units.
platform::Vector3 AnchorMiddle(const outfit::Anchor& a) {
  // Anchors count y downwards and units count it upwards, hence the minus: x 16, y 0, width 32,
  // height 64 gives (1, -1).
  return {(a.x + a.width / 2.f) / kPixelsPerUnit, -(a.y + a.height / 2.f) / kPixelsPerUnit, 0};
}

// `picture` must have a body anchor, as the lookup is dereferenced untested. `parentMiddle` is the
// parent's own anchor middle, or zero directly under the root.
GameObject* MakePiece(const std::string& name, const std::string& picture, int layer, platform::Transform& parent,
                      platform::Vector3 parentMiddle) {
  auto* object = GameObject::Create(name, &parent);
  const auto anchor = outfit::AnchorOfPicture(picture);
  const platform::Vector3 middle = AnchorMiddle(*anchor);
  // Makes the position relative to the parent: a middle of (1, -0.5) under a parent at (1, -1)
  // becomes (0, 0.5).
  object->transform().set_localPosition({middle.x - parentMiddle.x, middle.y - parentMiddle.y, 0});
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = platform::Resources::LoadSprite(picture);
  renderer->sortingOrder = layer;
  return object;
}

void BuildRecord(const outfit::WearablesData& wd, platform::Transform& root, std::vector<GameObject*>& objects) {
  auto* base = MakePiece(wd.name, wd.baseObj.picture, outfit::VisualLayer(wd, wd.baseObj), root, {});
  objects[wd.baseObj.id] = base;
  const platform::Vector3 baseMiddle = AnchorMiddle(*outfit::AnchorOfPicture(wd.baseObj.picture));
  // Pose looks and named parts stand under the main visual; the Epic Kestra
  // and dumb-head looks beside it, as they are shown in its place.
  auto add = [&](const outfit::Visual& v, const std::string& name, bool underBase) {
    // An absent visual leaves its slot in the table as it was.
    if (!v) return;
    objects[v.id] = underBase ? MakePiece(name, v.picture, outfit::VisualLayer(wd, v), base->transform(), baseMiddle)
                              : MakePiece(name, v.picture, outfit::VisualLayer(wd, v), root, {});
  };
  add(wd.idle, "idle", true);
  add(wd.shoot, "shoot", true);
  add(wd.fIdle, "fIdle", true);
  add(wd.fShoot, "fShoot", true);
  add(wd.hairHat, "hairHat", true);
  add(wd.fhairHat, "fhairHat", true);
  add(wd.ewpr, wd.name + " ewpr", false);
  add(wd.dumb, wd.name + " dumb", false);
  for (const outfit::NamedPart& part : wd.parts) add(part.visual, part.name, true);
}

}  // namespace

LoadedWearables LoadShippedWearables() {
  const auto text = platform::Resources::LoadText(kWearablesFile);
  if (!text) return {std::nullopt, std::string(kWearablesFile) + ": the wearables catalogue is missing"};
  auto load = outfit::ReadCatalogue(*text, kWearablesFile, CheckPicture);
  return {std::move(load.list), std::move(load.error)};
}

outfit::EquipHandle* BuildCharacter(const outfit::Wearables& wearables, platform::Transform* parent,
                                    GameObject* breakHidden) {
  auto* character = GameObject::Create("Character", parent);
  // Switched off before any child or component is added, and not switched on again here.
  character->SetActive(false);
  const outfit::WearablesList& list = wearables.wearablesDB;
  // Sized for the larger id range, so body ids fit even when the catalogue has fewer visuals. Ids
  // without an object stay null.
  std::vector<GameObject*> objects(std::max(list.visualCount, outfit::kBodyIds), nullptr);
  for (int id = 0; id < outfit::kBodyIds; ++id) {
    const std::string picture = outfit::BodyPicture(id);
    if (!picture.empty())
      objects[id] = MakePiece(outfit::BodyObjectName(id), picture, outfit::BodyLayer(id), character->transform(), {});
  }
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i)
    for (const outfit::WearablesData& wd : list.List(i)) BuildRecord(wd, character->transform(), objects);
  auto* handle = character->AddComponent<outfit::EquipHandle>(wearables, platform::Material{"Base", platform::Color::White()});
  handle->Wire(std::move(objects), breakHidden);
  return handle;
}

}  // namespace scenes
