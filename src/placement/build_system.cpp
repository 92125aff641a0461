#include "placement/build_system.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "placement/block_system.h"
#include "placement/grid_change.h"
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

// Assigns the label only when the text differs, so a pointer resting on one cell leaves it
// untouched.
void ShowCell(platform::Text& label, Vector2 cell) {
  std::string text = CellLabel(cell);
  if (label.text != text) label.text = std::move(text);
}

// Of the placed items at a cell, the one drawn on top: the highest sorting
// order, and among equals the later child of the placement root.
BlockSystem* TopDrawnPlacedItem(Vector2 cell) {
  BlockSystem* top = nullptr;
  std::pair<int, int> topOrder;
  for (BoxCollider2D* hit : platform::Physics2D::OverlapPointAll(cell)) {
    auto* placed = hit->gameObject().GetComponent<BlockSystem>();
    if (!placed || !placed->item) continue;
    auto* renderer = hit->gameObject().GetComponent<platform::SpriteRenderer>();
    const std::pair<int, int> order{renderer ? renderer->sortingOrder : 0, hit->transform().GetSiblingIndex()};
    // Pairs compare by sorting order first, so (5, 2) beats (3, 9), and (5, 4) beats (5, 2) by
    // sibling index. The first hit is taken without comparing, since `topOrder` holds no real
    // order yet.
    if (!top || order > topOrder) {
      top = placed;
      topOrder = order;
    }
  }
  return top;
}

}  // namespace

BuildSystem::BuildSystem()
    : blockLayer(DefaultOccupancyLayers(ItemType::Blocks)),
      backgroundLayer(DefaultOccupancyLayers(ItemType::Backgrounds)),
      propsLayer(DefaultOccupancyLayers(ItemType::Props)),
      specialLayer(DefaultOccupancyLayers(ItemType::Specials)),
      wireLayer(DefaultOccupancyLayers(ItemType::Wires)) {}

// The hand starts with a soil block, so the first frames have something to preview. An undo
// history already set is kept; otherwise the one on this object is used. Outside phones the remove
// button is hidden and gets no listener.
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
  // A drag carries on from the cell of the last frame only when that frame
  // got as far as the buttons; any stop in between starts it afresh.
  const std::optional<Vector2> dragFrom = std::exchange(dragFrom_, std::nullopt);
  KeepRemoveModeInStep();
  ShowPointerCell();
  if (BuildingSuspended()) {
    EndPress();
    DestroyPreview();
    return;
  }
  const platform::Input& input = CurrentInput();
  if (input.touchCount() > 1 || !item) return EndPress();
  const bool pressUsed = menu && menu->pressUsed;
  const bool primary = input.GetMouseButton(0) && !pressUsed;
  const bool secondary = input.GetMouseButton(1);
  // A button that went down this frame starts a new press, not a drag.
  const bool primaryDrags = primary && !input.GetMouseButtonDown(0);
  const bool secondaryDrags = secondary && !input.GetMouseButtonDown(1);
  const bool drags = dragFrom && (primaryDrags || secondaryDrags);
  if (!drags) EndPress();
  // A drag begun on the grid goes on over the interface and beyond the
  // world's edges: the cells under the pointer there are still its own.
  const bool overInterface = IsPointerOverUIObject();
  if (overInterface && !drags) return;
  Vector2 cell;
  const bool onGrid = PointerCell(cell) && !overInterface;
  if (drags) {
    FillDragGap(*dragFrom, cell, primaryDrags, secondaryDrags, !onGrid);
    dragFrom_ = cell;
  }
  if (overInterface) return;
  ShowPreview();
  if (!onGrid) return;
  Vector3 at(cell.x, cell.y, 0);
  blockTemplate->transform().set_position(at);

  if (primary || secondary) dragFrom_ = cell;
  BoxCollider2D* removable = TestCell(cell);
  TintPreview(secondary && RefusesRemoval(removable, cell));
  if (primary && input.GetMouseButtonDown(0) && LineHeld() && lastPlaced_) return PlaceLine(cell);
  if (primary && !PrimaryButton(removable, at)) return;
  if (secondary && removable && !SecondaryButton(removable)) return;
  if (input.GetMouseButtonDown(2)) PickUp(cell);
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

// Joins the change AsOneChange has open, or makes one that lasts for this single call.
template <class Apply>
void BuildSystem::InChange(Apply&& apply) {
  if (change_) return apply(*change_);
  GridChange change(transform());
  apply(change);
}

// `change_` points at a local, so it is cleared before that local goes out of scope; later calls
// to InChange then make their own change.
void BuildSystem::AsOneChange(const std::function<void()>& apply) {
  GridChange change(transform());
  change_ = &change;
  apply();
  change_ = nullptr;
}

void BuildSystem::AddBackItem(const std::shared_ptr<Items>& record, Vector3 position) {
  if (record) InChange([&](GridChange& change) { change.Place(record, record->sprite, position); });
}

void BuildSystem::RemoveBackItem(const std::shared_ptr<Items>& record, Vector3 position) {
  if (!record) return;
  // Matches by name or category instead of by record pointer, because a change of picture gives a
  // placed item a new record. When nothing at the position matches, nothing is removed.
  auto sameNameOrCategory = [&](const BlockSystem& placed) {
    return placed.item && (placed.item->name == record->name || placed.item->type == record->type);
  };
  if (BlockSystem* placed = PlacedItemIndex::Of(transform()).FindFirst(position, sameNameOrCategory))
    InChange([&](GridChange& change) { change.Remove(*placed); });
}

platform::LayerMask BuildSystem::OccupancyLayers(ItemType type) const {
  switch (type) {
    case ItemType::Blocks: return blockLayer;
    case ItemType::Wires: return wireLayer;
    case ItemType::Props: return propsLayer;
    case ItemType::Backgrounds: return backgroundLayer;
    // Takes Specials and also values outside the enumeration.
    default: return specialLayer;
  }
}

// Remover sets `remove` and disables the button together. A button found enabled while `remove` is
// still true was re-enabled elsewhere, and that ends remove mode.
void BuildSystem::KeepRemoveModeInStep() {
  auto* button = removeBtn.get();
  if (!button) return;
  if (!remove)
    button->set_interactable(true);
  else if (button->interactable())
    remove = false;
}

bool BuildSystem::BuildingSuspended() const {
  return (menu && menu->SuspendBuilding()) || (brush && brush->brush) || (select && select->select) ||
         (fill && fill->fill);
}

// Makes the preview on first use and again after DestroyPreview. The sprite is set on every call,
// so a newly picked hand item shows without a new object.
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
  // The renderer belongs to the preview object, so this plain pointer is cleared along with it.
  tempRenderer = nullptr;
}

void BuildSystem::TintPreview(bool refused) {
  // On phones the preview stays in place but is fully transparent, red or not.
  float alpha = platform::Application::IsPhone() ? 0.f : kPreviewOpacity;
  tempRenderer->color = blocked || refused ? platform::Color{1, 0, 0, alpha} : platform::Color{1, 1, 1, alpha};
}

// In every mode: building, moving the camera, brushing, selecting.
void BuildSystem::ShowPointerCell() {
  auto* label = coord.get();
  if (!label || IsPointerOverUIObject()) return;
  Vector2 cell;
  if (PointerCell(cell)) ShowCell(*label, cell);
}

bool BuildSystem::PointerCell(Vector2& cell) {
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return false;
  Vector2 pointer = CurrentInput().mousePosition();
  cell = SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
  // A pointer far outside the window still gives a cell near enough for a
  // drag's line to reach the world's edge from it.
  cell.x = std::clamp(cell.x, float(kMinCellX - kFarCells), float(kMaxCellX + kFarCells));
  cell.y = std::clamp(cell.y, float(kMinCellY - kFarCells), float(kMaxCellY + kFarCells));
  return IsInsideGrid(cell);
}

BoxCollider2D* BuildSystem::RemovableAt(Vector2 cell) const {
  // The frame's protected objects never stand in the way of removing what
  // lies under them, such as an item an older world put on the base rows.
  platform::LayerMask layers = OccupancyLayers(item->type);
  // Only this local copy loses the protected bit. TestCell tests `blocked` with the full set, so a
  // protected object can still block placing while it is never returned for removal.
  layers.value &= ~platform::LayerMask::Bit(ProtectedLayer());
  return platform::Physics2D::OverlapPoint(cell, layers);
}

bool BuildSystem::Locked(const platform::GameObject& placed) const {
  const auto* block = placed.GetComponent<BlockSystem>();
  return block && block->item && Locked(*block->item);
}

bool BuildSystem::RefusesRemoval(BoxCollider2D* removable, Vector2 cell) const {
  if (removable) return !CanRemove(item->type, removable->gameObject().layer()) || Locked(removable->gameObject());
  return platform::Physics2D::OverlapPoint(cell) != nullptr;
}

BoxCollider2D* BuildSystem::TestCell(Vector2 cell) {
  blocked = Locked(*item) || platform::Physics2D::OverlapPoint(cell, OccupancyLayers(item->type)) != nullptr;
  return RemovableAt(cell);
}

// The cells a drag passed over since the last frame, between its cell then
// and its cell now, get what the cell under the pointer gets, through the
// same rules; so does the cell now when the step below does not reach it
// (`toCellToo`: the pointer is off the world or over the interface). Cells
// outside the world are passed over, and so is a cell whose removal the
// rule refuses.
void BuildSystem::FillDragGap(Vector2 from, Vector2 to, bool primary, bool secondary, bool toCellToo) {
  const std::vector<Vector2> line = GridLine(from, to);
  const std::size_t end = toCellToo ? line.size() : line.size() - 1;
  for (std::size_t i = 1; i < end; ++i) {
    if (!IsInsideGrid(line[i])) continue;
    BoxCollider2D* removable = TestCell(line[i]);
    if (primary) PrimaryButton(removable, Vector3(line[i].x, line[i].y, 0));
    if (secondary && removable) SecondaryButton(removable);
  }
}

bool BuildSystem::PrimaryButton(BoxCollider2D* removable, Vector3 cell) {
  if (remove && removable) {
    if (!CanRemove(item->type, removable->gameObject().layer()) || Locked(removable->gameObject())) return false;
    platform::Destroy(&removable->gameObject());
  }
  if (!blocked && !remove) Place(cell);
  return true;
}

bool BuildSystem::SecondaryButton(BoxCollider2D* removable) {
  platform::GameObject& object = removable->gameObject();
  if (object.destroyPending()) return true;  // removed by the primary button this frame
  if (!CanRemove(item->type, object.layer()) || Locked(object)) return false;
  if (auto* placed = object.GetComponent<BlockSystem>()) RemoveUndoStorer(*placed);
  platform::Destroy(&object);
  return true;
}

void BuildSystem::Place(Vector3 cell) {
  auto record = CopyOf(*item);
  CreatePlacedItem(transform(), record, record->sprite, cell);
  Record(Action::Placement(std::move(record), cell));
  lastPlaced_ = cell.xy();
}

bool BuildSystem::LineHeld() const {
  const platform::KeyCode key = lineKey ? lineKey() : platform::KeyCode::LeftShift;
  if (key == platform::KeyCode::None) return false;
  const platform::Input& input = CurrentInput();
  if (input.GetKey(key)) return true;
  // Either Shift key draws a line while Shift is the line key.
  return (key == platform::KeyCode::LeftShift || key == platform::KeyCode::RightShift) && input.ShiftHeld();
}

std::vector<Vector2> BuildSystem::LineTo(Vector2 cell) const {
  if (!lastPlaced_ || !IsInsideGrid(cell)) return {};
  std::vector<Vector2> line = GridLine(*lastPlaced_, cell);
  line.erase(line.begin());
  return line;
}

void BuildSystem::PlaceLine(Vector2 to) {
  for (Vector2 cell : LineTo(to)) {
    BoxCollider2D* removable = TestCell(cell);
    PrimaryButton(removable, Vector3(cell.x, cell.y, 0));
  }
  lastPlaced_ = to;
}

// Copies the record, so the hand does not share it with the placed item. Over a cell with no
// placed item the hand keeps what it has.
void BuildSystem::PickUp(Vector2 cell) {
  if (BlockSystem* placed = TopDrawnPlacedItem(cell)) item = CopyOf(*placed->item);
}

void BuildSystem::Record(const Action& action) {
  if (auto* history = undoredo.get()) history->AddToPress({&action, 1});
}

void BuildSystem::EndPress() {
  if (auto* history = undoredo.get()) history->EndPress();
}

}  // namespace placement
