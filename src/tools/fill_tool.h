#pragma once
// The fill tool. While it is on (the tool bar's "fillBtn" or the fill
// binding) single placement rests; the region a click would fill
// (fill_region.h) shows as a tinted overlay under the pointer, and a click
// puts the item in hand on each of its cells as one undo step ("fill").
// Cells where a click could not place the item (a prop under a block, a
// block under a prop, a locked category) are left as they are.
//
// Turning the brush or the select tool on turns the fill tool off, and
// turning it on turns them off; Escape turns it off (and is used up, so the
// menu does not open with it).
//
// The overlay is one picture of the grid, a pixel a cell, on a root object
// of its own ("Fill Preview"): no world picture draws it. It is worked out
// again when the pointer moves to another cell, the hand changes or an item
// of the world comes or goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "placement/planner_modes.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/color_block.h"
#include "platform/ui/ui_event.h"
#include "storage/world_data.h"
#include "tools/fill_region.h"

namespace platform {
class Button;
class Camera;
class GameObject;
}  // namespace platform

namespace placement {
class BlockSystem;
class BuildSystem;
class UndoRedo;
}  // namespace placement

namespace tools {

class Brush;
class SelectTool;

inline constexpr const char* kFillPreviewName = "Fill Preview";

class FillTool : public platform::Component, public placement::FillMode {
 public:
  static constexpr int kPreviewOrder = 18;
  // Before the planner menu, so that the Escape that ends the tool does not
  // open the menu too.
  static constexpr int kExecutionOrder = -10;

  platform::Ref<placement::BuildSystem> bs;
  platform::Ref<placement::UndoRedo> ur;
  platform::Ref<platform::Button> fillBtn;
  platform::Ref<Brush> brush;
  platform::Ref<SelectTool> select;
  // "Main Camera" when unset.
  platform::Ref<platform::Camera> cam;
  // Set by the planner scene; while they suspend building, so does the fill.
  const placement::PlannerModes* menu = nullptr;
  platform::Color previewColor{0.45f, 0.85f, 1, 0.45f};
  // The button's face while the tool is on.
  platform::Color pressedTint{0.45f, 0.75f, 1.0f, 1};

  FillTool() { executionOrder = kExecutionOrder; }
  FillTool(const FillTool&) = delete;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Toggle();
  // Fills the region of `cell` with the item in hand; how many cells took it.
  std::size_t FillAt(FillCell cell);
  // The cells the overlay shows now.
  const std::vector<FillCell>& previewed() const { return shown_; }

 private:
  bool PointerCell(FillCell& cell);
  void HandleKeys();
  void TakeOverFromOtherTools();
  std::vector<FillCell> PlaceableRegion(FillCell cell, std::vector<placement::BlockSystem*>* byCell = nullptr);
  std::vector<storage::BlockData> ItemsOfCategory(storage::ItemType type, std::vector<placement::BlockSystem*>* byCell);
  void ShowRegion(FillCell cell);
  void DrawOverlay();
  void HidePreview();
  void ShowPressed();

  platform::Ref<platform::GameObject> preview_;
  std::vector<FillCell> shown_;
  // What the overlay was worked out from.
  std::optional<FillCell> shownCell_;
  std::uint64_t shownChanges_ = 0;
  std::string shownItem_;
  platform::ListenerId buttonListener_ = 0;
  std::optional<platform::ColorBlock> buttonLook_;
};

}  // namespace tools
