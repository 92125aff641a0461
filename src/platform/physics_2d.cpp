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

bool InGrid(Vector2 p) { return p.x >= PhysicsWorld::kGridMin && p.x < kGridMax && p.y >= PhysicsWorld::kGridMin && p.y < kGridMax; }

// Cell edge clamped just past the grid, so huge boxes cannot overflow.
int CellEdge(double v) { return int(std::clamp(v, double(PhysicsWorld::kGridMin - 1), double(kGridMax + 1))); }

// Active in the hierarchy, not about to be destroyed, in a loaded scene.
bool Present(const GameObject& object) {
  const Transform* t = &object.transform();
  for (;; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf() || o.destroyPending()) return false;
    if (!t->parent()) break;
  }
  const Scene* scene = t->gameObject().scene();
  auto& scenes = Engine::Current().scenes;
  return scene == &scenes.GetActiveScene() || scene == &scenes.persistentScene();
}

bool Findable(const BoxCollider2D& c, Vector2 point, int layerMask) {
  return LayerMask{layerMask}.Contains(c.gameObject().layer) && c.enabled() && !c.destroyPending() &&
         Present(c.gameObject()) && c.bounds().Contains(point);
}

void EraseValue(std::vector<std::uint32_t>& list, std::uint32_t value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld() : cells_(std::size_t(kGridCells) * kGridCells) {}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetService<PhysicsWorld>()) return *world;
  engine.SetService(std::make_shared<PhysicsWorld>());
  return *engine.GetService<PhysicsWorld>();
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
  entries_[slot] = {&collider, {}, {}, nextSequence_++, false};
  collider.world_ = weak_from_this();
  collider.slot_ = slot;
  pending_.push_back(slot);
}

// A collider that leaves before it was indexed keeps its slot until the
// pending list is worked off, so the slot cannot be listed there twice.
void PhysicsWorld::Leave(BoxCollider2D& collider) {
  const std::uint32_t slot = collider.slot_;
  collider.slot_ = UINT32_MAX;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  if (!e.indexed) {
    e.collider = nullptr;
    return;
  }
  Erase(slot);
  e = {};
  freeSlots_.push_back(slot);
}

void PhysicsWorld::Follow(BoxCollider2D& collider) {
  IndexPending();
  const std::uint32_t slot = collider.slot_;
  if (slot >= entries_.size() || entries_[slot].collider != &collider) return;
  Entry& e = entries_[slot];
  const Rect box = collider.bounds();
  if (box == e.box) return;
  const CellBox cells = CellsOf(box);
  if (cells == e.cells) {
    e.box = box;
    return;
  }
  Erase(slot);
  e.box = box;
  e.cells = cells;
  Insert(slot);
}

void PhysicsWorld::IndexPending() {
  if (pending_.empty()) return;
  for (std::uint32_t slot : pending_) {
    Entry& e = entries_[slot];
    if (!e.collider) {
      e = {};
      freeSlots_.push_back(slot);
      continue;
    }
    e.box = e.collider->bounds();
    e.cells = CellsOf(e.box);
    e.indexed = true;
    Insert(slot);
  }
  pending_.clear();
}

PhysicsWorld::CellBox PhysicsWorld::CellsOf(const Rect& box) {
  CellBox c;
  if (!(box.width > 0) || !(box.height > 0) || !std::isfinite(box.x) || !std::isfinite(box.y)) return c;
  const int x0 = CellEdge(std::floor(double(box.x))), y0 = CellEdge(std::floor(double(box.y)));
  const int x1 = CellEdge(std::ceil(double(box.x) + box.width)), y1 = CellEdge(std::ceil(double(box.y) + box.height));
  c.outside = x0 < kGridMin || y0 < kGridMin || x1 > kGridMax || y1 > kGridMax;
  c.x0 = std::max(x0, kGridMin);
  c.y0 = std::max(y0, kGridMin);
  c.x1 = std::min(x1, kGridMax);
  c.y1 = std::min(y1, kGridMax);
  if (c.x1 < c.x0) c.x1 = c.x0;
  if (c.y1 < c.y0) c.y1 = c.y0;
  c.wide = (long long)(c.x1 - c.x0) * (c.y1 - c.y0) > kMaxCellsPerBox;
  return c;
}

void PhysicsWorld::Insert(std::uint32_t slot) {
  const CellBox& c = entries_[slot].cells;
  if (c.wide) {
    wide_.push_back(slot);
    return;
  }
  if (c.outside) outside_.push_back(slot);
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) Cell(x, y).push_back(slot);
}

void PhysicsWorld::Erase(std::uint32_t slot) {
  const CellBox& c = entries_[slot].cells;
  if (c.wide) {
    EraseValue(wide_, slot);
    return;
  }
  if (c.outside) EraseValue(outside_, slot);
  for (int y = c.y0; y < c.y1; ++y)
    for (int x = c.x0; x < c.x1; ++x) EraseValue(Cell(x, y), slot);
}

template <class Hit>
void PhysicsWorld::Search(Vector2 point, int layerMask, Hit&& hit) {
  IndexPending();
  if (std::isnan(point.x) || std::isnan(point.y)) return;
  auto scan = [&](const std::vector<std::uint32_t>& list) {
    for (std::uint32_t slot : list) {
      const Entry& e = entries_[slot];
      if (e.box.Contains(point) && Findable(*e.collider, point, layerMask)) hit(e);
    }
  };
  scan(InGrid(point) ? Cell(int(std::floor(point.x)), int(std::floor(point.y))) : outside_);
  scan(wide_);
}

BoxCollider2D* PhysicsWorld::OverlapPoint(Vector2 point, int layerMask) {
  const Entry* best = nullptr;
  Search(point, layerMask, [&](const Entry& e) {
    if (!best || e.sequence < best->sequence) best = &e;
  });
  return best ? best->collider : nullptr;
}

void PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  out.clear();
  Search(point, layerMask, [&](const Entry& e) {
    auto at = std::find_if(out.begin(), out.end(),
                           [&](BoxCollider2D* c) { return entries_[c->slot_].sequence > e.sequence; });
    out.insert(at, e.collider);
  });
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  if (!Engine::HasCurrent()) return nullptr;
  auto* world = Engine::Current().GetService<PhysicsWorld>();
  return world ? world->OverlapPoint(point, layerMask) : nullptr;
}

void Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out) {
  out.clear();
  if (!Engine::HasCurrent()) return;
  if (auto* world = Engine::Current().GetService<PhysicsWorld>()) world->OverlapPointAll(point, layerMask, out);
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<BoxCollider2D*> out;
  OverlapPointAll(point, layerMask, out);
  return out;
}

}  // namespace platform
