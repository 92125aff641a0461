#pragma once
// Point tests against the 2D colliders of the current engine.
//
// The engine keeps one PhysicsWorld: a uniform grid of one-unit cells over
// the middle of the world, each listing the colliders whose box touches it,
// so a point test looks at one cell whatever the number of colliders. Boxes
// reaching past the grid are also kept in an outside list (searched only for
// points past the grid); boxes too large for the grid are in a wide list
// that every test searches. Among several hits the collider that joined the
// index first wins, so answers are stable from frame to frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace platform {

class BoxCollider2D;
class Engine;

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
 public:
  static constexpr int kGridMin = -64;
  static constexpr int kGridCells = 128;  // per side
  static constexpr int kMaxCellsPerBox = 1024;

  PhysicsWorld();

  // The engine's world, made on first use.
  static PhysicsWorld& Of(Engine& engine);

  // A new collider, indexed at the next test or frame end (it may not be
  // attached to its object yet).
  void Join(BoxCollider2D& collider);
  void Leave(BoxCollider2D& collider);
  // Re-indexes a collider whose box may have changed.
  void Follow(BoxCollider2D& collider);

  BoxCollider2D* OverlapPoint(Vector2 point, int layerMask);
  void OverlapPointAll(Vector2 point, int layerMask, std::vector<BoxCollider2D*>& out);


 private:
  struct CellBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // cells [x0, x1) x [y0, y1), cut to the grid
    bool wide = false, outside = false;
    bool operator==(const CellBox&) const = default;
  };
  // What the index knew of a collider when it last looked: a point test
  // reads only this until a candidate has to be confirmed.
  struct Entry {
    BoxCollider2D* collider = nullptr;
    Rect box;
    Vector3 position, scale;  // of its transform, for the box
    int layer = 0;
    CellBox cells;
    std::uint32_t sequence = 0;
    bool indexed = false;
  };
  // Cells list their colliders with box and layer, so a test looks at one
  // small array and nothing else until a box and a layer match.
  struct Listed {
    Rect box;
    std::uint32_t sequence;
    std::uint32_t slot;
    int layer;
  };
  using List = std::vector<Listed>;

  void IndexPending();
  void Snapshot(Entry& e);
  void Insert(std::uint32_t slot);
  void Erase(std::uint32_t slot);
  static CellBox CellsOf(const Rect& box);
  List& Cell(int x, int y) { return cells_[std::size_t(y - kGridMin) * kGridCells + std::size_t(x - kGridMin)]; }
  // Fills candidates_ with the listed colliders whose box and layer match.
  void Candidates(Vector2 point, int layerMask);
  bool Confirmed(const Entry& e, Vector2 point, int layerMask) const;

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> pending_;  // joined, not yet in the grid
  std::vector<List> cells_;
  List wide_, outside_;
  std::vector<const Listed*> candidates_;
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
