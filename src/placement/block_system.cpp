/*
 * Carries a placed item from joining its root's index to leaving it. Start, or Refill for a reused
 * item, ends in SetUpLooks, which reads the renderer's picture, finds the normal, alternative and
 * animation pictures and registers the item with the index's cover watch. CheckCover then swaps
 * the renderer between `current` and `alt`. Joining, leaving and a picture that changes the item's
 * box are reported to the same watch, so that items whose cover may have changed look again.
 */
#include "placement/block_system.h"

#include "placement/category.h"
#include "placement/custom_sprite.h"
#include "placement/open_world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"

namespace placement {

using platform::LayerMask;
using platform::Resources;
using platform::SpritePtr;

namespace {
std::span<const std::uint8_t> NoBytes() { return {}; }
}  // namespace

// The index link, key and cover slot keep their defaults: they belong to the original's
// registration, and the copy gets its own when it starts.
BlockSystem::BlockSystem(const BlockSystem& other)
    : Component(other), item(other.item ? CopyOf(*other.item) : nullptr) {}

LayerMask BlockSystem::CoveringLayers(storage::ItemType type) {
  static constexpr LayerMask kOverBlocks{LayerMask::GetMask("Blocks")};
  static constexpr LayerMask kOverOthers{LayerMask::GetMask("Specials", "Blocks", "Props")};
  return type == storage::ItemType::Blocks ? kOverBlocks : kOverOthers;
}

// The result points into a static table, so it stays valid after the call; it is null for a name
// that doesn't match exactly.
const ItemGlow* GlowOf(std::string_view itemName) {
  static constexpr ItemGlow kGlows[] = {{"Artificial Sun", "Sun Glow", 0, 1},
                                        {"Oil Lantern", "Lantern Glow", kLanternGlowRise, kLanternGlowOpacity}};
  for (const ItemGlow& glow : kGlows)
    if (glow.item == itemName) return &glow;
  return nullptr;
}

void BlockSystem::JoinIndex(PlacedItemIndex& index) {
  index_ = &index;
  withdrawn_ = false;
  // LeaveIndex needs this key to take the item out again.
  indexKey_ = index.Join(*this, transform().position());
  index.coverWatch().Touch(Box());
}

void BlockSystem::Start() {
  // An item that already joined keeps its registration. This comes before the record check, so an
  // item without a record is in the index too.
  if (!index_ && transform().parent()) JoinIndex(PlacedItemIndex::Of(*transform().parent()));
  if (!item) {
    platform::Log::Error("placed item \"" + gameObject().name() + "\" has no item record");
    set_enabled(false);
    return;
  }
  rend = gameObject().GetComponent<platform::SpriteRenderer>();
  collider_ = gameObject().GetComponent<platform::BoxCollider2D>();
  physics_ = &platform::PhysicsWorld::Of(platform::Engine::Current());
  SetUpLooks();
}

// The three components are this one, the renderer and the collider. A glow is a child object, so a
// lantern that has set up its looks is refused.
bool BlockSystem::CanRefill() const {
  const platform::GameObject& object = gameObject();
  return started() && enabled() && !destroyPending() && !object.destroyPending() && object.activeSelf() && item &&
         rend && rend->enabled() && collider_.get() && collider_->enabled() && index_.get() &&
         transform().childCount() == 0 && object.components().size() == 3;
}

// As a new item of the record would start, after joining the index as the
// newest item; the caller gave the object the record's name and picture.
void BlockSystem::Refill(std::shared_ptr<Items> record) {
  // LeaveIndex keeps index_, which the JoinIndex call below relies on.
  LeaveIndex();
  item = std::move(record);
  animationSprites.clear();
  // SetUpLooks starts an animation only when there are frames, so without this a still item would
  // go on showing the old ones.
  rend->StopAnimating();
  manager = nullptr;
  collider_->Renew();
  JoinIndex(*index_);
  SetUpLooks();
}

// The order matters: `current` must be read before TakePictures, which may replace it, and
// blockLayer must be set before WatchCover asks for checks.
void BlockSystem::SetUpLooks() {
  const std::string& name = gameObject().name();
  current = rend ? rend->sprite : nullptr;
  TakePictures(name);
  blockLayer = CoveringLayers(item->type);
  if (const ItemGlow* glow = GlowOf(name)) AddGlow(std::string(glow->picture), glow->rise, glow->opacity);
  if (!animationSprites.empty() && rend) rend->Animate(animationSprites, kAnimationFrameSeconds);
  WatchCover();
}

// Custom blocks read their pictures from the world; the others take what an
// item of the same name and first picture took in this frame, if any.
void BlockSystem::TakePictures(const std::string& name) {
  const bool custom = IsCustomName(name);
  // Kept before ShowNormalIfShowing can change `current`, so that FindPictures and KeepPictures
  // use the same key and the next such item finds the entry.
  const SpritePtr first = current;
  if (!custom && index_) {
    if (const auto* kept = index_->FindPictures(name, item->type, first)) {
      alt = kept->alt;
      ori = kept->ori;
      animationSprites = kept->frames;
      ShowNormalIfShowing(alt);
      return;
    }
  }
  alt = Resources::LoadSprite(std::string(kAltFolder) + name + " alt");
  ori = Resources::LoadSprite(CategoryFolder(item->type) + "/" + name);
  ShowNormalIfShowing(alt);
  if (custom) ApplyCustomPictures(name);
  // Runs after the picture is turned back to normal, because the frames are looked up by the name
  // of `current`.
  LoadAnimationFrames();
  if (!custom && index_) index_->KeepPictures(name, item->type, first, {alt, ori, animationSprites});
}

void BlockSystem::CheckCover() {
  if (!alt || !rend) return;
  // Any collider of blockLayer at the point one cell up counts as cover.
  bool covered = physics_->OverlapPoint(CoverPoint(), blockLayer) != nullptr;
  const SpritePtr& wanted = covered ? current : alt;
  if (rend->sprite == wanted) return;
  Show(wanted);
  // Reached only on a real change, so an unchanged item keeps its record.
  item = WithSprite(*item, wanted);
}

void BlockSystem::OnDestroy() {
  LeaveIndex();
  index_ = nullptr;
}

void BlockSystem::Withdraw() {
  LeaveIndex();
  withdrawn_ = true;
}

// Shared by destroying, withdrawing and refilling. The last Touch makes items that this one
// covered check again; without it they would keep their covered look.
void BlockSystem::LeaveIndex() {
  auto* index = index_.get();
  if (!index) return;
  index->Leave(*this, indexKey_);
  index->coverWatch().Unwatch(&coverSlot_);
  index->coverWatch().Touch(Box());
}

void BlockSystem::SetSprite(std::span<const std::uint8_t> normalPng, std::span<const std::uint8_t> altPng) {
  const std::string& name = gameObject().name();
  // Bytes that give no sprite leave the earlier picture in place.
  if (auto normal = MakeCustomSprite(normalPng, name)) ori = std::move(normal);
  if (altPng.empty()) return;
  if (auto alternative = MakeCustomSprite(altPng, name + std::string(kCustomAltSuffix))) alt = std::move(alternative);
  // `alt` may have just gained its first picture, which makes the item worth watching. Before the
  // start this is left to SetUpLooks.
  if (started()) WatchCover();
}

// An item made while showing its alternative picture shows its normal one
// until the cover check decides; without a normal picture it keeps what it has.
void BlockSystem::ShowNormalIfShowing(const SpritePtr& alternative) {
  if (!alternative || !current || !ori || !rend) return;
  // Names are compared as well, since the same picture may be held as two separate sprite objects.
  bool showsAlternative = current == alternative || current->name == alternative->name;
  if (!showsAlternative) return;
  current = ori;
  Show(ori);
}

void BlockSystem::Show(const SpritePtr& sprite) {
  // The old box has to be read before the sprite changes. Both boxes are touched, as cover may end
  // in one and begin in the other.
  platform::Rect before = Box();
  rend->sprite = sprite;
  platform::Rect after = Box();
  if (before == after) return;
  if (auto* index = index_.get()) {
    index->coverWatch().Touch(before);
    index->coverWatch().Touch(after);
  }
}

platform::Rect BlockSystem::Box() const {
  if (auto* collider = collider_.get()) return collider->bounds();
  // JoinIndex may ask for the box before Start has filled collider_, so the component is looked up
  // here; without one the box is empty.
  auto* collider = gameObject().GetComponent<platform::BoxCollider2D>();
  return collider ? collider->bounds() : platform::Rect{};
}

platform::Vector2 BlockSystem::CoverPoint() const {
  platform::Vector3 p = transform().position();
  // An item at (3, 5) tests (3, 6).
  return {p.x, p.y + 1};
}

// Only items that can change their look are watched.
void BlockSystem::WatchCover() {
  if (auto* index = index_.get(); index && alt) index->coverWatch().Watch(*this, CoverPoint(), &coverSlot_);
}

void BlockSystem::AddGlow(const std::string& name, float rise, float opacity) {
  auto* glow = platform::GameObject::Create(name, &transform());
  // The position is set in world terms: a lantern at (3, 5) gets its glow at (3, 5.2).
  glow->transform().set_position(transform().position() + platform::Vector3(0, rise, 0));
  auto* renderer = glow->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = Resources::LoadSprite(name);
  renderer->sortingOrder = kGlowSortingOrder;
  renderer->color = {1, 1, 1, opacity};
}

void BlockSystem::ApplyCustomPictures(const std::string& name) {
  manager = index_ ? index_->openWorld() : OpenWorld::Find();
  if (!manager) return;
  for (const storage::CustomData& entry : manager->customBlocks())
    if (entry.name == name) SetSprite(entry.normal, entry.alt ? std::span<const std::uint8_t>(*entry.alt) : NoBytes());
  // Repeated because SetSprite may have replaced both pictures since the first call in
  // TakePictures.
  ShowNormalIfShowing(alt);
}

void BlockSystem::LoadAnimationFrames() {
  animationSprites.clear();
  if (!current) return;
  std::string stem = std::string(kAnimationFolder) + current->name + " ";
  // Frames count from 0 and the first missing number ends the search: with 0, 1 and 3 present, two
  // frames are taken.
  for (int k = 0;; ++k) {
    SpritePtr frame = Resources::LoadSprite(stem + std::to_string(k));
    if (!frame) break;
    animationSprites.push_back(std::move(frame));
  }
}

}  // namespace placement
