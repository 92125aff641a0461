#include "placement/build_system.h"

#include "placement/block_system.h"
#include "placement/grid.h"
#include "placement/layers.h"
#include "placement/placed_item.h"
#include "placement/placed_item_index.h"
#include "placement/undo_redo.h"
#include "platform/services/application.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace placement {

using platform::BoxCollider2D;
using platform::Vector2;
using platform::Vector3;
using storage::ItemType;

namespace {

platform::Input& CurrentInput() { return platform::Engine::Current().input; }

void ShowCell(platform::Text& label, Vector2 cell) {
  std::string text = CellLabel(cell);
  if (label.text != text) label.text = std::move(text);
}

}  // namespace

BuildSystem::BuildSystem()
    : blockLayer(DefaultOccupancyLayers(ItemType::Blocks)),
      backgroundLayer(DefaultOccupancyLayers(ItemType::Backgrounds)),
      propsLayer(DefaultOccupancyLayers(ItemType::Props)),
      specialLayer(DefaultOccupancyLayers(ItemType::Specials)),
      wireLayer(DefaultOccupancyLayers(ItemType::Wires)) {}

void BuildSystem::Start() {
  item = SoilBlockRecord();
  PlacedItemIndex::Of(transform());
  if (!undoredo) undoredo = gameObject().GetComponent<UndoRedo>();
  if (auto* button = removeBtn.get()) {
    bool phone = platform::Application::IsPhone();
    button->gameObject().SetActive(phone);
    if (phone) button->onClick.AddListener([this] { Remover(); });
  }
}

void BuildSystem::Update() {
  KeepRemoveModeInStep();
  if (BuildingSuspended()) {
    DestroyPreview();
    return;
  }
  const platform::Input& input = CurrentInput();
  if (input.touchCount() > 1 || IsPointerOverUIObject() || !item) return;
  ShowPreview();
  Vector2 cell;
  if (!PointerCell(cell)) return;
  Vector3 at(cell.x, cell.y, 0);
  blockTemplate->transform().set_position(at);

  BoxCollider2D* found = platform::Physics2D::OverlapPoint(cell, OccupancyLayers(item->type));
  blocked = found != nullptr;
  TintPreview();
  if (input.GetMouseButton(0) && !PrimaryButton(found, at)) return;
  if (input.GetMouseButton(1) && found && !SecondaryButton(found)) return;
  if (input.GetMouseButtonDown(2)) PickUp(cell);
  if (auto* label = coord.get()) ShowCell(*label, cell);
}

void BuildSystem::Remover() {
  remove = true;
  if (auto* button = removeBtn.get()) button->set_interactable(false);
}

bool BuildSystem::IsPointerOverUIObject() const {
  auto* events = platform::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

void BuildSystem::RemoveUndoStorer(const BlockSystem& placed) {
  Record(Action::Removal(placed.item, placed.transform().position()));
}

void BuildSystem::AddBackItem(const std::shared_ptr<Items>& record, Vector3 position) {
  if (record) CreatePlacedItem(transform(), record, record->sprite, position);
}

void BuildSystem::RemoveBackItem(const std::shared_ptr<Items>& record, Vector3 position) {
  if (!record) return;
  auto sameNameOrCategory = [&](const BlockSystem& placed) {
    return placed.item && (placed.item->name == record->name || placed.item->type == record->type);
  };
  if (BlockSystem* placed = PlacedItemIndex::Of(transform()).FindFirst(position, sameNameOrCategory))
    platform::Destroy(&placed->gameObject());
}

platform::LayerMask BuildSystem::OccupancyLayers(ItemType type) const {
  switch (type) {
    case ItemType::Blocks: return blockLayer;
    case ItemType::Wires: return wireLayer;
    case ItemType::Props: return propsLayer;
    case ItemType::Backgrounds: return backgroundLayer;
    default: return specialLayer;
  }
}

void BuildSystem::KeepRemoveModeInStep() {
  auto* button = removeBtn.get();
  if (!button) return;
  if (!remove)
    button->set_interactable(true);
  else if (button->interactable())
    remove = false;
}

bool BuildSystem::BuildingSuspended() const {
  return (menu && menu->SuspendBuilding()) || (brush && brush->brush);
}

void BuildSystem::ShowPreview() {
  if (!blockTemplate) {
    auto* preview = platform::GameObject::Create(kBlockTemplateName);
    tempRenderer = preview->AddComponent<platform::SpriteRenderer>();
    tempRenderer->sortingOrder = kPreviewSortingOrder;
    blockTemplate = preview;
  }
  tempRenderer->sprite = item->sprite;
}

void BuildSystem::DestroyPreview() {
  if (auto* preview = blockTemplate.get()) platform::Destroy(preview);
  blockTemplate = nullptr;
  tempRenderer = nullptr;
}

void BuildSystem::TintPreview() {
  float alpha = platform::Application::IsPhone() ? 0.f : kPreviewOpacity;
  tempRenderer->color = blocked ? platform::Color{1, 0, 0, alpha} : platform::Color{1, 1, 1, alpha};
}

bool BuildSystem::PointerCell(Vector2& cell) {
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return false;
  Vector2 pointer = CurrentInput().mousePosition();
  cell = SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
  return IsInsideGrid(cell);
}

bool BuildSystem::PrimaryButton(BoxCollider2D* found, Vector3 cell) {
  if (remove && found) {
    if (!CanRemove(item->type, found->gameObject().layer())) return false;
    platform::Destroy(&found->gameObject());
  }
  if (!blocked && !remove) Place(cell);
  return true;
}

bool BuildSystem::SecondaryButton(BoxCollider2D* found) {
  platform::GameObject& object = found->gameObject();
  if (object.destroyPending()) return true;  // removed by the primary button this frame
  if (!CanRemove(item->type, object.layer())) return false;
  if (auto* placed = object.GetComponent<BlockSystem>()) RemoveUndoStorer(*placed);
  platform::Destroy(&object);
  return true;
}

void BuildSystem::Place(Vector3 cell) {
  auto record = CopyOf(*item);
  CreatePlacedItem(transform(), record, record->sprite, cell);
  Record(Action::Placement(std::move(record), cell));
}

void BuildSystem::PickUp(Vector2 cell) {
  BoxCollider2D* hit = platform::Physics2D::OverlapPoint(cell);
  if (!hit) return;
  auto* placed = hit->gameObject().GetComponent<BlockSystem>();
  if (placed && placed->item) item = CopyOf(*placed->item);
}

void BuildSystem::Record(const Action& action) {
  if (auto* history = undoredo.get()) history->AddData({&action, 1}, false);
}

}  // namespace placement
