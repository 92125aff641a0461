/*
 * Answers point tests from a grid of lists that is brought up to date only when a test is made.
 * Joining, leaving and changing work on a table of slots; a change merely marks its slot in
 * touched_, and CatchUp rereads the marked ones at the start of the next test. A test then scans
 * one cell, or the outside list, plus the wide list, and sequence numbers settle the order of the
 * hits. The lists hold copies of box, layer and sequence, so an entry must be erased by its old
 * cells before those are overwritten.
 */
#include "platform/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layer_mask.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

constexpr int kGridMax = PhysicsWorld::kGridMin + PhysicsWorld::kGridCells;

// Half-open, from -64 up to but not including 64, so the floor of a point inside is a valid cell
// index from -64 to 63.
bool InGrid(Vector2 p) {
  return p.x >= PhysicsWorld::kGridMin && p.x < kGridMax && p.y >= PhysicsWorld::kGridMin && p.y < kGridMax;
}

// Cell edge clamped just past the grid, so huge boxes cannot overflow.
int CellEdge(double v) { return int(std::clamp(v, double(PhysicsWorld::kGridMin - 1), double(kGridMax + 1))); }

// Active in the hierarchy, not about to be destroyed, in a loaded scene.
bool Present(const GameObject& object) {
  // Climbs to the root, as one inactive or dying ancestor hides the object; t ends on the root,
  // whose scene is the one checked.
  const Transform* t = &object.transform();
  for (;; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf() || o.destroyPending()) return false;
    if (!t->parent()) break;
  }
  return Engine::Current().scenes.IsLoaded(t->gameObject().scene());
}

bool Findable(const BoxCollider2D& c) { return c.enabled() && !c.destroyPending() && Present(c.gameObject()); }

}  // namespace

// spilled_ holds just the items past the fourth, so its size is count_ - 4 once count_ exceeds 4;
// At and Remove rely on that.
void PhysicsWorld::List::Add(const Listed& listed) {
  if (count_ < kInPlace)
    inPlace_[count_] = listed;
  else
    spilled_.push_back(listed);
  ++count_;
}

// The last one takes the place of the one removed: order in a cell does not
// matter, the sequence numbers decide.
void PhysicsWorld::List::Remove(const BoxCollider2D* collider) {
  for (std::uint32_t i = 0; i < count_; ++i) {
    if (At(i).collider != collider) continue;
    // With six listed, removing index 1 copies index 5 (spilled_[1]) over it, then drops the
    // spilled copy and leaves five.
    At(i) = At(count_ - 1);
    if (count_ > kInPlace) spilled_.pop_back();
    --count_;
    return;
  }
}

PhysicsWorld::PhysicsWorld() : cells_(std::size_t(kGridCells) * kGridCells) {}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  // It has to be owned by a shared_ptr, because Join hands out weak_from_this.
  if (!engine.physics) engine.physics = std::make_shared<PhysicsWorld>();
  return *Find(engine);
}

// Only Of fills the engine's collider watch, so a watch is always a world.
PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return static_cast<PhysicsWorld*>(engine.physics.get()); }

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
  // Age is kept apart from the slot number, since a reused low slot may belong to a late collider.
  entries_[slot].sequence = nextSequence_++;
  collider.world_ = weak_from_this();
  collider.slot_ = slot;
  // Only marked here: Join runs inside the collider's constructor, too early to read its box.
  Touch(collider);
}

// A slot still waiting in touched_ is freed only when that list is worked
// off, so it cannot be listed there twice.
void PhysicsWorld::Leave(BoxCollider2D& collider) {
  const std::uint32_t slot = collider.slot_;
  // An invalid slot turns any later Touch, Renew or Leave of this collider into a no-op.
  collider.slot_ = UINT32_MAX;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  // Undoes the increment made in Reread, and only if that happened; a collider that leaves before
  // its first reread was never counted.
  if (e.counted) --collider.gameObject().indexedColliders_;
  if (e.listed) Erase(e);
  const bool touched = e.touched;
  e = {};
  e.touched = touched;
  if (!touched) freeSlots_.push_back(slot);
}

void PhysicsWorld::Touch(BoxCollider2D& collider) {
  const std::uint32_t slot = collider.slot_;
  // The touched flag keeps a slot in the list once, however many changes arrive between two tests.
  if (slot >= entries_.size() || entries_[slot].collider != &collider || entries_[slot].touched) return;
  entries_[slot].touched = true;
  touched_.push_back(slot);
}

// Listed again at the next reread, under its new sequence number.
void PhysicsWorld::Renew(BoxCollider2D& collider) {
  const std::uint32_t slot = collider.slot_;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  if (e.listed) Erase(e);
  // Without this, Reread would see an unchanged box and layer, return early and leave the collider
  // out of the grid.
  e.listed = false;
  e.sequence = nextSequence_++;
  Touch(collider);
}

void PhysicsWorld::Touch(const GameObject& object) {
  // Comparing the exact type is enough because BoxCollider2D is final, so no subclass can be
  // missed.
  for (const auto& c : object.components())
    if (typeid(*c) == typeid(BoxCollider2D)) Touch(static_cast<BoxCollider2D&>(*c));
}

void PhysicsWorld::TouchAll() {
  for (Entry& e : entries_)
    if (e.collider) Touch(*e.collider);
}

void PhysicsWorld::CatchUp() {
  // Reading boxes touches nothing, so the list does not grow meanwhile.
  for (std::uint32_t slot : touched_) Reread(slot);
  touched_.clear();
}

void PhysicsWorld::Reread(std::uint32_t slot) {
  Entry& e = entries_[slot];
  e.touched = false;
  // The collider left while its slot was waiting; now that the slot is off the list it can be
  // reused.
  if (!e.collider) {
    freeSlots_.push_back(slot);
    return;
  }
  BoxCollider2D& c = *e.collider;
  // Counted here rather than in Join, when the collider may not have an object yet.
  if (!e.counted) {
    ++c.gameObject().indexedColliders_;
    e.counted = true;
  }
  // The box is read even when hidden: that leaves its transform up to date,
  // so the next move of it or of a parent is heard of again.
  const Rect box = c.bounds();
  const bool findable = Findable(c);
  const int layer = c.gameObject().layer();
  if (e.listed && findable && box == e.box && layer == e.layer) return;
  // Must come before the new cells are stored, as Erase finds the old listings through e.cells.
  if (e.listed) Erase(e);
  e.listed = findable;
  if (!findable) return;
  e.box = box;
  e.layer = layer;
  e.cells = CellsOf(box);
  Insert(e);
}

PhysicsWorld::CellBox PhysicsWorld::CellsOf(const Rect& box) {
  CellBox c;
  // An empty or non-finite box gets no cells and neither flag, so it is listed nowhere and no test
  // finds it.
  if (!(box.width > 0) || !(box.height > 0) || !std::isfinite(box.x) || !std::isfinite(box.y)) return c;
  // Low edges round down and high edges up: x 1.5 with width 1 spans 1 to 3, which is cells 1 and
  // 2.
  const int x0 = CellEdge(std::floor(double(box.x))), y0 = CellEdge(std::floor(double(box.y)));
  const int x1 = CellEdge(std::ceil(double(box.x) + box.width)), y1 = CellEdge(std::ceil(double(box.y) + box.height));
  c.outside = x0 < kGridMin || y0 < kGridMin || x1 > kGridMax || y1 > kGridMax;
  c.x0 = std::max(x0, kGridMin);
  c.y0 = std::max(y0, kGridMin);
  // The outer max keeps the range from turning negative: a box from 70 to 72 has both edges
  // clamped to 65 and covers no cells.
  c.x1 = std::max(std::min(x1, kGridMax), c.x0);
  c.y1 = std::max(std::min(y1, kGridMax), c.y0);
  // Counts cells after the cut to the grid: 32 by 32 is 1024 and still goes into cells, 33 by 32
  // is 1056 and is wide.
  c.wide = (long long)(c.x1 - c.x0) * (c.y1 - c.y0) > kMaxCellsPerBox;
  return c;
}

void PhysicsWorld::Insert(const Entry& e) {
  const Listed listed{e.box, e.collider, e.sequence, e.layer};
  // A wide box goes into this list alone, even if it also reaches outside; a second listing would
  // report it twice.
  if (e.cells.wide) {
    wide_.Add(listed);
    return;
  }
  if (e.cells.outside) outside_.Add(listed);
  for (int y = e.cells.y0; y < e.cells.y1; ++y)
    for (int x = e.cells.x0; x < e.cells.x1; ++x) Cell(x, y).Add(listed);
}

void PhysicsWorld::Erase(const Entry& e) {
  const CellBox& c = e.cells;
  if (c.wide) {
    wide_.Remove(e.collider);
    return;
  }
  if (c.outside) outside_.Remove(e.collider);
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) Cell(x, y).Remove(e.collider);
}

template <class Visit>
void PhysicsWorld::ForEachHit(Vector2 point, int layerMask, Visit&& visit) {
  if (std::isnan(point.x) || std::isnan(point.y)) return;
  const LayerMask mask{layerMask};
  auto scan = [&](const List& list) {
    list.ForEach([&](const Listed& l) {
      if (l.box.Contains(point) && mask.Contains(l.layer)) visit(l);
    });
  };
  // Floor, not truncation, picks the cell: (2.7, -0.3) belongs to cell (2, -1), while a plain cast
  // would give row 0.
  scan(InGrid(point) ? Cell(int(std::floor(point.x)), int(std::floor(point.y))) : outside_);
  scan(wide_);
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
  CatchUp();
  const Listed* first = nullptr;
  // Keeps the lowest sequence in one pass, so a single answer needs no sorting.
  ForEachHit(point, layerMask, [&](const Listed& l) {
    if (!first || l.sequence < first->sequence) first = &l;
  });
  return first ? first->collider : nullptr;
}

void PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  out.clear();
  CatchUp();
  // A member so its storage is reused; the pointers lead into the lists and hold only until the
  // next change to them.
  hits_.clear();
  ForEachHit(point, layerMask, [&](const Listed& l) { hits_.push_back(&l); });
  std::sort(hits_.begin(), hits_.end(), [](const Listed* a, const Listed* b) { return a->sequence < b->sequence; });
  for (const Listed* l : hits_) out.push_back(l->collider);
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  if (!Engine::HasCurrent()) return nullptr;
  PhysicsWorld* world = PhysicsWorld::Find(Engine::Current());
  return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

void Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  // Cleared here too, so that results of an earlier call do not survive when there is no engine or
  // world.
  out.clear();
  if (!Engine::HasCurrent()) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(Engine::Current())) world->OverlapPointAll(point, layerMask, out);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<BoxCollider2D*> out;
  OverlapPointAll(point, layerMask, out);
  return out;
}

}  // namespace platform
