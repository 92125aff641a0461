#pragma once
// The behaviour of one item on the grid. It holds the item's own record and
// keeps its look right: the alternative picture while nothing covers the
// item from above (checked every frame), the glow of the two light sources,
// the animation frames (which the renderer shows on the clock's shared
// tenths of a second, SpriteRenderer::Animate, so a world of them wakes a
// window once a step and runs nothing then), and the pictures of custom
// blocks taken from the open world.
//
// A change of picture gives the item a new record and leaves the old one as
// it was: undo steps may still hold it.
//
// The cover check runs every frame, but only for the items whose cell above
// has changed since they last looked (see CoverWatch).
//
// Custom blocks saved while uncovered come back drawing their alternative
// picture ("Custom1alt"); after the world's pictures are applied such an item
// is turned back to its normal picture, as any item loaded in its
// alternative state is, and the cover check decides from the next frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "placement/items.h"
#include "placement/placed_item_index.h"
#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace platform {
class BoxCollider2D;
class PhysicsWorld;
class SpriteRenderer;
}  // namespace platform

namespace placement {

class OpenWorld;

inline constexpr double kAnimationFrameSeconds = 0.1;
inline constexpr int kGlowSortingOrder = 10;
inline constexpr float kLanternGlowRise = 0.2f;
inline constexpr float kLanternGlowOpacity = 0.5f;

// The light an item sheds around it: a picture over its cell, raised by
// `rise` cells, at `opacity`.
struct ItemGlow {
  std::string_view item;
  std::string_view picture;
  float rise;
  float opacity;
};
// The glow of the item of that name, if it sheds one.
const ItemGlow* GlowOf(std::string_view itemName);

class BlockSystem final : public platform::Component {
 public:
  std::shared_ptr<Items> item;
  platform::SpriteRenderer* rend = nullptr;
  platform::SpritePtr ori;
  platform::SpritePtr current;
  platform::SpritePtr alt;
  platform::LayerMask blockLayer;
  // Looked up only for custom blocks, the one kind of item that reads the world.
  OpenWorld* manager = nullptr;
  std::vector<platform::SpritePtr> animationSprites;

  BlockSystem() = default;
  // A copy owns a copy of the record; its set-up runs again when it starts.
  BlockSystem(const BlockSystem& other);

  void Start() override;
  void OnDestroy() override;

  // The cover check. The placement root's index runs it every frame for
  // the items whose cell above may have changed (CoverWatch).
  void CheckCover();

  // A custom block's pictures, as PNG bytes; an empty `altPng` keeps `alt`.
  void SetSprite(std::span<const std::uint8_t> normalPng, std::span<const std::uint8_t> altPng);

  // The layers whose items cover an item of `type` from above.
  static platform::LayerMask CoveringLayers(storage::ItemType type);

  // Called by the placed-item procedure; an item made any other way joins
  // its parent's index when it starts.
  void JoinIndex(PlacedItemIndex& index);
  // Leaves the index at once, as a destroyed item does, and counts as
  // removed (PlacedItems leaves it out) until it joins again; it leaves
  // again when destroyed, which changes nothing.
  void Withdraw();
  bool withdrawn() const { return withdrawn_; }

  // Whether the item can take the part of a new item where it stands: a
  // started, live item of the placed-item procedure with nothing below it.
  bool CanRefill() const;
  // Takes the part of a new item of `record` at its place (RefillPlacedItem).
  void Refill(std::shared_ptr<Items> record);

 private:
  void ShowNormalIfShowing(const platform::SpritePtr& alternative);
  // Shows `sprite`, telling the index when the item's box changes with it.
  void Show(const platform::SpritePtr& sprite);
  platform::Rect Box() const;
  platform::Vector2 CoverPoint() const;
  void WatchCover();
  void AddGlow(const std::string& name, float rise, float opacity);
  void ApplyCustomPictures(const std::string& name);
  void LoadAnimationFrames();
  void TakePictures(const std::string& name);
  void SetUpLooks();
  void LeaveIndex();

  platform::PhysicsWorld* physics_ = nullptr;
  platform::Ref<platform::BoxCollider2D> collider_;
  platform::Ref<PlacedItemIndex> index_;
  PlacedItemIndex::Key indexKey_;
  CoverWatch::Slot coverSlot_ = CoverWatch::kNoSlot;
  bool withdrawn_ = false;
};

}  // namespace placement
