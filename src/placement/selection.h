#pragma once
// Selections of the planner's grid, apart from any scene: a rectangle of
// cells copied out of a world with every category together, flipped, and
// pasted back into a world (this one or another) under the placement rules.
//
// Items are kept by their offset from the rectangle's lower left cell, so a
// selection can be put down anywhere. A selection also carries the pictures
// of the custom blocks its items use, so a world that lacks them can be
// given them on paste.
//
// Pasting works out a plan first (what goes, what comes, which custom
// blocks join the world) and changes nothing; the planner applies the plan
// to the scene as one undo step, and the plan applies as well to stored
// world data.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/item_type.h"
#include "storage/world_data.h"

namespace placement {

struct Items;

// Cells from (minX, minY) to (maxX, maxY), both corners included.
struct CellRect {
  int minX = 0;
  int minY = 0;
  int maxX = -1;
  int maxY = -1;

  // The rectangle with `a` and `b` as opposite corners, in any order.
  static CellRect Spanning(int ax, int ay, int bx, int by);
  int Width() const { return maxX - minX + 1; }
  int Height() const { return maxY - minY + 1; }
  bool Contains(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
  bool operator==(const CellRect&) const = default;
};

// `rect` moved by (dx, dy), then pushed back inside the grid as far as it
// fits: a selection dragged past an edge stops at it.
CellRect MovedInsideGrid(CellRect rect, int dx, int dy);

// "12 × 5": the width and height in cells, as the outline shows it.
std::string SizeLabel(int width, int height);

struct SelectedItem {
  std::string name;
  std::string sprite;
  storage::ItemType type = storage::ItemType::Blocks;
  std::int32_t zIndex = 0;
  int dx = 0;  // cells right of the selection's left column
  int dy = 0;  // cells above the selection's bottom row

  bool operator==(const SelectedItem&) const = default;
};

struct Selection {
  int width = 0;
  int height = 0;
  std::vector<SelectedItem> items;
  // The custom blocks the items use, with their pictures.
  std::vector<storage::CustomData> custom;
  // Items of the text it was read from left out: the catalogue knows no
  // item of their names (see KeepCatalogueItems).
  int unknownLeftOut = 0;

  bool empty() const { return items.empty(); }
  bool operator==(const Selection&) const = default;
};

// The cell a stored position stands on.
int CellOf(float coordinate);

// Every item of `world` standing inside `rect`, in the world's order.
Selection CopySelection(std::span<const storage::BlockData> world, const std::vector<storage::CustomData>& custom,
                        CellRect rect);
// The items of `world` standing inside `rect`, which a cut or a delete removes.
std::vector<storage::BlockData> ItemsInside(std::span<const storage::BlockData> world, CellRect rect);

// Mirrors the items' places inside the rectangle; pictures stay as they are.
void FlipHorizontally(Selection& selection);
void FlipVertically(Selection& selection);
// Turns the items' places a quarter round, the rectangle's width and
// height trading places; pictures stay as they are.
void RotateClockwise(Selection& selection);
void RotateCounterclockwise(Selection& selection);
// Where a turned rectangle goes: it keeps its lower left cell, so turning
// it back returns it, and is pushed back inside the grid where it would
// reach past an edge.
CellRect TurnedInsideGrid(CellRect rect);

struct PastePlan {
  // Items of the world that the pasted ones take the place of, and their
  // places in the world's list the plan was made from.
  std::vector<storage::BlockData> removed;
  std::vector<std::size_t> removedAt;
  std::vector<storage::BlockData> placed;
  // Custom blocks the world did not have, under the names they get in it.
  std::vector<storage::CustomData> addedCustom;
  int beyondEdge = 0;         // items left out beyond the world's edge
  int onBaseRows = 0;         // items left out on the planner's frame (the base rows)
  int withoutCustomSlot = 0;  // items left out: their custom block found no free slot
  int unknownName = 0;        // items left out: the catalogue knows no item of the name

  bool Changes() const { return !removed.empty() || !placed.empty(); }
};

// The catalogue's entry for a pasted item's name, told the category the
// text gives it; nullptr when the catalogue has no item of that name.
using CatalogueEntry = std::function<const Items*(std::string_view name, storage::ItemType pasted)>;
// Leaves out of `selection` the items whose names the catalogue does not
// know, custom blocks aside (they come with their pictures), counting them
// in `unknownLeftOut`; the others take the catalogue's category and
// drawing order, whatever the text says.
void KeepCatalogueItems(Selection& selection, const CatalogueEntry& entry);

// Where the selection's lower left cell goes.
struct PasteAt {
  int x = 0;
  int y = 0;
};

// Pasting `selection` with its lower left cell at `at` into a world holding
// `world` and the custom blocks `custom`, which may hold at most
// `mostCustomBlocks`. Items beyond the grid, or on a cell `blocked` says is
// taken by the planner's frame, are left out. A pasted item removes what
// placing it by hand could remove on its cell; of pasted items sharing a
// cell the later one wins as it would by hand. A custom block is matched to
// one of the world's with the same pictures, or else added under the first
// free name.
using CellTaken = std::function<bool(int x, int y)>;
PastePlan PlanPaste(std::span<const storage::BlockData> world, const std::vector<storage::CustomData>& custom,
                    const Selection& selection, PasteAt at, int mostCustomBlocks, const CellTaken& blocked = {});

// "1 item", "12 items".
std::string CountText(std::size_t count);
// What a paste (or a move, `done` "Moved") did: "Pasted 12 items", and what
// it left out and why: "; 2 items left out on the base rows".
std::string PasteNotice(const PastePlan& plan, std::string_view done = "Pasted");

// The plan put into the stored world data it was made from: its removals,
// then its placements and added custom blocks.
void ApplyPaste(storage::WorldData& world, const PastePlan& plan);

}  // namespace placement
