#pragma once
// The brush: fills a rectangle of the grid with the item in hand in one
// stroke. Brush mode on (its button), two clicks set opposite corners, a
// shape button lays faint previews of the shape's cells (brush_shapes.h),
// and accept replaces every item of the hand item's category inside the
// rectangle by the shape, as one undo step that opens a step of its own.
// The shape leaves out the cells a click could not place on either (the
// base rows; a block's cell for a prop, a prop's for a block; everything
// while the hand's category is locked): no preview
// shows there and nothing is placed there.
// While brush mode is on the build system places nothing by single clicks
// (it reads `brush`, the flag of placement::BrushMode).
//
// Everything the brush shows is a child of its own object, found again by
// name: the corner markers "Position 1 Block" and "Position 2 Block", the
// rectangle's "Highlight Area" and the previews "Temp <item name>". Only the
// pointer marker, "Position Block Template", is a root object.
//
// The previews always show the item in hand: when the hand item (or the
// picture it carries) changes, the previews are repainted, so what accept
// places has name, category and picture of one and the same item. A redraw
// keeps the preview objects it can and moves them, so a corner moved over
// a large rectangle costs little.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "placement/action.h"
#include "placement/items.h"
#include "placement/planner_modes.h"
#include "platform/ui/color_block.h"
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "tools/brush_shapes.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace platform

namespace placement {
class BuildSystem;
class GridChange;
class UndoRedo;
}  // namespace placement

namespace tools {

inline constexpr const char* kPointerMarkerName = "Position Block Template";
inline constexpr const char* kCorner1Name = "Position 1 Block";
inline constexpr const char* kCorner2Name = "Position 2 Block";
inline constexpr const char* kHighlightName = "Highlight Area";
inline constexpr std::string_view kPreviewPrefix = "Temp";

class Brush : public platform::Component, public placement::BrushMode {
 public:
  static constexpr int kPointerMarkerOrder = 20;
  static constexpr int kCornerOrder = 19;
  static constexpr int kPreviewOrder = 18;
  static constexpr int kHighlightOrder = 17;
  static constexpr float kPointerMarkerOpacity = 0.5f;
  static constexpr float kHighlightOpacity = 0.25f;
  static constexpr float kPreviewOpacity = 0.25f;

  platform::Ref<placement::BuildSystem> bs;
  platform::SpritePtr pos1Sprite, pos2Sprite, highlightSprite;
  platform::Vector2 position1, position2;
  platform::Vector2 minPos, maxPos;
  platform::Ref<platform::GameObject> pos1Block, pos2Block, highlight;
  bool isItPos1 = true;
  platform::Ref<platform::GameObject> blockTemplate;
  platform::Ref<platform::SpriteRenderer> tempRenderer;
  platform::Ref<platform::Button> brushBtn;
  platform::ColorBlock btnColor;
  platform::Color btnPressed, btnNormal;
  std::vector<platform::Ref<platform::Button>> allBtns;
  platform::Ref<platform::GameObject> brushSettings;
  int lastShape = 0;
  bool inBetween = false;
  platform::Ref<placement::UndoRedo> ur;
  // The camera the pointer is read through; "Main Camera" when unset.
  platform::Ref<platform::Camera> cam;
  // The look of the chosen shape button; the others keep their own.
  platform::ColorBlock chosenShapeColors;
  // The planner's modes: a press that closed one of its panels sets no
  // corner. Set by the planner scene.
  const placement::PlannerModes* menu = nullptr;

  void Start() override;
  void Update() override;

  void OnBrush();
  void ChangeShape(std::string_view text);
  void LockBtn(platform::Button& button);
  void OnAccept();
  void Reset();
  // Takes the previews away.
  void Clear();
  bool IsPointerOverUIObject() const;

  // Both corners of the current stroke are set.
  bool HasRectangle() const { return bool(pos1Block) && bool(pos2Block); }
  BrushRect Rectangle() const;
  int previewCount() const { return int(previews_.size()); }

 private:
  void ShowPressed(bool pressed);
  bool PointerCell(platform::Vector2& cell);
  void FollowPointer();
  void SetCorner(platform::Vector2 cell);
  void ShowRectangle();
  // Previews on the shape's cells that a click could place on.
  void DrawPreviews(const std::vector<BrushCell>& shapeCells);
  bool Refuses(platform::Vector2 cell) const;
  std::vector<BrushCell> Allowed(const std::vector<BrushCell>& cells) const;
  void KeepPreviewsInStepWithHand();
  void Paint(platform::GameObject& preview);
  void ClearRectangle(placement::GridChange& change, int layer, std::vector<placement::Action>& actions);
  void PlacePreviews(placement::GridChange& change, std::vector<placement::Action>& actions);
  platform::GameObject* Marker(platform::Ref<platform::GameObject>& slot, const char* name,
                               const platform::SpritePtr& picture, float opacity, int order);

  std::vector<platform::Ref<platform::GameObject>> previews_;
  // What the previews were painted from.
  std::shared_ptr<placement::Items> paintedItem_;
  platform::SpritePtr paintedSprite_;
  std::string paintedName_;
  std::vector<platform::ColorBlock> shapeColors_;
};

}  // namespace tools
