/*
 * Runs a fill stroke from pointer to undo history. While the mode is on, Update moves the pointer
 * marker, lets presses set the two corners in turn and hands them to ShowRectangle, which redraws
 * the shape through ChangeShape when the bounds change. The preview objects are the source of what
 * gets placed: OnAccept does not compute the shape again, but brings the previews in step with the
 * hand item, clears the rectangle and turns each preview into an item. A stroke ends in Reset,
 * which Update also runs on every frame while the mode is off.
 */
#include "tools/brush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "placement/action.h"
#include "placement/block_system.h"
#include "placement/build_system.h"
#include "placement/grid.h"
#include "placement/grid_change.h"
#include "placement/layers.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"

namespace tools {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using placement::Action;

namespace {

const platform::Input& CurrentInput() { return platform::Engine::Current().input; }

Vector3 CellPosition(Vector2 cell) { return {cell.x, cell.y, 0}; }

std::string PreviewName(const placement::Items& item) { return std::string(kPreviewPrefix) + " " + item.name; }

// Corner markers and the highlight are children of the same object, and the prefix tells previews
// from them. A preview already given up for destruction must not be placed.
bool IsPreview(const GameObject& object) {
  return !object.destroyPending() && object.name().starts_with(kPreviewPrefix);
}

}  // namespace

void Brush::Start() {
  if (auto* button = brushBtn.get()) {
    button->onClick.AddListener([this] { OnBrush(); });
    btnPressed = button->colors.pressedColor;
    btnNormal = button->colors.normalColor;
    btnColor = button->colors;
  }
  // Runs parallel to allBtns: an empty slot still gets an entry, so that index i means the same
  // button in both lists.
  shapeColors_.clear();
  for (const auto& shape : allBtns) shapeColors_.push_back(shape ? shape->colors : platform::ColorBlock{});
}

void Brush::Update() {
  // Reset runs on each frame spent here, so it has to be repeatable when nothing is left to take
  // away.
  if (!brush) {
    Reset();
    return;
  }
  ShowPressed(true);
  if (!IsPointerOverUIObject()) {
    // Must come before the position is set below, since it creates blockTemplate when there is
    // none.
    FollowPointer();
    Vector2 cell;
    if (!PointerCell(cell)) return;
    blockTemplate->transform().set_position(CellPosition(cell));
    if (CurrentInput().PrimaryDown() && !(menu && menu->pressUsed)) SetCorner(cell);
  }
  if (HasRectangle()) ShowRectangle();
  KeepPreviewsInStepWithHand();
}

// Switching off only flips the flag and the panel; the markers and previews go when the next
// Update calls Reset.
void Brush::OnBrush() {
  brush = !brush;
  if (auto* settings = brushSettings.get()) settings->SetActive(!settings->activeSelf());
}

// Serves both the shape buttons and the redraw. A button sends "2, true", and if shape 2 was
// already the last one the variant flips; ShowRectangle sends "2, false", which draws the same
// variant again. Text that does not parse changes nothing.
void Brush::ChangeShape(std::string_view text) {
  const std::optional<ShapeRequest> request = ParseShapeRequest(text);
  if (!request) return;
  const int shape = request->shape;
  if (IsShape(shape)) {
    if (HasVariant(shape) && request->pressed && lastShape == shape) inBetween = !inBetween;
    // Only a rectangle of this stroke is drawn in: the one kept from the
    // stroke before is no choice of the user's any more.
    if (HasRectangle())
      DrawPreviews(ShapeCells(shape, inBetween, Rectangle()));
    else
      Clear();
  }
  // Remembered even without a rectangle, so a shape chosen before the corners are set is the one
  // ShowRectangle asks for.
  lastShape = shape;
}

// The chosen button stays interactive, so a second press on it reaches the
// brush and flips the shape's variant; it shows as chosen by its colours.
void Brush::LockBtn(platform::Button& button) {
  for (std::size_t i = 0; i < allBtns.size(); ++i) {
    platform::Button* shape = allBtns[i].get();
    if (!shape) continue;
    shape->set_interactable(true);
    if (i < shapeColors_.size()) shape->colors = shapeColors_[i];
  }
  button.colors = chosenShapeColors;
}

void Brush::OnAccept() {
  placement::BuildSystem* build = bs.get();
  // A stroke without both corners selects nothing: the rectangle kept from
  // the last stroke is not cleared.
  if (!HasRectangle() || !build || !build->item) return;
  // The hand item may have changed since the last Update, and PlacePreviews takes its pictures
  // from the previews.
  KeepPreviewsInStepWithHand();
  std::vector<Action> actions;
  actions.reserve(previews_.size() * 2);
  {
    // The braces end the change before the step is recorded and Reset takes the previews away.
    placement::GridChange change(build->transform());
    // Clearing has to come before placing: it picks items by layer and cell, so afterwards it
    // could not tell the new ones from the old.
    ClearRectangle(change, placement::CategoryLayer(build->item->type), actions);
    PlacePreviews(change, actions);
  }
  if (auto* history = ur.get()) history->AddStep(std::move(actions), "brush");
  Reset();
}

void Brush::Reset() {
  ShowPressed(false);
  brush = false;
  platform::Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    GameObject& child = own.GetChild(i)->gameObject();
    if (!child.destroyPending()) platform::Destroy(&child);
  }
  // Dropping the corner references makes HasRectangle false at once, without waiting for the
  // destroyed markers to go.
  pos1Block = pos2Block = highlight = nullptr;
  previews_.clear();
  paintedItem_ = nullptr;
  if (auto* marker = blockTemplate.get()) platform::Destroy(marker);
  blockTemplate = nullptr;
  tempRenderer = nullptr;
  position1 = position2 = Vector2{0, 0};
  for (std::size_t i = 0; i < allBtns.size(); ++i) {
    platform::Button* shape = allBtns[i].get();
    if (!shape) continue;
    shape->set_interactable(true);
    if (i < shapeColors_.size() && shape->colors != shapeColors_[i]) shape->colors = shapeColors_[i];
  }
  if (auto* settings = brushSettings.get(); settings && settings->activeSelf()) settings->SetActive(false);
}

// The corners and the highlight stay, so the stroke goes on and a later shape request can draw
// again.
void Brush::Clear() {
  for (const auto& preview : previews_)
    if (auto* object = preview.get(); object && !object->destroyPending()) platform::Destroy(object);
  previews_.clear();
  paintedItem_ = nullptr;
}

bool Brush::IsPointerOverUIObject() const {
  auto* events = platform::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

// Both ends are inclusive. The bounds are the ones ShowRectangle stored last, so they belong to
// the current stroke only while HasRectangle is true.
BrushRect Brush::Rectangle() const {
  return {{int(minPos.x), int(minPos.y)}, {int(maxPos.x), int(maxPos.y)}};
}

void Brush::ShowPressed(bool pressed) {
  const platform::Color look = pressed ? btnPressed : btnNormal;
  // The selected colour changes along with the normal one, or the button would look different
  // while it holds the selection after a click.
  btnColor.normalColor = look;
  btnColor.selectedColor = look;
  if (auto* button = brushBtn.get(); button && button->colors != btnColor) button->colors = btnColor;
}

// False without a camera, leaving `cell` untouched, and false for a cell outside the grid, in
// which case `cell` has been written all the same.
bool Brush::PointerCell(Vector2& cell) {
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return false;
  const Vector2 pointer = CurrentInput().primaryPosition();
  cell = placement::SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
  return placement::IsInsideGrid(cell);
}

void Brush::FollowPointer() {
  // On a phone the marker is fully transparent but still exists, as Update moves it without
  // asking.
  const float opacity = platform::Application::IsPhone() ? 0.f : kPointerMarkerOpacity;
  GameObject* marker = blockTemplate.get();
  if (!marker) {
    marker = GameObject::Create(kPointerMarkerName);
    tempRenderer = marker->AddComponent<platform::SpriteRenderer>();
    tempRenderer->sortingOrder = kPointerMarkerOrder;
    blockTemplate = marker;
  }
  auto* renderer = tempRenderer.get();
  renderer->sprite = isItPos1 ? pos1Sprite : pos2Sprite;
  renderer->color = {1, 1, 1, opacity};
}

void Brush::SetCorner(Vector2 cell) {
  const bool first = isItPos1;
  const platform::Ref<GameObject>& other = first ? pos2Block : pos1Block;
  const Vector2 otherCell = first ? position2 : position1;
  // The two corners never share a cell. With one corner on (4, 2), a press on (4, 2) is ignored
  // and the turn is not used up; a press on (5, 2) gives a rectangle of two cells. The check
  // counts only while the other marker exists, because its stored position is (0, 0) after a
  // reset.
  if (other && placement::SameCell(CellPosition(cell), CellPosition(otherCell))) return;
  GameObject* marker = first ? Marker(pos1Block, kCorner1Name, pos1Sprite, 1, kCornerOrder)
                             : Marker(pos2Block, kCorner2Name, pos2Sprite, 1, kCornerOrder);
  marker->transform().set_position(CellPosition(cell));
  (first ? position1 : position2) = cell;
  // Once both corners stand, the next press moves the one set longer ago, so the rectangle can be
  // adjusted without starting over.
  isItPos1 = !isItPos1;
}

void Brush::ShowRectangle() {
  GameObject* area = Marker(highlight, kHighlightName, highlightSprite, kHighlightOpacity, kHighlightOrder);
  // Both corner cells count, hence the + 1: corners at x = 2 and x = 5 give a width of 4, centred
  // on 3.5.
  const Vector3 size(std::abs(position1.x - position2.x) + 1, std::abs(position1.y - position2.y) + 1, 1);
  if (area->transform().localScale() != size) area->transform().set_localScale(size);
  const Vector3 centre = CellPosition((position1 + position2) * 0.5f);
  if (area->transform().position() != centre) area->transform().set_position(centre);

  const Vector2 low(std::min(position1.x, position2.x), std::min(position1.y, position2.y));
  const Vector2 high(std::max(position1.x, position2.x), std::max(position1.y, position2.y));
  // This runs on every frame with a rectangle, while the previews need work only when a bound has
  // moved.
  if (low == minPos && high == maxPos) return;
  minPos = low;
  maxPos = high;
  ChangeShape(std::to_string(lastShape) + ", false");
}

void Brush::DrawPreviews(const std::vector<BrushCell>& shapeCells) {
  placement::BuildSystem* build = bs.get();
  if (!build || !build->item) {
    Clear();
    return;
  }
  // Previews are kept in drawing order; one taken away from outside would
  // break that order, so the drawing then starts afresh.
  for (const auto& preview : previews_)
    if (!preview || preview->destroyPending()) {
      Clear();
      break;
    }
  const placement::Items& item = *build->item;
  const std::string name = PreviewName(item);
  // Refused cells are dropped before objects are matched to cells, so preview i stands on cells[i]
  // without holes.
  const std::vector<BrushCell> cells = Allowed(shapeCells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    GameObject* preview = i < previews_.size() ? previews_[i].get() : nullptr;
    if (!preview) {
      preview = GameObject::Create(name, &transform());
      auto* renderer = preview->AddComponent<platform::SpriteRenderer>();
      renderer->color = {1, 1, 1, kPreviewOpacity};
      renderer->sortingOrder = kPreviewOrder;
      previews_.emplace_back(preview);
    }
    preview->transform().set_position({float(cells[i].x), float(cells[i].y), 0});
    Paint(*preview);
  }
  // With 10 previews kept and 6 cells to show, the first 6 were moved and entries 6 to 9 go here.
  for (std::size_t i = cells.size(); i < previews_.size(); ++i)
    if (auto* surplus = previews_[i].get()) platform::Destroy(surplus);
  previews_.resize(std::min(previews_.size(), cells.size()));
  paintedItem_ = build->item;
  paintedSprite_ = item.sprite;
  paintedName_ = item.name;
}

void Brush::KeepPreviewsInStepWithHand() {
  if (previews_.empty()) return;
  placement::BuildSystem* build = bs.get();
  const std::shared_ptr<placement::Items> item = build ? build->item : nullptr;
  if (!item) {
    Clear();
    return;
  }
  // The pointer alone is not enough: the same record can have been given another sprite or name
  // since the previews were painted.
  if (item == paintedItem_ && item->sprite == paintedSprite_ && item->name == paintedName_) return;
  for (const auto& preview : previews_)
    if (auto* object = preview.get()) Paint(*object);
  paintedItem_ = item;
  paintedSprite_ = item->sprite;
  paintedName_ = item->name;
}

// Needs a build system with an item in hand; both callers check that first.
void Brush::Paint(GameObject& preview) {
  const placement::Items& item = *bs->item;
  // Compares length and ending instead of building the full name for each preview. For an item
  // "Lava" the name is "Temp Lava", 4 + 1 + 4 = 9 characters; the start is the same for all
  // previews.
  if (preview.name().size() != kPreviewPrefix.size() + 1 + item.name.size() ||
      !preview.name().ends_with(item.name))
    preview.set_name(PreviewName(item));
  auto* renderer = preview.GetComponent<platform::SpriteRenderer>();
  if (renderer->sprite != item.sprite) renderer->sprite = item.sprite;
}

// The whole rectangle is cleared of the hand item's layer, not only the
// shape's cells; items of other categories stay.
void Brush::ClearRectangle(placement::GridChange& change, int layer, std::vector<Action>& actions) {
  const BrushRect rect = Rectangle();
  platform::Transform& root = change.root();
  for (int i = 0; i < root.childCount(); ++i) {
    GameObject& object = root.GetChild(i)->gameObject();
    if (object.destroyPending() || object.layer() != layer) continue;
    const Vector3 at = object.transform().position();
    const Vector2 cell = placement::SnapToCell(at.xy());
    if (cell.x < rect.min.x || cell.x > rect.max.x || cell.y < rect.min.y || cell.y > rect.max.y) continue;
    // An item that does not sit on the cell it snaps to is left alone, even inside the rectangle.
    if (!placement::SameCell(at, CellPosition(cell))) continue;
    auto* placed = object.GetComponent<placement::BlockSystem>();
    if (!placed) continue;
    if (placed->withdrawn() || bs->Locked(object)) continue;
    // Recorded before the removal, while the item and its position can still be read from the
    // object.
    actions.push_back(Action::Removal(placed->item, at));
    change.Remove(*placed);
  }
}

void Brush::PlacePreviews(placement::GridChange& change, std::vector<Action>& actions) {
  const placement::Items& item = *bs->item;
  platform::Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i) {
    GameObject& preview = own.GetChild(i)->gameObject();
    if (!IsPreview(preview)) continue;
    const Vector3 at = preview.transform().position();
    // Asked again although the previews were filtered when drawn: since then the category may have
    // been locked or a cell taken.
    if (Refuses(at.xy())) continue;
    auto* renderer = preview.GetComponent<platform::SpriteRenderer>();
    platform::SpritePtr picture = renderer ? renderer->sprite : item.sprite;
    // The placed item and the undo step share this one record, made with the picture the preview
    // shows. It is moved into the action only after Place has used it.
    std::shared_ptr<placement::Items> record = placement::WithSprite(item, picture);
    change.Place(record, picture, at, placement::PlacedOpacity::Opaque);
    actions.push_back(Action::Placement(std::move(record), at));
  }
}

// A click's rule: the cell is taken for the hand item by what it does not
// stack with (the base rows, a prop under a block, a block under a prop).
// Items of its own category are not in the way: the stroke replaces them.
bool Brush::Refuses(Vector2 cell) const {
  const placement::BuildSystem* build = bs.get();
  // With no item in hand or its category locked, every cell is refused, so no preview is drawn and
  // nothing is placed.
  if (!build || !build->item || build->Locked(*build->item)) return true;
  const storage::ItemType type = build->item->type;
  platform::LayerMask taken = build->OccupancyLayers(type);
  // Takes the hand item's own layer out of the mask. If layers 8 and 9 were taken and 8 were its
  // own, only 9 would be tested.
  taken.value &= ~platform::LayerMask::Bit(placement::CategoryLayer(type));
  return platform::Physics2D::OverlapPoint(cell, taken) != nullptr;
}

std::vector<BrushCell> Brush::Allowed(const std::vector<BrushCell>& cells) const {
  std::vector<BrushCell> allowed;
  allowed.reserve(cells.size());
  for (const BrushCell& cell : cells)
    if (!Refuses({float(cell.x), float(cell.y)})) allowed.push_back(cell);
  return allowed;
}

// Creates the object on first use and afterwards returns it unchanged, so picture, opacity and
// order count only at creation. Being a child of the brush, it is taken away by the loop in Reset.
GameObject* Brush::Marker(platform::Ref<GameObject>& slot, const char* name, const platform::SpritePtr& picture,
                          float opacity, int order) {
  if (GameObject* existing = slot.get()) return existing;
  GameObject* marker = GameObject::Create(name, &transform());
  auto* renderer = marker->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = picture;
  renderer->color = {1, 1, 1, opacity};
  renderer->sortingOrder = order;
  slot = marker;
  return marker;
}

}  // namespace tools
