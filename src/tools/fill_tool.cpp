/*
 * Paints a whole region of grid cells with the item in hand and previews that region under the
 * pointer. Each frame, Update settles whether the tool is on, finds the cell under the pointer and
 * passes it to FillAt on a click and to ShowRegion for the overlay. Both get their cells from
 * PlaceableRegion, so its rules hold for the click and the picture alike. ShowRegion remembers the
 * cell, change count and item it last drew and skips the work while they match; clearing the cell
 * forces a new picture.
 */
#include "tools/fill_tool.h"

#include <utility>

#include "placement/action.h"
#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/grid.h"
#include "placement/grid_change.h"
#include "placement/layers.h"
#include "placement/placed_item.h"
#include "placement/placed_item_index.h"
#include "placement/selection.h"
#include "placement/undo_redo.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "tools/base_handler.h"
#include "tools/brush.h"
#include "tools/hotkeys.h"
#include "tools/select_tool.h"

namespace tools {

using platform::KeyCode;
using platform::Vector2;
using platform::Vector3;

namespace {

platform::Input& CurrentInput() { return platform::Engine::Current().input; }

bool PointerOverInterface() {
  auto* events = platform::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

Vector3 CellPosition(FillCell cell) { return {float(cell.x), float(cell.y), 0}; }


}  // namespace

void FillTool::Start() {
  if (auto* button = fillBtn.get()) buttonListener_ = button->onClick.AddListener([this] { Toggle(); });
}

void FillTool::OnDestroy() {
  if (auto* button = fillBtn.get()) button->onClick.RemoveListener(buttonListener_);
}

// Keys and the other tools come first, so the tool can be switched even while building is
// suspended or the pointer is over the interface. The click comes before ShowRegion, so the
// overlay of the same frame is worked out from the filled world.
void FillTool::Update() {
  HandleKeys();
  TakeOverFromOtherTools();
  ShowPressed();
  if (!fill || (menu && menu->SuspendBuilding()) || PointerOverInterface()) return HidePreview();
  FillCell cell;
  if (!PointerCell(cell)) return HidePreview();
  const platform::Input& input = CurrentInput();
  if (input.GetMouseButtonDown(0) && !(menu && menu->pressUsed)) FillAt(cell);
  ShowRegion(cell);
}

void FillTool::Toggle() {
  fill = !fill;
  if (!fill) return HidePreview();
  // The other tools have to go off at once: TakeOverFromOtherTools runs right after the keys and
  // would end the fill again if it found one still on.
  if (auto* other = brush.get(); other && other->brush) other->Reset();
  if (auto* other = select.get(); other && other->select) other->Toggle();
}

std::size_t FillTool::FillAt(FillCell cell) {
  placement::BuildSystem* build = bs.get();
  if (!build || !build->item) return 0;
  std::vector<placement::BlockSystem*> byCell;
  // byCell comes back with the item standing in each cell, indexed by FillIndex. It stays empty
  // when PlaceableRegion gives up early, but then the region is empty too and the loop is not
  // reached.
  const std::vector<FillCell> region = PlaceableRegion(cell, &byCell);
  if (region.empty()) return 0;
  const placement::Items& hand = *build->item;
  std::vector<placement::Action> actions;
  // Room for a removal and a placement a cell: three cells that hold an item give six actions,
  // three empty ones give three.
  actions.reserve(region.size() * 2);
  {
    placement::GridChange change(build->transform());
    for (FillCell at : region) {
      const Vector3 position = CellPosition(at);
      if (placement::BlockSystem* old = byCell[std::size_t(FillIndex(at))]) {
        // Noted while the old item is still in place, and ahead of the new placement, so the step
        // lists a cell's changes in the order they were made.
        actions.push_back(placement::Action::Removal(old->item, position));
        change.Remove(*old);
      }
      // Each cell gets a record of its own. It is moved into the history only after Place has used
      // it.
      std::shared_ptr<placement::Items> record = placement::CopyOf(hand);
      change.Place(record, record->sprite, position);
      actions.push_back(placement::Action::Placement(std::move(record), position));
    }
  }
  if (auto* history = ur.get()) history->AddStep(std::move(actions), "fill");
  // Makes ShowRegion work the region out again even if the pointer has not moved.
  shownCell_.reset();
  return region.size();
}

bool FillTool::PointerCell(FillCell& cell) {
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return false;
  const Vector2 pointer = CurrentInput().mousePosition();
  const Vector2 snapped = placement::SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
  if (!placement::IsInsideGrid(snapped)) return false;
  cell = {int(snapped.x), int(snapped.y)};
  return true;
}

void FillTool::HandleKeys() {
  if (menu && menu->inputFocused) return;
  platform::Input& input = CurrentInput();
  const KeyCode key = Hotkeys::Current(&KeyBindings::fill);
  if (key != KeyCode::None && input.GetKeyDown(key) && !input.ControlHeld()) Toggle();
  if (fill && input.GetKeyDown(KeyCode::Escape) && !(menu && menu->dialogOpen)) {
    Toggle();
    input.Use(KeyCode::Escape);
  }
}

void FillTool::TakeOverFromOtherTools() {
  if (!fill) return;
  const Brush* other = brush.get();
  const SelectTool* selecting = select.get();
  // The fill is on here, so Toggle can only turn it off; it returns before it reaches the brush or
  // select tool that was just turned on.
  if ((other && other->brush) || (selecting && selecting->select)) Toggle();
}

// The region without the cells a click could not place the hand item on:
// those taken by what it does not stack with. Items of its own category
// are not in the way: the fill replaces them.
std::vector<FillCell> FillTool::PlaceableRegion(FillCell cell, std::vector<placement::BlockSystem*>* byCell) {
  const placement::BuildSystem* build = bs.get();
  if (!build || !build->item || build->Locked(*build->item)) return {};
  const storage::ItemType type = build->item->type;
  std::vector<placement::BlockSystem*> items;
  if (!byCell) byCell = &items;
  std::vector<FillCell> region = FillRegion(ItemsOfCategory(type, byCell), build->item->name, type, cell);
  platform::LayerMask taken = build->OccupancyLayers(type);
  // The hand's own category leaves the mask, or every item the fill is meant to replace would
  // count as an obstacle.
  taken.value &= ~platform::LayerMask::Bit(placement::CategoryLayer(type));
  std::erase_if(region, [&](FillCell at) {
    const placement::BlockSystem* held = (*byCell)[std::size_t(FillIndex(at))];
    // A locked item stays, yet it does not stop the fill from passing: the region was worked out
    // before this pass, so cells beyond it are still in the list.
    if (held && build->Locked(*held->item)) return true;
    return platform::Physics2D::OverlapPoint({float(at.x), float(at.y)}, taken) != nullptr;
  });
  return region;
}

// The placed items of one category: all the region is worked out from,
// without copying the names of the other categories' items; with `byCell`,
// also each fillable cell's item of the category (the first one).
std::vector<storage::BlockData> FillTool::ItemsOfCategory(storage::ItemType type,
                                                          std::vector<placement::BlockSystem*>* byCell) {
  std::vector<storage::BlockData> items;
  if (byCell) byCell->assign(std::size_t(kFillColumns * kFillRows), nullptr);
  platform::Transform& root = bs->transform();
  const int layer = placement::CategoryLayer(type);
  for (int i = 0; i < root.childCount(); ++i) {
    platform::GameObject& object = root.GetChild(i)->gameObject();
    // An object waiting to be destroyed can still be a child of the root; counting it would make a
    // cell just emptied look taken.
    if (object.layer() != layer || object.destroyPending()) continue;
    auto* placed = object.GetComponent<placement::BlockSystem>();
    if (!placed || !placed->item || placed->item->type != type || placed->withdrawn()) continue;
    const Vector3 at = object.transform().position();
    items.push_back({placed->item->name, {}, type, 0, at.x, at.y, 0});
    const FillCell cell{placement::CellOf(at.x), placement::CellOf(at.y)};
    if (byCell && IsFillable(cell)) {
      placement::BlockSystem*& first = (*byCell)[std::size_t(FillIndex(cell))];
      if (!first) first = placed;
    }
  }
  return items;
}

void FillTool::ShowRegion(FillCell cell) {
  const placement::BuildSystem* build = bs.get();
  if (!build || !build->item) return HidePreview();
  const std::uint64_t changes = placement::PlacedItemIndex::Of(bs->transform()).changeCount();
  const std::string item = build->item->name + "/" + storage::ItemTypeName(build->item->type);
  if (shownCell_ == cell && shownChanges_ == changes && shownItem_ == item && preview_) return;
  shownCell_ = cell;
  shownChanges_ = changes;
  shownItem_ = item;
  shown_ = PlaceableRegion(cell);
  DrawOverlay();
}

void FillTool::DrawOverlay() {
  platform::Bitmap picture(kFillColumns, kFillRows);
  const platform::Rgba8 tint{255, 255, 255, 255};
  // A texture's first row is its bottom one.
  for (FillCell at : shown_) picture.at(at.x - placement::kMinCellX, at.y - kFirstRowAboveBase) = tint;
  platform::GameObject* overlay = preview_.get();
  if (!overlay) {
    overlay = platform::GameObject::Create(kFillPreviewName);
    auto* renderer = overlay->AddComponent<platform::SpriteRenderer>();
    renderer->sortingOrder = kPreviewOrder;
    // Half a cell left and down, so that a pixel one unit wide is centred on its cell: column 0
    // spans kMinCellX - 0.5 to kMinCellX + 0.5.
    overlay->transform().set_position({placement::kMinCellX - 0.5f, kFirstRowAboveBase - 0.5f, 0});
    preview_ = overlay;
  }
  auto* renderer = overlay->GetComponent<platform::SpriteRenderer>();
  renderer->color = previewColor;
  renderer->sprite =
      platform::Sprite::Create(platform::Texture::Fixed(std::move(picture)), 1, {0, 0}, kFillPreviewName);
}

void FillTool::HidePreview() {
  if (auto* overlay = preview_.get()) platform::Destroy(overlay);
  preview_ = nullptr;
  shown_.clear();
  shownCell_.reset();
}

void FillTool::ShowPressed() {
  auto* button = fillBtn.get();
  if (!button) return;
  // The button's own colours are kept once, before the first tint, so they can be put back when
  // the tool goes off.
  if (!buttonLook_) buttonLook_ = button->colors;
  platform::ColorBlock look = *buttonLook_;
  if (fill) look.normalColor = look.selectedColor = pressedTint;
  if (button->colors != look) button->colors = look;
}

}  // namespace tools
