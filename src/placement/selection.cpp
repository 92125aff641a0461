/*
 * Copies, turns and pastes rectangles of a world as plain data, without touching the scene.
 * CopySelection takes items with offsets from the rectangle's low corner, the flips and rotations
 * rewrite those offsets, and KeepCatalogueItems drops what the catalogue lacks. PlanPaste then
 * works out what would be removed, placed and left out, and leaves the world unchanged; ApplyPaste
 * carries the plan out on a WorldData and PasteNotice words it for the user. A plan refers to
 * world items by index, so it holds only for the list it was made from.
 */
#include "placement/selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "placement/category.h"
#include "placement/cell_table.h"
#include "placement/custom_sprite.h"
#include "placement/grid.h"
#include "placement/items.h"
#include "placement/layers.h"

namespace placement {

using storage::BlockData;
using storage::CustomData;
using storage::ItemType;

namespace {

bool Inside(const BlockData& item, CellRect rect) { return rect.Contains(CellOf(item.x), CellOf(item.y)); }

// The custom block an item draws: "Custom3" for the name "Custom3" (its
// picture may be "Custom3" or "Custom3alt").
bool UsesCustomBlock(const std::string& name) { return IsCustomName(name); }

const CustomData* FindCustom(const std::vector<CustomData>& custom, std::string_view name) {
  auto found = std::find_if(custom.begin(), custom.end(), [&](const CustomData& c) { return c.name == name; });
  return found == custom.end() ? nullptr : &*found;
}

// The names are left out on purpose: a block carried over from another world matches one with the
// same pictures here, whatever each is called.
bool SamePictures(const CustomData& a, const CustomData& b) {
  return a.type == b.type && a.normal == b.normal && a.alt == b.alt;
}

// "Custom3alt" renamed from "Custom3" to "Custom7" reads "Custom7alt".
std::string Renamed(const std::string& sprite, const std::string& from, const std::string& to) {
  if (sprite.rfind(from, 0) != 0) return sprite;
  return to + sprite.substr(from.size());
}

// Which categories an item of each category removes when it is placed.
class RemovalTable {
 public:
  // Asks CanRemove once for each pair of categories, so that a paste needs just a table lookup per
  // occupant. Blocks and Props remove each other, for example, while Wires leave Blocks standing.
  RemovalTable() {
    for (ItemType hand : storage::kItemTypes)
      for (ItemType there : storage::kItemTypes)
        removes_[Index(hand)][Index(there)] = CanRemove(hand, CategoryLayer(there));
  }
  bool Removes(ItemType hand, ItemType there) const { return removes_[Index(hand)][Index(there)]; }

 private:
  // Unknown categories stand on the Specials layer, so they count as Specials.
  static std::size_t Index(ItemType type) { return static_cast<std::size_t>(CategoryOf(type).type); }
  std::array<std::array<bool, 5>, 5> removes_{};
};

// The names of the selection's custom blocks in the target world; nothing
// for a block that found no slot.
class CustomNames {
 public:
  // Settles every carried block before any item is placed and appends the blocks the world lacks
  // to `plan.addedCustom`.
  CustomNames(const std::vector<CustomData>& world, const Selection& selection, int most, PastePlan& plan) {
    for (const CustomData& carried : selection.custom) names_[carried.name] = NameIn(world, carried, most, plan);
  }
  // The name in the world of the custom block an item uses; itself for an
  // item whose block the selection does not carry.
  std::optional<std::string> Find(const std::string& name) const {
    // Two kinds of absence differ here: a name that is not in the map is returned as it is, while
    // a name mapped to nullopt found no slot and its items are left out.
    auto found = names_.find(name);
    if (found == names_.end()) return name;
    return found->second;
  }

 private:
  // Reuses a block with the same pictures, from the world or added earlier in this paste; failing
  // that, takes the lowest free number. With Custom1 and Custom3 present, a new block becomes
  // Custom2.
  static std::optional<std::string> NameIn(const std::vector<CustomData>& world, const CustomData& carried, int most,
                                           PastePlan& plan) {
    for (const std::vector<CustomData>* list : {&world, static_cast<const std::vector<CustomData>*>(&plan.addedCustom)})
      for (const CustomData& have : *list)
        if (SamePictures(have, carried)) return have.name;
    // Blocks already added by this plan count towards the limit: with `most` at 10, a world of 8
    // and 2 added refuses the next. Reuse is tried first, so a full world still accepts blocks it
    // already has.
    if (static_cast<int>(world.size() + plan.addedCustom.size()) >= most) return std::nullopt;
    for (int slot = 1;; ++slot) {
      std::string name = std::string(kCustomPrefix) + std::to_string(slot);
      if (FindCustom(world, name) || FindCustom(plan.addedCustom, name)) continue;
      CustomData added = carried;
      added.name = name;
      plan.addedCustom.push_back(std::move(added));
      return name;
    }
  }

  std::unordered_map<std::string, std::optional<std::string>> names_;
};

// What stands on each cell the paste touches: the world's items and the
// items pasted so far, so that later pasted items may replace earlier ones.
class PasteCells {
 public:
  // Only world items inside the pasted rectangle are filed, each with its index in `world`, which
  // later becomes its entry in `removedAt`.
  PasteCells(std::span<const BlockData> world, CellRect footprint) : world_(world) {
    for (std::size_t i = 0; i < world.size(); ++i)
      if (Inside(world[i], footprint)) cells_.At(CellOf(world[i].x), CellOf(world[i].y)).push_back({false, i});
  }

  // Clears from the cell what the item's category removes, then adds the item. A world item
  // cleared here stays in the plan's removals even if the pasted item that cleared it is itself
  // replaced later.
  void Place(BlockData item, PastePlan& plan, std::vector<bool>& placedGone, const RemovalTable& rules) {
    auto& here = cells_.At(CellOf(item.x), CellOf(item.y));
    // Taking the occupant off the cell also ensures that no later item of the paste records its
    // removal a second time.
    std::erase_if(here, [&](const Occupant& occupant) {
      const ItemType there = occupant.pasted ? plan.placed[occupant.index].type : world_[occupant.index].type;
      if (!rules.Removes(item.type, there)) return false;
      if (occupant.pasted) {
        // Only marked, not erased: erasing would shift `plan.placed` and break the indexes other
        // cells hold.
        placedGone[occupant.index] = true;
      } else {
        plan.removed.push_back(world_[occupant.index]);
        plan.removedAt.push_back(occupant.index);
      }
      return true;
    });
    // The size before the push is the index the item is about to get. `placedGone` must grow in
    // step with `plan.placed`, one flag per item.
    here.push_back({true, plan.placed.size()});
    plan.placed.push_back(std::move(item));
    placedGone.push_back(false);
  }

 private:
  struct Occupant {
    bool pasted;
    std::size_t index;
  };
  std::span<const BlockData> world_;
  CellTable<std::vector<Occupant>, 0> cells_;
};

// Closes the gaps in one pass and keeps the order: with the middle of three items gone, the third
// moves to slot 1 and the size becomes 2. The test on `kept` avoids moving an item onto itself.
void DropGone(std::vector<BlockData>& placed, const std::vector<bool>& gone) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (gone[i]) continue;
    if (kept != i) placed[kept] = std::move(placed[i]);
    ++kept;
  }
  placed.resize(kept);
}

}  // namespace

// Takes any two opposite corners: (5, 1) and (2, 4) give 2 to 5 across and 1 to 4 up.
CellRect CellRect::Spanning(int ax, int ay, int bx, int by) {
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

namespace {

// The shift along one axis that brings [low, high] inside [least, most], or
// its low end to `least` when it is wider.
int ShiftInside(int low, int high, int least, int most) {
  // The low end is checked first, so a range too wide to fit is aligned there and sticks out at
  // the high end. For [8, 12] within [0, 10] the shift is 10 - 12 = -2, giving [6, 10].
  if (low < least || high - low > most - least) return least - low;
  return high > most ? most - high : 0;
}

}  // namespace

CellRect MovedInsideGrid(CellRect rect, int dx, int dy) {
  CellRect moved{rect.minX + dx, rect.minY + dy, rect.maxX + dx, rect.maxY + dy};
  const int sx = ShiftInside(moved.minX, moved.maxX, kMinCellX, kMaxCellX);
  const int sy = ShiftInside(moved.minY, moved.maxY, kMinCellY, kMaxCellY);
  return {moved.minX + sx, moved.minY + sy, moved.maxX + sx, moved.maxY + sy};
}

std::string SizeLabel(int width, int height) { return std::to_string(width) + " \u00d7 " + std::to_string(height); }

// Halves round away from zero, so -2.5 gives -3 where PlacedItemIndex::Cell gives -2; the two are
// not interchangeable at cell borders.
int CellOf(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

// Each custom block in use is carried once, however many items show it. An item whose block is
// missing from `custom` is still copied, and a paste then keeps its name.
Selection CopySelection(std::span<const BlockData> world, const std::vector<CustomData>& custom, CellRect rect) {
  Selection selection{rect.Width(), rect.Height(), {}, {}};
  for (const BlockData& item : world) {
    if (!Inside(item, rect)) continue;
    selection.items.push_back(
        {item.name, item.sprite, item.type, item.zIndex, CellOf(item.x) - rect.minX, CellOf(item.y) - rect.minY});
    if (!UsesCustomBlock(item.name) || FindCustom(selection.custom, item.name)) continue;
    if (const CustomData* block = FindCustom(custom, item.name)) selection.custom.push_back(*block);
  }
  return selection;
}

std::vector<BlockData> ItemsInside(std::span<const BlockData> world, CellRect rect) {
  std::vector<BlockData> inside;
  for (const BlockData& item : world)
    if (Inside(item, rect)) inside.push_back(item);
  return inside;
}

void FlipHorizontally(Selection& selection) {
  for (SelectedItem& item : selection.items) item.dx = selection.width - 1 - item.dx;
}

void FlipVertically(Selection& selection) {
  for (SelectedItem& item : selection.items) item.dy = selection.height - 1 - item.dy;
}

// With y going up, the new dx is the old dy and the new dy is width - 1 - dx. In a selection 3
// wide and 2 high, the top left item (0, 1) goes to (1, 2), the top right of the new 2 by 3. The
// sizes are swapped after the loop because the formula needs the old width.
void RotateClockwise(Selection& selection) {
  for (SelectedItem& item : selection.items) item = {item.name, item.sprite, item.type, item.zIndex, item.dy,
                                                     selection.width - 1 - item.dx};
  std::swap(selection.width, selection.height);
}

// The inverse of RotateClockwise: there (0, 1) became (1, 2) in a 2 by 3 selection, and here it
// returns to (3 - 1 - 2, 1) = (0, 1).
void RotateCounterclockwise(Selection& selection) {
  for (SelectedItem& item : selection.items) item = {item.name, item.sprite, item.type, item.zIndex,
                                                     selection.height - 1 - item.dy, item.dx};
  std::swap(selection.width, selection.height);
}

// Keeps the low corner and exchanges the sides: 4 by 2 cells at (10, 5) become 2 by 4, reaching
// (11, 8), before being shifted back inside the grid if needed.
CellRect TurnedInsideGrid(CellRect rect) {
  return MovedInsideGrid({rect.minX, rect.minY, rect.minX + rect.Height() - 1, rect.minY + rect.Width() - 1}, 0, 0);
}

// Items are taken in the selection's order, so a later one may replace an earlier one in the same
// cell. Each item left out is counted under the first reason that applies. An empty `blocked`
// refuses no cell.
PastePlan PlanPaste(std::span<const BlockData> world, const std::vector<CustomData>& custom, const Selection& selection,
                    PasteAt at, int mostCustomBlocks, const CellTaken& blocked) {
  static const RemovalTable rules;
  PastePlan plan;
  const CustomNames names(custom, selection, mostCustomBlocks, plan);
  PasteCells cells(world, {at.x, at.y, at.x + selection.width - 1, at.y + selection.height - 1});
  std::vector<bool> placedGone;
  placedGone.reserve(selection.items.size());
  plan.placed.reserve(selection.items.size());
  for (const SelectedItem& item : selection.items) {
    const int x = at.x + item.dx;
    const int y = at.y + item.dy;
    if (!IsInsideGrid({float(x), float(y)})) {
      ++plan.beyondEdge;
      continue;
    }
    if (blocked && blocked(x, y)) {
      ++plan.onBaseRows;
      continue;
    }
    const std::optional<std::string> name = names.Find(item.name);
    if (!name) {
      ++plan.withoutCustomSlot;
      continue;
    }
    BlockData placed{*name, Renamed(item.sprite, item.name, *name), item.type, item.zIndex, float(x), float(y), 0};
    cells.Place(std::move(placed), plan, placedGone, rules);
  }
  // Has to wait until the loop is over, as the cells refer to `plan.placed` by index until then.
  DropGone(plan.placed, placedGone);
  plan.unknownName = selection.unknownLeftOut;
  return plan;
}

// Known items take the catalogue's category and order in place of their own. Custom blocks are
// kept as they are, since their pictures travel with the selection. The count of dropped items
// reaches the user through PlanPaste and PasteNotice.
void KeepCatalogueItems(Selection& selection, const CatalogueEntry& entry) {
  std::erase_if(selection.items, [&](SelectedItem& item) {
    if (UsesCustomBlock(item.name)) return false;
    const Items* known = entry(item.name, item.type);
    if (!known) {
      ++selection.unknownLeftOut;
      return true;
    }
    item.type = known->type;
    item.zIndex = known->ZIndex;
    return false;
  });
}

std::string CountText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " item" : " items");
}

// Reasons with a count of zero are not mentioned. "Pasted" with three items placed and one blocked
// reads "Pasted 3 items; 1 item left out on the base rows".
std::string PasteNotice(const PastePlan& plan, std::string_view done) {
  std::string text = std::string(done) + " " + CountText(plan.placed.size());
  auto leftOut = [&text](int count, std::string_view why) {
    if (count > 0) text += "; " + CountText(std::size_t(count)) + " left out" + std::string(why);
  };
  leftOut(plan.onBaseRows, " on the base rows");
  leftOut(plan.beyondEdge, " beyond the world's edge");
  leftOut(plan.withoutCustomSlot, ": no free custom block slot");
  leftOut(plan.unknownName, ": not in the catalogue");
  return text;
}

// `world` must still hold the list the plan was made from, as `removedAt` is positions in it. They
// are marked first and skipped while copying, because erasing one by one would shift the rest.
// Kept items stay in order and the pasted ones follow them.
void ApplyPaste(storage::WorldData& world, const PastePlan& plan) {
  std::vector<bool> removed(world.list.size(), false);
  for (std::size_t at : plan.removedAt)
    if (at < removed.size()) removed[at] = true;
  std::vector<BlockData> kept;
  kept.reserve(world.list.size() + plan.placed.size());
  for (std::size_t i = 0; i < world.list.size(); ++i)
    if (!removed[i]) kept.push_back(world.list[i]);
  world.list.Clear();
  for (BlockData& item : kept) world.list.Add(std::move(item));
  for (const BlockData& item : plan.placed) world.list.Add(item);
  for (const CustomData& block : plan.addedCustom) world.custom.Add(block);
}

}  // namespace placement
