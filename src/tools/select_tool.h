#pragma once
// The planner's select tool. While it is on (the tool bar's "selectBtn" or
// the select hot key) single placement rests, and a drag over the grid
// marks a rectangle, shown as a dashed outline with its size in the
// notice ("12 × 5"). With a rectangle marked: Ctrl+C copies it (also to the
// system clipboard, in the text form of selection_text.h), Ctrl+X cuts it,
// Delete removes it, and dragging from inside it moves it.
//
// Ctrl+V pastes what the clipboard holds: the items follow the pointer as
// a faint preview, H and V flip them, the rotate bindings (E and Q at
// first) turn them a quarter round, a click places them and Escape
// cancels. The same bindings, or the tool's "rotateBtn", turn the marked
// items in place. Text that is not a selection pastes nothing and says so. Items
// whose names the catalogue does not know are left out and counted in the
// notice; the others take the catalogue's category.
//
// Each paste, cut, delete, move or turn is one undo step. Custom blocks the open
// world lacks are added to its list (within `mostCustomBlocks`), and the
// items of the ones that find no slot are left out with a notice.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "placement/action.h"
#include "placement/planner_modes.h"
#include "placement/selection.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"
#include "storage/serial_list.h"
#include "storage/world_data.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace platform

namespace placement {
class ActionTracker;
class Handler;
struct Items;
class UndoRedo;
}

namespace tools {

inline constexpr const char* kSelectionOutlineName = "Selection Outline";
inline constexpr const char* kPastePreviewName = "Paste Preview";

class SelectTool : public platform::Component, public placement::SelectMode {
 public:
  static constexpr float kPreviewOpacity = 0.4f;
  static constexpr int kPreviewSortingOrder = 30;
  static constexpr int kOutlineSortingOrder = 60;
  static constexpr double kMessageSeconds = 2;

  // The placement root whose items are selected; "Block Placement" when unset.
  platform::Ref<platform::GameObject> placement;
  // The item catalogue pasted names are checked against; "Handler" when
  // unset. Without one, names are taken as the text gives them.
  platform::Ref<placement::Handler> catalogue;
  platform::Ref<placement::UndoRedo> undoRedo;
  platform::Ref<platform::Button> selectBtn;
  // Turns the paste or the marked items clockwise; none: keys only.
  platform::Ref<platform::Button> rotateBtn;
  // Where the size and what was done show; none: silent.
  platform::Ref<platform::Text> notice;
  // "Main Camera" when unset.
  platform::Ref<platform::Camera> cam;
  // The open world's custom blocks, which pastes may add to.
  storage::SerialList<storage::CustomData>* worldCustom = nullptr;
  int mostCustomBlocks = 50;
  // Told after a paste added custom blocks to the world.
  std::function<void()> customAdded;
  // The flags of the planner menu; while they suspend building, so does the tool.
  const placement::PlannerModes* menu = nullptr;
  // Brush mode takes the pointer; the tool rests while it is on.
  const placement::BrushMode* brush = nullptr;
  platform::Color outlineColor{1, 0.85f, 0.3f, 1};
  // Whether the view locks items of this name and category: they are not
  // lifted (copied to a move, cut, deleted, turned), and nothing is put
  // down over a rectangle that holds one. Unset: nothing is locked.
  std::function<bool(std::string_view name, storage::ItemType type)> locks;

  SelectTool() = default;
  SelectTool(const SelectTool&) = delete;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void Toggle();
  void Copy();
  void Cut();
  void Delete();
  // Reads the clipboard and starts following the pointer.
  void Paste();
  // Starts following the pointer with `selection`, saying `message`.
  void PasteSelection(placement::Selection selection, std::string message);
  void FlipHorizontally();
  void FlipVertically();
  // Turns the paste a quarter round, or else the marked items in place (as
  // one undo step, the rectangle keeping its lower left cell).
  void Rotate(bool clockwise);
  // Places the paste with its lower left cell at `cell`.
  void PlaceAt(platform::Vector2 cell);
  void CancelPaste();
  // Moves the marked items by (dx, dy) cells, less what would take the
  // selection past the world's edge.
  void MoveBy(int dx, int dy);

  const std::optional<placement::CellRect>& marked() const { return marked_; }
  void Mark(placement::CellRect rect);
  const placement::Selection& pasted() const { return paste_; }

 private:
  bool Suspended() const;
  bool PointerCell(platform::Vector2& cell);
  void HandleKeys();
  void HandlePointer();
  void FollowPointer();
  void EndTool();
  void ClearMark();
  void ShowOutline(placement::CellRect rect);
  void ShowPreview();
  void DestroyPreview();
  platform::Vector2 PasteCorner(platform::Vector2 pointer) const;
  // One undo step that `what` names ("paste", "move" ...).
  void Record(std::vector<placement::Action> changes, std::string what);
  std::size_t RemoveMarked(const std::vector<storage::BlockData>& world, std::string what);
  // The items as they are now, without the locked ones.
  std::vector<storage::BlockData> UnlockedItems();
  // True (and says so, `what` naming the refused change) when a locked item
  // lies inside `rect`.
  bool RefusedByLock(placement::CellRect rect, std::string_view what);
  const std::vector<storage::CustomData>& CustomList() const;
  void Say(std::string message);
  void ShowNotice();
  platform::Transform& Root();

  const placement::Items* CatalogueEntry(std::string_view name, storage::ItemType pasted) const;
  // Undo and redo of a move take the outline with the items.
  void FollowUndoneStep(const placement::ActionTracker& step, bool undone);
  void RememberMove(const std::vector<placement::Action>& changes, placement::CellRect from, placement::CellRect to);
  // The marked items of `world` lifted and `moved` (they, moved or turned)
  // put down at `to`'s lower left cell, as one undo step.
  void PutMarkedAt(const std::vector<storage::BlockData>& world, const placement::Selection& moved,
                   placement::CellRect to, std::string what, std::string_view done);

  // A move step of the history, known by the record of its first change
  // (held, so no later record takes its address), and where it took the
  // selection from and to.
  struct MoveStep {
    std::shared_ptr<const placement::Items> first;
    placement::CellRect from, to;
  };
  std::vector<MoveStep> moves_;
  std::optional<placement::CellRect> marked_;
  placement::Selection paste_;
  enum class Drag { None, Marking, Moving } drag_ = Drag::None;
  platform::Vector2 dragFrom_;
  platform::Vector2 dragTo_;
  platform::Ref<platform::GameObject> outline_;
  platform::Ref<platform::GameObject> preview_;
  std::string message_;
  double messageUntil_ = 0;
  platform::ListenerId buttonListener_ = 0;
  platform::ListenerId rotateListener_ = 0;
};

}  // namespace tools
