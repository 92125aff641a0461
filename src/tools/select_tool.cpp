/*
 * Each frame Update turns keys and pointer into operations on two pieces of state: a marked
 * rectangle and a selection waiting to be pasted. Every edit reads the placed items afresh,
 * changes the grid through a GridChange and hands the resulting actions to the undo history as one
 * step. Moving and turning share one path, which lifts the marked items before planning where they
 * land, while pasting plans straight onto the grid. The outline and preview are throwaway objects
 * rebuilt from that state, and the notice is worked out again from it. Start must run first,
 * because it finds the placement root and hooks up the buttons and history.
 */
#include "tools/select_tool.h"

#include <cctype>
#include <utility>

#include "placement/category.h"
#include "placement/grid.h"
#include "placement/grid_change.h"
#include "placement/handler.h"
#include "placement/layers.h"
#include "placement/placed_item.h"
#include "placement/selection_grid.h"
#include "placement/selection_text.h"
#include "placement/action_tracker.h"
#include "placement/undo_redo.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/clipboard.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "tools/catalogue_lookup.h"
#include "tools/hotkeys.h"
#include "tools/layer_view.h"

namespace tools {

using platform::KeyCode;
using platform::Vector2;
using platform::Vector3;
using placement::CellRect;

namespace {

constexpr float kDashLength = 0.5f;
constexpr float kDashThickness = 0.25f;

platform::Input& CurrentInput() { return platform::Engine::Current().input; }
// An unbound hot key is KeyCode::None and never counts as pressed.
bool KeyDown(KeyCode key) { return key != KeyCode::None && CurrentInput().GetKeyDown(key); }
bool ControlHeld() {
  const platform::Input& input = CurrentInput();
  return input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl) ||
         input.GetKey(KeyCode::LeftCommand) || input.GetKey(KeyCode::RightCommand);
}

// With no event system the answer is false, so clicks go to the grid.
bool PointerOverInterface() {
  auto* events = platform::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

// Truncates toward zero, so it is exact only for floats that already hold whole cell numbers,
// negative ones included.
int Cell(float v) { return static_cast<int>(v); }

// "E or Q": the keys the rotate bindings have now.
std::string TurnKeys() {
  // Unbound keys are skipped: with only E bound the notice says "E turns", and with neither bound
  // it says "Rotate turns", after the button.
  std::string keys;
  for (KeyCode key : {Hotkeys::Current(&KeyBindings::rotate), Hotkeys::Current(&KeyBindings::rotateBack)})
    if (key != KeyCode::None) keys += (keys.empty() ? "" : " or ") + std::string(platform::KeyCodeName(key));
  return keys.empty() ? "Rotate" : keys;
}

// Keeps a drag on the border cells when the pointer runs past the grid.
Vector2 ClampToGrid(Vector2 cell) {
  return {std::clamp(cell.x, float(placement::kMinCellX), float(placement::kMaxCellX)),
          std::clamp(cell.y, float(placement::kMinCellY), float(placement::kMaxCellY))};
}

// The part of `rect` inside the grid; nothing when none is.
std::optional<CellRect> InsideGrid(CellRect rect) {
  // Both ends of a CellRect are inclusive. A rectangle five cells wide starting one cell before
  // kMaxCellX keeps two columns; one wholly outside ends up with its minimum beyond its maximum,
  // which the size test below catches.
  CellRect clipped{std::max(rect.minX, placement::kMinCellX), std::max(rect.minY, placement::kMinCellY),
                   std::min(rect.maxX, placement::kMaxCellX), std::min(rect.maxY, placement::kMaxCellY)};
  if (clipped.Width() < 1 || clipped.Height() < 1) return std::nullopt;
  return clipped;
}

// Cells of the planner's frame, where nothing is placed.
bool OnFrame(int x, int y) {
  return platform::Physics2D::OverlapPoint({float(x), float(y)},
                                           platform::LayerMask::Bit(placement::ProtectedLayer())) != nullptr;
}

// One pixel at one pixel per unit gives a sprite the size of one cell, so the scale set in AddDash
// is the dash's size in cells.
platform::SpritePtr WhitePixel() {
  platform::Bitmap pixel(1, 1);
  pixel.at(0, 0) = {255, 255, 255, 255};
  return platform::Sprite::Create(platform::Texture::Fixed(std::move(pixel)), 1, {0.5f, 0.5f},
                                  "Selection Dash");
}

void AddDash(platform::Transform& parent, const platform::SpritePtr& pixel, platform::Color color, Vector2 centre,
             Vector2 size) {
  auto* dash = platform::GameObject::Create("dash", &parent);
  dash->transform().set_localPosition({centre.x, centre.y, 0});
  dash->transform().set_localScale({size.x, size.y, 1});
  auto* renderer = dash->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = pixel;
  renderer->color = color;
  renderer->sortingOrder = SelectTool::kOutlineSortingOrder;
}

}  // namespace

// References already set from outside are kept; only unset ones are looked up by name. The
// listeners and the history callback capture `this`, so OnDestroy has to undo each of them.
void SelectTool::Start() {
  if (!placement) placement = platform::GameObject::Find(placement::kPlacementRootName);
  if (!catalogue)
    if (auto* handler = platform::GameObject::Find("Handler")) catalogue = handler->GetComponent<placement::Handler>();
  if (auto* history = undoRedo.get())
    history->stepApplied = [this](const placement::ActionTracker& step, bool undone) { FollowUndoneStep(step, undone); };
  if (auto* button = selectBtn.get()) buttonListener_ = button->onClick.AddListener([this] { Toggle(); });
  if (auto* button = rotateBtn.get()) rotateListener_ = button->onClick.AddListener([this] { Rotate(true); });
}

void SelectTool::OnDestroy() {
  if (auto* button = selectBtn.get()) button->onClick.RemoveListener(buttonListener_);
  if (auto* button = rotateBtn.get()) button->onClick.RemoveListener(rotateListener_);
  // The history has a single callback slot, and leaving it set would let a later undo call into a
  // destroyed tool.
  if (auto* history = undoRedo.get()) history->stepApplied = nullptr;
}

void SelectTool::Update() {
  // While suspended, neither keys nor pointer are read and the notice keeps its last text.
  if (Suspended()) return;
  // Keys come before the pointer, so a toggle or paste made by key already decides which pointer
  // handler runs in this frame.
  HandleKeys();
  if (select && pasting)
    FollowPointer();
  else if (select)
    HandlePointer();
  ShowNotice();
}

void SelectTool::LateUpdate() {
  // Suspended is not asked here, so Escape drops a paste even while the menu or the brush holds
  // the tool back.
  if (pasting && KeyDown(KeyCode::Escape)) CancelPaste();
}

void SelectTool::Toggle() {
  select = !select;
  // Switching off drops the paste, the mark and any drag, so the tool comes back on with nothing
  // marked.
  if (!select) EndTool();
}

void SelectTool::Copy() {
  if (!marked_ || !placement) return;
  const placement::Selection copied =
      placement::CopySelection(placement::PlacedItems(Root()), CustomList(), *marked_);
  // The clipboard text is the only copy kept; Paste reads it back from there, so a selection can
  // also come from outside the app.
  platform::Clipboard::SetText(placement::SelectionToText(copied));
  Say("Copied " + placement::CountText(copied.items.size()));
}

void SelectTool::Cut() {
  if (!marked_ || !placement) return;
  const std::vector<storage::BlockData> world = placement::PlacedItems(Root());
  platform::Clipboard::SetText(placement::SelectionToText(placement::CopySelection(world, CustomList(), *marked_)));
  Say("Cut " + placement::CountText(RemoveMarked(UnlockedItems(), "cut")));
}

void SelectTool::Delete() {
  if (!marked_ || !placement) return;
  Say("Deleted " + placement::CountText(RemoveMarked(UnlockedItems(), "delete")));
}

// The marked items of `world` (the items as they are now) leave the grid as
// one undo step; how many left.
std::size_t SelectTool::RemoveMarked(const std::vector<storage::BlockData>& world, std::string what) {
  placement::GridChange change(Root());
  std::vector<placement::Action> removed = placement::RemoveFromGrid(change, placement::ItemsInside(world, *marked_));
  // Counted before the move below, after which the vector's size can no longer be relied on.
  const std::size_t count = removed.size();
  Record(std::move(removed), std::move(what));
  return count;
}

void SelectTool::Paste() {
  std::optional<placement::Selection> read = placement::SelectionFromText(platform::Clipboard::GetText());
  if (!read) {
    Say(placement::kNotASelectionNotice);
    return;
  }
  if (catalogue)
    placement::KeepCatalogueItems(*read, [this](std::string_view name, storage::ItemType pasted) {
      return CatalogueEntry(name, pasted);
    });
  // Stops only when the catalogue check left nothing to paste. If some items remain, the paste
  // goes on with those.
  if (read->empty() && read->unknownLeftOut > 0) {
    Say("Nothing pasted: " + placement::CountText(std::size_t(read->unknownLeftOut)) + " not in the catalogue");
    return;
  }
  // The empty message leaves the notice free for the size and key hints, once any earlier message
  // has run out.
  PasteSelection(std::move(*read), "");
}

void SelectTool::PasteSelection(placement::Selection selection, std::string message) {
  paste_ = std::move(selection);
  // Update follows the pointer only with both flags set, so a paste switches the tool on if it was
  // off. The tool stays on after the paste is placed or cancelled.
  select = true;
  pasting = true;
  // A drag under way is given up; otherwise it would resume after the paste from an old starting
  // cell.
  drag_ = Drag::None;
  ShowPreview();
  if (!message.empty()) Say(std::move(message));
}

void SelectTool::FlipHorizontally() {
  if (!pasting) return;
  placement::FlipHorizontally(paste_);
  ShowPreview();
}

void SelectTool::FlipVertically() {
  if (!pasting) return;
  placement::FlipVertically(paste_);
  ShowPreview();
}

void SelectTool::PlaceAt(Vector2 cell) {
  if (!pasting || !placement) return;
  const placement::PasteAt at{Cell(cell.x), Cell(cell.y)};
  // The last cell is the corner plus the size less one: a paste 5 wide at x 3 covers 3 to 7. A
  // refusal returns before anything changes, so the paste stays on the pointer and can be placed
  // elsewhere.
  if (RefusedByLock({at.x, at.y, at.x + paste_.width - 1, at.y + paste_.height - 1}, "Pasted")) return;
  // Items of locked categories leave the paste itself before planning, so the plan and its notice
  // do not count them; their number is added to the message at the end.
  const std::size_t lockedOut =
      locks ? std::erase_if(paste_.items, [this](const placement::SelectedItem& item) { return locks(item.name, item.type); })
            : 0;
  const placement::PastePlan plan = placement::PlanPaste(placement::PlacedItems(Root()), CustomList(), paste_, at,
                                                         mostCustomBlocks, OnFrame);
  // The plan is made against the list without the new blocks, but they must be in it before
  // ApplyToGrid, which is given the list again. The callback runs once for the whole batch.
  if (worldCustom && !plan.addedCustom.empty()) {
    for (const storage::CustomData& block : plan.addedCustom) worldCustom->Add(block);
    if (customAdded) customAdded();
  }
  placement::GridChange change(Root());
  Record(placement::ApplyToGrid(change, plan, CustomList()), "paste");
  const CellRect placed{at.x, at.y, at.x + paste_.width - 1, at.y + paste_.height - 1};
  CancelPaste();
  // The pasted area becomes the mark, ready to be moved or turned, but only its part inside the
  // grid. If no part is inside, the earlier mark stays.
  if (auto inside = InsideGrid(placed)) Mark(*inside);
  Say(placement::PasteNotice(plan) +
      (lockedOut ? "; " + placement::CountText(lockedOut) + " of locked categories left out" : ""));
}

void SelectTool::CancelPaste() {
  pasting = false;
  DestroyPreview();
}

void SelectTool::MoveBy(int dx, int dy) {
  if (!marked_ || !placement) return;
  const CellRect to = placement::MovedInsideGrid(*marked_, dx, dy);
  // A drag that ends where it began, or one wholly held back by the grid's edge, leaves no undo
  // step.
  if (to == *marked_) return;
  const std::vector<storage::BlockData> world = UnlockedItems();
  PutMarkedAt(world, placement::CopySelection(world, CustomList(), *marked_), to, "move", "Moved");
}

void SelectTool::Rotate(bool clockwise) {
  // A waiting paste takes the turn before the marked items do. Nothing on the grid changes, so no
  // undo step is made.
  if (pasting) {
    clockwise ? placement::RotateClockwise(paste_) : placement::RotateCounterclockwise(paste_);
    ShowPreview();
    return;
  }
  if (!select || !marked_ || !placement) return;
  const std::vector<storage::BlockData> world = UnlockedItems();
  placement::Selection turned = placement::CopySelection(world, CustomList(), *marked_);
  clockwise ? placement::RotateClockwise(turned) : placement::RotateCounterclockwise(turned);
  // The rectangle turns along with the items: 12 by 5 becomes 5 by 12.
  PutMarkedAt(world, turned, placement::TurnedInsideGrid(*marked_), "rotate", "Turned");
}

void SelectTool::PutMarkedAt(const std::vector<storage::BlockData>& world, const placement::Selection& moved,
                             CellRect to, std::string what, std::string_view done) {
  // Must come before the removal, so that a refusal leaves the grid untouched. Locked items were
  // not lifted, so one inside the marked rectangle also refuses the change when `to` overlaps it.
  if (RefusedByLock(to, done)) return;
  placement::GridChange change(Root());
  std::vector<placement::Action> changes = placement::RemoveFromGrid(change, placement::ItemsInside(world, *marked_));
  const placement::PasteAt at{to.minX, to.minY};
  // The placed items are read again after the removal, so the lifted ones do not stand in their
  // own way. Moving a 3 wide selection by one cell makes the old and new places share two columns.
  const placement::PastePlan plan = placement::PlanPaste(placement::PlacedItems(Root()), CustomList(), moved, at,
                                                         mostCustomBlocks, OnFrame);
  std::vector<placement::Action> placed = placement::ApplyToGrid(change, plan, CustomList());
  // Removals come first and placements after them in the one step, so a single undo takes back
  // both.
  changes.insert(changes.end(), std::make_move_iterator(placed.begin()), std::make_move_iterator(placed.end()));
  // Has to run before Record, which moves the actions away; RememberMove needs the first one.
  RememberMove(changes, *marked_, to);
  Record(std::move(changes), std::move(what));
  Mark(to);
  Say(placement::PasteNotice(plan, done));
}

// In the category the text gives when the catalogue has the name there,
// else the catalogue's first entry of that name.
const placement::Items* SelectTool::CatalogueEntry(std::string_view name, storage::ItemType pasted) const {
  // Needs a catalogue; Paste calls this only when one is set.
  placement::Handler& items = *catalogue;
  for (const placement::InventorySlot& slot : items.InventoryOf(pasted).Container)
    if (slot.name == name) return slot.item.get();
  const CatalogueOrder order{&items.invBlocks, &items.invProps, &items.invBackgrounds, &items.invSpecials,
                             &items.invWires};
  return FindCatalogueItem(order, name).get();
}

std::vector<storage::BlockData> SelectTool::UnlockedItems() {
  std::vector<storage::BlockData> world = placement::PlacedItems(Root());
  if (locks) std::erase_if(world, [this](const storage::BlockData& item) { return locks(item.name, item.type); });
  return world;
}

// Looks at all placed items, not just the unlocked ones, and names the layer group of the first
// locked item it meets. `what` must not be empty, since its first letter is changed below.
bool SelectTool::RefusedByLock(CellRect rect, std::string_view what) {
  if (!locks) return false;
  for (const storage::BlockData& item : placement::ItemsInside(placement::PlacedItems(Root()), rect))
    if (locks(item.name, item.type)) {
      std::string done(what);
      // Callers pass the word that starts their success notice, so "Moved" becomes "Not moved:
      // ...". The cast is needed because tolower is undefined for negative char values.
      done[0] = char(std::tolower(static_cast<unsigned char>(done[0])));
      Say("Not " + done + ": " + std::string(LayerGroupName(GroupOf(item.name, item.type))) + " are locked there");
      return true;
    }
  return false;
}

void SelectTool::RememberMove(const std::vector<placement::Action>& changes, CellRect from, CellRect to) {
  if (changes.empty()) return;
  // A step the history let go of holds its first record no more.
  std::erase_if(moves_, [](const MoveStep& move) { return move.first.use_count() == 1; });
  moves_.push_back({changes.front().Item(), from, to});
}

// Recognises a move or turn by the address of its first record; other steps leave the mark alone.
// After a move from columns 2 to 4 to columns 5 to 7, undo marks 2 to 4 and redo marks 5 to 7.
void SelectTool::FollowUndoneStep(const placement::ActionTracker& step, bool undone) {
  if (!select || step.Actions().empty()) return;
  const placement::Items* first = step.Actions().front().Item().get();
  for (const MoveStep& move : moves_)
    if (move.first.get() == first) return Mark(undone ? move.from : move.to);
}

// The rectangle is taken as given, without clipping, so callers keep it inside the grid.
void SelectTool::Mark(CellRect rect) {
  marked_ = rect;
  ShowOutline(rect);
}

bool SelectTool::Suspended() const { return (menu && menu->SuspendBuilding()) || (brush && brush->brush); }

// False for a pointer outside the grid, yet `cell` is still filled in then, and HandlePointer
// relies on that to carry a drag past the edge.
bool SelectTool::PointerCell(Vector2& cell) {
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return false;
  Vector2 pointer = CurrentInput().mousePosition();
  cell = placement::SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
  return placement::IsInsideGrid(cell);
}

void SelectTool::HandleKeys() {
  // Keys typed into a focused text field must not toggle, paste or delete.
  if (menu && menu->inputFocused) return;
  if (KeyDown(Hotkeys::Current(&KeyBindings::select))) Toggle();
  const bool control = ControlHeld();
  // Tested before `select`, so pasting works with the tool off. Returning at once also keeps this
  // V from reaching the flip below.
  if (control && KeyDown(KeyCode::V)) {
    Paste();
    return;
  }
  if (!select) return;
  if (!control && KeyDown(Hotkeys::Current(&KeyBindings::rotate))) Rotate(true);
  if (!control && KeyDown(Hotkeys::Current(&KeyBindings::rotateBack))) Rotate(false);
  // Without Ctrl, a waiting paste takes the remaining keys, so Delete does not remove marked items
  // while the preview is out.
  if (pasting && !control) {
    if (KeyDown(KeyCode::H)) FlipHorizontally();
    if (KeyDown(KeyCode::V)) FlipVertically();
    return;
  }
  if (control && KeyDown(KeyCode::C)) Copy();
  if (control && KeyDown(KeyCode::X)) Cut();
  if (KeyDown(KeyCode::Delete)) Delete();
}

void SelectTool::HandlePointer() {
  const platform::Input& input = CurrentInput();
  Vector2 cell;
  const bool onGrid = PointerCell(cell);
  if (drag_ == Drag::None) {
    // Only the press that starts a drag has to be on the grid, off the interface and not already
    // used by the menu. Once begun, the drag goes on wherever the pointer goes.
    if (!input.GetMouseButtonDown(0) || !onGrid || PointerOverInterface() || (menu && menu->pressUsed)) return;
    const bool inside = marked_ && marked_->Contains(Cell(cell.x), Cell(cell.y));
    // Moving begins only with a rectangle marked, and EndTool clears the mark and the drag
    // together, so `marked_` can be read without a test while the drag is Moving.
    drag_ = inside ? Drag::Moving : Drag::Marking;
    dragFrom_ = dragTo_ = cell;
  } else {
    dragTo_ = ClampToGrid(cell);
  }
  // Whole cells from the start of the drag: from (4, 2) to (7, 1) gives 3 and -1.
  const int dx = Cell(dragTo_.x - dragFrom_.x), dy = Cell(dragTo_.y - dragFrom_.y);
  // Marking changes the mark itself in every frame, starting with a single cell. Moving only
  // shifts the outline, because MoveBy still needs the old rectangle to know which items to lift.
  if (drag_ == Drag::Marking)
    Mark(CellRect::Spanning(Cell(dragFrom_.x), Cell(dragFrom_.y), Cell(dragTo_.x), Cell(dragTo_.y)));
  else
    ShowOutline(placement::MovedInsideGrid(*marked_, dx, dy));
  if (input.GetMouseButton(0)) return;
  if (drag_ == Drag::Moving) {
    // Puts the outline back on the marked rectangle first, since MoveBy leaves it alone when
    // nothing moves or a lock refuses. A move that succeeds marks the new place.
    ShowOutline(*marked_);
    MoveBy(dx, dy);
  }
  drag_ = Drag::None;
}

void SelectTool::FollowPointer() {
  Vector2 cell;
  // Off the grid the preview waits at its last place and clicks do nothing.
  if (!PointerCell(cell) || !preview_) return;
  const Vector2 corner = PasteCorner(cell);
  preview_->transform().set_position({corner.x, corner.y, 0});
  const platform::Input& input = CurrentInput();
  // The click places at the corner just given to the preview, so items land where they are shown.
  // It comes last because a successful PlaceAt destroys the preview.
  if (input.GetMouseButtonDown(0) && !PointerOverInterface() && !(menu && menu->pressUsed)) PlaceAt(corner);
}

Vector2 SelectTool::PasteCorner(Vector2 pointer) const {
  // Centres the paste on the pointer, and the integer division keeps the corner on whole cells.
  // With the pointer at x 10, a width of 5 covers 8 to 12 and a width of 4 covers 9 to 12.
  return {pointer.x - float((paste_.width - 1) / 2), pointer.y - float((paste_.height - 1) / 2)};
}

void SelectTool::EndTool() {
  CancelPaste();
  ClearMark();
  drag_ = Drag::None;
}

void SelectTool::ClearMark() {
  marked_.reset();
  if (auto* outline = outline_.get()) platform::Destroy(outline);
  outline_ = nullptr;
}

// Only draws; `marked_` stays as it is, which lets a drag show where the items would go. The
// dashes are made anew on each call.
void SelectTool::ShowOutline(CellRect rect) {
  if (auto* old = outline_.get()) platform::Destroy(old);
  auto* outline = platform::GameObject::Create(kSelectionOutlineName);
  outline_ = outline;
  const platform::SpritePtr pixel = WhitePixel();
  // Cells are centred on whole coordinates, so their edges lie half a cell out. For minX 3 the
  // left edge is 2.5; the first dash is centred at 2.75 and covers 2.5 to 3, leaving a gap up to
  // 3.5.
  const float left = rect.minX - 0.5f, right = rect.maxX + 0.5f, bottom = rect.minY - 0.5f, top = rect.maxY + 0.5f;
  for (int i = 0; i < rect.Width(); ++i) {
    const float x = left + i + kDashLength / 2;
    AddDash(outline->transform(), pixel, outlineColor, {x, bottom}, {kDashLength, kDashThickness});
    AddDash(outline->transform(), pixel, outlineColor, {x, top}, {kDashLength, kDashThickness});
  }
  for (int i = 0; i < rect.Height(); ++i) {
    const float y = bottom + i + kDashLength / 2;
    AddDash(outline->transform(), pixel, outlineColor, {left, y}, {kDashThickness, kDashLength});
    AddDash(outline->transform(), pixel, outlineColor, {right, y}, {kDashThickness, kDashLength});
  }
}

void SelectTool::ShowPreview() {
  // Flips and turns change the stored offsets, so the preview is rebuilt rather than adjusted.
  DestroyPreview();
  auto* preview = platform::GameObject::Create(kPastePreviewName);
  preview_ = preview;
  // Pictures come from the paste's own custom blocks, as the open world may not have them yet.
  placement::StoredPictures pictures(paste_.custom);
  for (const placement::SelectedItem& item : paste_.items) {
    auto* faint = platform::GameObject::Create(item.name, &preview->transform());
    faint->transform().set_localPosition({float(item.dx), float(item.dy), 0});
    auto* renderer = faint->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = pictures.Find(item.sprite, item.type);
    renderer->color = {1, 1, 1, kPreviewOpacity};
    // Adding the category's ZIndex keeps the categories layered among themselves within the
    // preview.
    renderer->sortingOrder = kPreviewSortingOrder + placement::CategoryOf(item.type).ZIndex;
  }
  Vector2 cell;
  // Puts the new preview under the pointer straight away instead of at the origin until
  // FollowPointer next runs.
  if (PointerCell(cell)) {
    const Vector2 corner = PasteCorner(cell);
    preview->transform().set_position({corner.x, corner.y, 0});
  }
}

void SelectTool::DestroyPreview() {
  if (auto* preview = preview_.get()) platform::Destroy(preview);
  preview_ = nullptr;
}

void SelectTool::Record(std::vector<placement::Action> changes, std::string what) {
  // Without a history the change still stands, but it cannot be undone.
  if (auto* history = undoRedo.get()) history->AddStep(std::move(changes), std::move(what));
}

const std::vector<storage::CustomData>& SelectTool::CustomList() const {
  // Static, so the returned reference stays valid when there is no world list.
  static const std::vector<storage::CustomData> kNone;
  return worldCustom ? worldCustom->items() : kNone;
}

void SelectTool::Say(std::string message) {
  message_ = std::move(message);
  auto& engine = platform::Engine::Current();
  messageUntil_ = engine.time.time + kMessageSeconds;
  // The message goes at its time even in a window sleeping until then.
  engine.RequestFrameAt(messageUntil_);
  ShowNotice();
}

void SelectTool::ShowNotice() {
  auto* label = notice.get();
  if (!label) return;
  std::string text;
  // A recent message hides the paste hints, and those hide the size of the mark. With none of them
  // the label is emptied. The test is strict, so the frame requested for `messageUntil_` already
  // drops the message.
  if (platform::Engine::Current().time.time < messageUntil_)
    text = message_;
  else if (pasting)
    text = placement::SizeLabel(paste_.width, paste_.height) + ": click to place, H or V flips, " + TurnKeys() +
           " turns, Escape cancels";
  else if (select && marked_)
    text = placement::SizeLabel(marked_->Width(), marked_->Height());
  if (label->text != text) label->text = std::move(text);
}

// Callers must have checked that `placement` is set.
platform::Transform& SelectTool::Root() { return placement->transform(); }

}  // namespace tools
