#pragma once
// Pointer input over the grid turned into placed and removed items. It sits
// on the placement root "Block Placement", whose children are the placed
// items, and holds the item in the user's hand.
//
// Every frame it snaps the pointer to a cell, shows the hand item there as a
// half-transparent preview (red when the cell is taken), places on the
// primary button, removes on the secondary button (or the primary one in
// remove mode, on phones), picks up the item under the pointer on the middle
// button (the item drawn on top of a stacked cell) and shows the cell in
// the coordinate label, in every mode (moving the camera, the brush and
// the select tool too). Placements and removals by the
// secondary button are handed to the undo history, all those of one press
// (a click or a drag) as one step; removals in remove mode are not. While the secondary button is held over something the hand may
// not remove, the preview turns red, so the user sees why nothing happens.
// A primary press that closed a panel (PlannerModes::pressUsed) paints
// nothing.
//
// A drag paints without gaps: when the pointer has crossed several cells
// since the last frame with a button held, every cell of the grid line
// between gets the same placement or removal, in the same undo step. A drag
// that goes past the world's edge, or over the interface, carries on there:
// the cells of its line up to the edge, and those under the interface, are
// painted too, and it paints on when the pointer comes back.
//
// A primary click with the line key held (Shift) places the hand item on
// every cell of the grid line from the last placed cell to the clicked one,
// through the same rules and in the same undo step as a drag over them.
//
// The preview is a root object, not a child of the placement root, so that
// saving, statistics and clearing never see it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "placement/items.h"
#include "placement/planner_modes.h"
#include "placement/undo_history.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/input/key_code.h"
#include "platform/base/math.h"
#include "platform/core/object.h"

namespace platform {
class BoxCollider2D;
class Button;
class Camera;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace platform

namespace placement {

class GridChange;

class BlockSystem;
class UndoRedo;

inline constexpr const char* kBlockTemplateName = "Current Block Template";

class BuildSystem : public platform::Component, public ItemRestorer {
 public:
  static constexpr int kPreviewSortingOrder = 20;
  static constexpr float kPreviewOpacity = 0.5f;

  BuildSystem();

  std::shared_ptr<Items> item;
  bool remove = false;
  platform::Ref<platform::GameObject> blockTemplate;
  platform::SpriteRenderer* tempRenderer = nullptr;
  platform::LayerMask blockLayer, backgroundLayer, propsLayer, specialLayer, wireLayer;
  bool blocked = false;
  platform::Ref<platform::Text> coord;
  platform::Ref<platform::Button> removeBtn;
  // Set by the planner scene; while unset nothing suspends building.
  const PlannerModes* menu = nullptr;
  const BrushMode* brush = nullptr;
  const SelectMode* select = nullptr;
  const FillMode* fill = nullptr;
  // Held with a primary click, the line from the last placed cell: the
  // line binding's key (left Shift at first), and the right one with it.
  std::function<platform::KeyCode()> lineKey;
  // Whether the view locks items like `record` (their category, or custom
  // blocks): no tool places or removes them. Unset: nothing is locked.
  std::function<bool(const Items& record)> locked;
  platform::Ref<UndoRedo> undoredo;
  // The camera the pointer is read through; "Main Camera" when unset.
  platform::Ref<platform::Camera> cam;

  void Start() override;
  void Update() override;

  void Remover();
  bool IsPointerOverUIObject() const;
  void RemoveUndoStorer(const BlockSystem& placed);
  void AddBackItem(const std::shared_ptr<Items>& record, platform::Vector3 position) override;
  void RemoveBackItem(const std::shared_ptr<Items>& record, platform::Vector3 position) override;
  void AsOneChange(const std::function<void()>& apply) override;

  // The cell of the last item placed by a click or a drag, the start of a
  // line; none before the first.
  const std::optional<platform::Vector2>& lastPlaced() const { return lastPlaced_; }
  // The cells a line to `cell` would place on, the last placed one left
  // out; none when there is no line to draw.
  std::vector<platform::Vector2> LineTo(platform::Vector2 cell) const;
  bool LineHeld() const;
  // A mode, a panel or another tool keeps clicks from placing.
  bool BuildingSuspended() const;

  bool Locked(const Items& record) const { return locked && locked(record); }
  bool Locked(const platform::GameObject& placed) const;

  // The layer set that makes a cell taken for an item of `type`.
  platform::LayerMask OccupancyLayers(storage::ItemType type) const;

 private:
  // The change an undo or redo step is applied in, while it is.
  template <class Apply>
  void InChange(Apply&& apply);
  GridChange* change_ = nullptr;

  void KeepRemoveModeInStep();
  void ShowPreview();
  void DestroyPreview();
  void TintPreview(bool refused);
  void ShowPointerCell();
  bool PointerCell(platform::Vector2& cell);
  // What stands in the way on `cell` for the hand item (sets `blocked`), and
  // what the hand may remove there.
  platform::BoxCollider2D* TestCell(platform::Vector2 cell);
  void FillDragGap(platform::Vector2 from, platform::Vector2 to, bool primary, bool secondary, bool toCellToo);
  platform::BoxCollider2D* RemovableAt(platform::Vector2 cell) const;
  bool RefusesRemoval(platform::BoxCollider2D* removable, platform::Vector2 cell) const;
  // False when the frame's build step must stop here.
  bool PrimaryButton(platform::BoxCollider2D* removable, platform::Vector3 cell);
  bool SecondaryButton(platform::BoxCollider2D* removable);
  void Place(platform::Vector3 cell);
  void PickUp(platform::Vector2 cell);
  void Record(const Action& action);
  void EndPress();
  // How far outside the world a pointer's cell is taken, at most.
  static constexpr int kFarCells = 200;

  void PlaceLine(platform::Vector2 to);

  // The cell of the last frame's build step while a button was held.
  std::optional<platform::Vector2> dragFrom_;
  std::optional<platform::Vector2> lastPlaced_;
};

}  // namespace placement
