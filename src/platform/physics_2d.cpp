/*
 * Answers point tests in two stages: a grid of remembered boxes proposes candidates, then each is
 * checked against the collider as it stands. Join only queues a slot; IndexPending takes the first
 * snapshot and lists it, and Follow renews the snapshot and moves the listing when box or layer
 * changed. Candidates sorts by sequence, so the first one confirmed is the oldest hit. Listings
 * refer to colliders by slot, and an entry's cells must stay as they were at Insert until Erase
 * has used them.
 */
#include "platform/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/box_collider_2d.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layer_mask.h"
#include "platform/scene.h"

namespace platform {
namespace {

constexpr int kGridMax = PhysicsWorld::kGridMin + PhysicsWorld::kGridCells;

// The upper bound is excluded: a point at x 64 would need column 128 of 0 to 127, so it goes to
// the outside list.
bool InGrid(Vector2 p) {
  return p.x >= PhysicsWorld::kGridMin && p.x < kGridMax && p.y >= PhysicsWorld::kGridMin && p.y < kGridMax;
}

// Cell edge clamped just past the grid, so huge boxes cannot overflow.
int CellEdge(double v) { return int(std::clamp(v, double(PhysicsWorld::kGridMin - 1), double(kGridMax + 1))); }

// Active in the hierarchy, not about to be destroyed, in a loaded scene.
bool Present(const GameObject& object) {
  // Every ancestor has to be active and not dying. The loop leaves t at the root, which supplies
  // the scene for the check below.
  const Transform* t = &object.transform();
  for (;; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf() || o.destroyPending()) return false;
    if (!t->parent()) break;
  }
  const Scene* scene = t->gameObject().scene();
  auto& scenes = Engine::Current().scenes;
  // Objects in the persistent scene count as present whichever scene is active.
  return scene == &scenes.GetActiveScene() || scene == &scenes.persistentScene();
}

// Fills the gap with the last item instead of shifting the rest. Order within a list is free,
// because Candidates sorts what it collects; a slot that is not listed is ignored.
template <class List>
void EraseSlot(List& list, std::uint32_t slot) {
  auto it = std::find_if(list.begin(), list.end(), [slot](const auto& l) { return l.slot == slot; });
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld() : cells_(std::size_t(kGridCells) * kGridCells) {}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // Made as a shared_ptr because Join calls weak_from_this, which gives an empty pointer for an
  // object no shared_ptr owns.
  if (!engine.physics) engine.physics = std::make_shared<PhysicsWorld>();
  return *engine.physics;
}

void PhysicsWorld::Join(BoxCollider2D& collider) {
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = std::uint32_t(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  entries_[slot] = {};
  entries_[slot].collider = &collider;
  // Slots are reused but sequence numbers move on, so a newcomer in an old slot still ranks behind
  // colliders that joined earlier.
  entries_[slot].sequence = nextSequence_++;
  collider.world_ = weak_from_this();
  collider.slot_ = slot;
  // Its box is not read yet: bounds needs the object's transform, which may not be there at this
  // point.
  pending_.push_back(slot);
}

// A collider that leaves before it was indexed keeps its slot until the
// pending list is worked off, so the slot cannot be listed there twice.
void PhysicsWorld::Leave(BoxCollider2D& collider) {
  const std::uint32_t slot = collider.slot_;
  collider.slot_ = UINT32_MAX;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  // Nothing is listed yet, so there is nothing to erase; the null collider tells IndexPending to
  // free the slot.
  if (!e.indexed) {
    e.collider = nullptr;
    return;
  }
  // Has to precede the reset, which wipes the cells that Erase goes by.
  Erase(slot);
  e = {};
  freeSlots_.push_back(slot);
}

// Records the box along with the position and scale it came from, so Confirmed can tell cheaply
// whether the transform has changed since.
void PhysicsWorld::Snapshot(Entry& e) {
  const Transform& t = e.collider->transform();
  e.box = e.collider->bounds();
  e.position = t.position();
  e.scale = t.lossyScale();
  e.layer = e.collider->gameObject().layer;
}

void PhysicsWorld::Follow(BoxCollider2D& collider) {
  // Gives a collider that is still queued its first listing, so the Erase below has matching cells
  // to work from.
  IndexPending();
  const std::uint32_t slot = collider.slot_;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  const Rect box = e.box;
  const int layer = e.layer;
  Snapshot(e);
  // The new position and scale are kept even so; only the lists are left untouched.
  if (e.box == box && e.layer == layer) return;
  Erase(slot);  // by the cells it is listed in, which Snapshot leaves alone
  e.cells = CellsOf(e.box);
  Insert(slot);
}

void PhysicsWorld::IndexPending() {
  if (pending_.empty()) return;
  for (std::uint32_t slot : pending_) {
    Entry& e = entries_[slot];
    if (!e.collider) {
      // The collider left while queued. Its slot is released here, as its entry in the queue is
      // being used up.
      e = {};
      freeSlots_.push_back(slot);
      continue;
    }
    Snapshot(e);
    e.cells = CellsOf(e.box);
    e.indexed = true;
    Insert(slot);
  }
  pending_.clear();
}

PhysicsWorld::CellBox PhysicsWorld::CellsOf(const Rect& box) {
  CellBox c;
  // Written as negated comparisons so that a NaN size is turned away as well; the default result
  // lists the box nowhere.
  if (!(box.width > 0) || !(box.height > 0) || !std::isfinite(box.x) || !std::isfinite(box.y)) return c;
  // A box from -0.5 to 0.5 gives edges -1 and 1, cells -1 and 0. One from 2 to 3 gives cell 2
  // alone, in line with the open right edge.
  const int x0 = CellEdge(std::floor(double(box.x))), y0 = CellEdge(std::floor(double(box.y)));
  const int x1 = CellEdge(std::ceil(double(box.x) + box.width)), y1 = CellEdge(std::ceil(double(box.y) + box.height));
  // Tested on the edges before the cut, which clamping leaves at -65 or 65 when the box goes past
  // the grid.
  c.outside = x0 < kGridMin || y0 < kGridMin || x1 > kGridMax || y1 > kGridMax;
  c.x0 = std::max(x0, kGridMin);
  c.y0 = std::max(y0, kGridMin);
  c.x1 = std::max(std::min(x1, kGridMax), c.x0);
  c.y1 = std::max(std::min(y1, kGridMax), c.y0);
  // Size is judged after the cut: a box from -100 to 100 and 4 rows high keeps 128 by 4, or 512
  // cells, so it is listed in cells and outside but is not wide.
  c.wide = (long long)(c.x1 - c.x0) * (c.y1 - c.y0) > kMaxCellsPerBox;
  return c;
}

void PhysicsWorld::Insert(std::uint32_t slot) {
  const Entry& e = entries_[slot];
  const Listed listed{e.box, e.sequence, slot, e.layer};
  // Returning here keeps a collider from turning up twice in one test, since wide_ is scanned
  // along with a cell or outside_.
  if (e.cells.wide) {
    wide_.push_back(listed);
    return;
  }
  if (e.cells.outside) outside_.push_back(listed);
  for (int y = e.cells.y0; y < e.cells.y1; ++y)
    for (int x = e.cells.x0; x < e.cells.x1; ++x) Cell(x, y).push_back(listed);
}

void PhysicsWorld::Erase(std::uint32_t slot) {
  const CellBox& c = entries_[slot].cells;
  if (c.wide) {
    EraseSlot(wide_, slot);
    return;
  }
  if (c.outside) EraseSlot(outside_, slot);
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) EraseSlot(Cell(x, y), slot);
}

void PhysicsWorld::Candidates(Vector2 point, int layerMask) {
  // Emptied before the NaN return, so such a point yields no hits rather than those of the
  // previous test.
  candidates_.clear();
  // Must run before pointers are collected: adding to a list can move its items and leave earlier
  // pointers dangling.
  IndexPending();
  if (std::isnan(point.x) || std::isnan(point.y)) return;
  const LayerMask mask{layerMask};
  auto scan = [&](const List& list) {
    for (const Listed& l : list) {
      if (!l.box.Contains(point) || !mask.Contains(l.layer)) continue;
      // Confirming reads the index's entry: fetch those of all candidates
      // at once rather than one after the other.
      __builtin_prefetch(&entries_[l.slot]);
      candidates_.push_back(&l);
    }
  };
  scan(InGrid(point) ? Cell(int(std::floor(point.x)), int(std::floor(point.y))) : outside_);
  scan(wide_);
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Listed* a, const Listed* b) { return a->sequence < b->sequence; });
}

// The collider as it stands now: still there, findable, and still holding
// the point (it may have moved since the index last looked).
bool PhysicsWorld::Confirmed(const Entry& e, Vector2 point, int layerMask) const {
  const BoxCollider2D& c = *e.collider;
  // Uses the live layer, as the listed one may be out of date.
  if (!c.enabled() || c.destroyPending() || !LayerMask{layerMask}.Contains(c.gameObject().layer)) return false;
  if (!Present(c.gameObject())) return false;
  const Transform& t = c.transform();
  // With the transform unchanged, the listed box, which already held the point, stands and need
  // not be computed again.
  if (t.position() == e.position && t.lossyScale() == e.scale) return true;
  return c.bounds().Contains(point);
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
  Candidates(point, layerMask);
  // Stops at the first confirmed candidate, so the parent walk in Present is not spent on later
  // ones.
  for (const Listed* l : candidates_)
    if (Confirmed(entries_[l->slot], point, layerMask)) return entries_[l->slot].collider;
  return nullptr;
}

void PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  out.clear();
  Candidates(point, layerMask);
  for (const Listed* l : candidates_)
    if (Confirmed(entries_[l->slot], point, layerMask)) out.push_back(entries_[l->slot].collider);
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  if (!Engine::HasCurrent()) return nullptr;
  PhysicsWorld* world = Engine::Current().physics.get();
  // The world is null until a collider has joined, and then there is nothing to hit.
  return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

void Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  // Done before the early return, so a reused vector comes back empty when no engine is current.
  out.clear();
  if (!Engine::HasCurrent()) return;
  if (PhysicsWorld* world = Engine::Current().physics.get()) world->OverlapPointAll(point, layerMask, out);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<BoxCollider2D*> out;
  OverlapPointAll(point, layerMask, out);
  return out;
}

}  // namespace platform
