#pragma once
// Point tests against the 2D colliders of the current engine.
//
// The engine keeps one PhysicsWorld: a uniform grid of one-unit cells over
// the middle of the world, each listing the colliders whose box touches it
// with that box and layer, so a point test reads one short list and nothing
// else, whatever the number of colliders. Boxes reaching past the grid are
// also kept in an outside list (searched only for points past the grid);
// boxes too large for the grid are in a wide list that every test searches.
// Among several hits the collider that joined the index first wins, so
// answers are stable from frame to frame.
//
// The index is told of every change that can move a box or hide a collider
// (see BoxCollider2D) and reads those colliders again before the next test;
// a frame in which nothing moved costs it nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/collider_watch.h"

namespace platform {

class BoxCollider2D;
class Engine;
class GameObject;

class PhysicsWorld final : public ColliderWatch, public std::enable_shared_from_this<PhysicsWorld> {
 public:
  static constexpr int kGridMin = -64;
  static constexpr int kGridCells = 128;  // per side
  static constexpr int kMaxCellsPerBox = 1024;

  PhysicsWorld();

  // The engine's world, made on first use.
  static PhysicsWorld& Of(Engine& engine);
  // The engine's world, or null before the first collider.
  static PhysicsWorld* Find(const Engine& engine);

  // A new collider (it may not be attached to its object yet).
  void Join(BoxCollider2D& collider);
  void Leave(BoxCollider2D& collider);
  // Something the collider's box or findability depends on has changed.
  void Touch(BoxCollider2D& collider);
  // The collider counts as the newest: found after all the others.
  void Renew(BoxCollider2D& collider);
  // The same for every collider on the object.
  void Touch(const GameObject& object) override;
  // The same for every collider (another scene became the active one).
  void TouchAll() override;

  BoxCollider2D* OverlapPoint(Vector2 point, int layerMask);
  void OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out);

 private:
  struct CellBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // cells [x0, x1) x [y0, y1), cut to the grid
    bool wide = false, outside = false;
  };
  struct Entry {
    BoxCollider2D* collider = nullptr;
    Rect box;
    int layer = 0;
    CellBox cells;
    std::uint32_t sequence = 0;
    bool listed = false;   // in the grid under box and cells
    bool counted = false;  // in its object's count of indexed colliders
    bool touched = false;  // waiting in touched_ to be read again
  };
  struct Listed {
    Rect box;
    BoxCollider2D* collider = nullptr;
    std::uint32_t sequence = 0;
    int layer = 0;
  };
  // The colliders listed in a cell. A full world puts one of each category
  // in a cell, so four are kept in place and only crowded cells spill over:
  // a test reads the cell itself and most of the time nothing else.
  class List {
   public:
    void Add(const Listed& listed);
    void Remove(const BoxCollider2D* collider);
    template <class Visit>
    void ForEach(Visit&& visit) const {
      const std::uint32_t inPlace = count_ < kInPlace ? count_ : kInPlace;
      for (std::uint32_t i = 0; i < inPlace; ++i) visit(inPlace_[i]);
      for (const Listed& l : spilled_) visit(l);
    }

   private:
    static constexpr std::uint32_t kInPlace = 4;
    Listed& At(std::uint32_t i) { return i < kInPlace ? inPlace_[i] : spilled_[i - kInPlace]; }
    std::uint32_t count_ = 0;
    Listed inPlace_[kInPlace];
    std::vector<Listed> spilled_;
  };

  void CatchUp();
  void Reread(std::uint32_t slot);
  void Insert(const Entry& e);
  void Erase(const Entry& e);
  static CellBox CellsOf(const Rect& box);
  List& Cell(int x, int y) { return cells_[std::size_t(y - kGridMin) * kGridCells + std::size_t(x - kGridMin)]; }
  // The listed colliders whose box holds the point, on the mask's layers.
  template <class Visit>
  void ForEachHit(Vector2 point, int layerMask, Visit&& visit);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> touched_;
  std::vector<List> cells_;
  List wide_, outside_;
  std::vector<const Listed*> hits_;
  std::uint32_t nextSequence_ = 0;
};

class Physics2D {
 public:
  static constexpr int AllLayers = -1;

  // The first collider on the mask's layers whose box contains the point.
  static BoxCollider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  // All of them, first first; `out` is reused so repeated tests allocate nothing.
  static void OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out);
  static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
};

}  // namespace platform
