/*
 * Turns a picture file into a placement selection in one of two ways, both entered through
 * ImportPicture. Matching reads the picture reduced, averages it into grid cells and gives each
 * covered cell the palette item nearest in Oklab, with dithering and a cap on the number of items
 * as options. The custom way cuts the decoded picture into 32 x 32 tiles and lets equal tiles
 * share one block. Colours are averaged in linear light before they are compared. The category
 * palettes are kept between calls behind a mutex. When ImportPicture fails, it returns nothing and
 * leaves the reason in `why`.
 */
#include "tools/picture_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include "placement/block_system.h"
#include "placement/category.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"

namespace tools {
namespace {

using platform::Bitmap;
using storage::ItemType;

constexpr int kCustomSide = 32;
// Pixels per cell kept when a large picture is reduced as it is decoded:
// enough for a cell's mean colour, far less than a photograph's size.
constexpr int kPixelsPerCell = 8;

// `colour` counts only while `opaque` is true; a default value marks a cell that gets no item.
struct CellColour {
  Oklab colour;
  bool opaque = false;
};

// A cell is its pixels' mean in linear light, weighted by their alpha; it
// stays empty when less than half of it is covered.
CellColour AverageOf(const Bitmap& picture, int x0, int x1, int y0, int y1) {
  float r = 0, g = 0, b = 0, alpha = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const platform::Rgba8& p = picture.at(x, y);
      const float a = p.a / 255.0f;
      r += SrgbToLinear(p.r) * a;
      g += SrgbToLinear(p.g) * a;
      b += SrgbToLinear(p.b) * a;
      alpha += a;
    }
  const float pixels = float((x1 - x0) * (y1 - y0));
  // Exactly half is enough: four pixels with alphas 1, 1, 0 and 0 sum to 2, which is not below 4 /
  // 2.
  if (alpha <= 0 || alpha < pixels / 2) return {};
  // Dividing by the summed alpha, not the pixel count, undoes the weighting, so half-transparent
  // pixels don't darken the mean.
  return {ToOklab({r / alpha, g / alpha, b / alpha}), true};
}

std::vector<CellColour> CellColours(const Bitmap& picture, GridSize grid) {
  std::vector<CellColour> cells(std::size_t(grid.width) * grid.height);
  for (int cy = 0; cy < grid.height; ++cy) {
    // Neighbouring rows share a bound, so no pixel is skipped: 10 pixel rows over 4 cells split at
    // 0, 2, 5, 7 and 10.
    const int y0 = cy * picture.height() / grid.height;
    // When the grid is finer than the picture both bounds can fall on the same row; the + 1 keeps
    // at least one pixel in the cell, so neighbouring cells may then read the same one.
    const int y1 = std::max(y0 + 1, (cy + 1) * picture.height() / grid.height);
    for (int cx = 0; cx < grid.width; ++cx) {
      const int x0 = cx * picture.width() / grid.width;
      const int x1 = std::max(x0 + 1, (cx + 1) * picture.width() / grid.width);
      cells[std::size_t(cy) * grid.width + cx] = AverageOf(picture, x0, x1, y0, y1);
    }
  }
  return cells;
}

// The palette must not be empty, since its first entry is read before the loop. On equal distances
// the lower index wins.
std::size_t Nearest(Oklab colour, std::span<const PaletteItem> palette) {
  std::size_t best = 0;
  float bestDistance = SquaredDistance(colour, palette[0].colour);
  for (std::size_t i = 1; i < palette.size(); ++i) {
    const float distance = SquaredDistance(colour, palette[i].colour);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

constexpr std::size_t kEmpty = ~std::size_t(0);

// The palette index of every cell (kEmpty where transparent). Rows are
// chosen from the top of the picture down, left to right, so dithering
// spreads each cell's error right and below as the eye reads it.
// A colour no item comes near would hand on a large error from cell to
// cell, and it would pile up and pull whole areas to unrelated items: the
// error a cell has been handed moves its colour by at most this much (about
// the gap between neighbouring items), which is all mixing two items needs.
constexpr float kMostHandedOnError = 0.1f;

Oklab WithHandedOnError(Oklab colour, Oklab error) {
  const float size = std::sqrt(error.L * error.L + error.a * error.a + error.b * error.b);
  // Shortens the error but keeps its direction: a length of 0.4 is scaled by 0.25 down to 0.1. A
  // zero error takes the 1.0 branch, so nothing is divided by zero.
  const float scale = size > kMostHandedOnError ? kMostHandedOnError / size : 1.0f;
  return {colour.L + error.L * scale, colour.a + error.a * scale, colour.b + error.b * scale};
}

std::vector<std::size_t> ChooseItems(const std::vector<CellColour>& cells, GridSize grid,
                                     std::span<const PaletteItem> palette, bool dither) {
  std::vector<std::size_t> chosen(cells.size(), kEmpty);
  // Error handed to each cell so far, indexed like `cells`; it is read once, when that cell's turn
  // comes.
  std::vector<Oklab> handed(cells.size());
  auto spread = [&](int cx, int cy, Oklab error, float share) {
    // Shares that would leave the grid are dropped. The top needs no test because error goes only
    // to the same row or to the one below, cy - 1.
    if (cx < 0 || cx >= grid.width || cy < 0) return;
    Oklab& to = handed[std::size_t(cy) * grid.width + cx];
    to = {to.L + error.L * share, to.a + error.a * share, to.b + error.b * share};
  };
  for (int cy = grid.height - 1; cy >= 0; --cy)
    for (int cx = 0; cx < grid.width; ++cx) {
      const std::size_t at = std::size_t(cy) * grid.width + cx;
      // An empty cell keeps kEmpty and passes nothing on, so error handed to it ends there.
      if (!cells[at].opaque) continue;
      const Oklab want = dither ? WithHandedOnError(cells[at].colour, handed[at]) : cells[at].colour;
      chosen[at] = Nearest(want, palette);
      if (!dither) continue;
      const Oklab got = palette[chosen[at]].colour;
      // Measured from the shifted colour, not the cell's own, so error handed in and not yet made
      // up for travels on.
      const Oklab error{want.L - got.L, want.a - got.a, want.b - got.b};
      // The four shares add up to 16/16 and go to cells the loops have yet to reach. Changing the
      // loop order would need these offsets changed too, or error would land on cells already
      // chosen.
      spread(cx + 1, cy, error, 7 / 16.0f);
      spread(cx - 1, cy - 1, error, 3 / 16.0f);
      spread(cx, cy - 1, error, 5 / 16.0f);
      spread(cx + 1, cy - 1, error, 1 / 16.0f);
    }
  return chosen;
}

// The `most` items the plain choice uses most, in palette order.
std::vector<PaletteItem> MostUsed(std::span<const PaletteItem> palette, std::span<const std::size_t> chosen,
                                  int most) {
  std::vector<std::size_t> uses(palette.size(), 0);
  for (std::size_t index : chosen)
    if (index != kEmpty) ++uses[index];
  std::vector<std::size_t> order(palette.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Being stable, the sort leaves equally used items in palette order: uses of 3, 5 and 3 with
  // `most` 2 keep items 1 and 0.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return uses[a] > uses[b]; });
  order.resize(std::min(order.size(), std::size_t(most)));
  // Back in palette order, so Nearest settles equal distances as it would with the full palette.
  std::sort(order.begin(), order.end());
  std::vector<PaletteItem> kept;
  for (std::size_t index : order) kept.push_back(palette[index]);
  return kept;
}

// Items whose build would not keep the colour they were chosen for: they
// animate, shed light, or show another picture while nothing covers them.
bool Lively(const std::string& name) {
  return placement::GlowOf(name) || platform::Resources::LoadSprite("Planner/Animations/" + name + " 0") ||
         platform::Resources::LoadSprite(std::string(placement::kAltFolder) + name + " alt");
}

// An item shows its colour only where its picture covers the cell.
bool FillsItsCell(const Bitmap& picture) {
  const auto opaque = std::count_if(picture.pixels().begin(), picture.pixels().end(),
                                    [](const platform::Rgba8& p) { return p.a >= 128; });
  // Three quarters in whole numbers: a 32 x 32 picture has 1024 pixels and needs 768, as 768 * 4
  // equals 1024 * 3. A picture without pixels passes here, but MeanColour then yields nothing and
  // CategoryPalette leaves it out.
  return opaque * 4 >= std::int64_t(picture.pixels().size()) * 3;
}

std::vector<PaletteItem> CategoryPalette(ItemType type) {
  std::vector<PaletteItem> palette;
  const placement::Category& category = placement::CategoryOf(type);
  for (const auto& sprite : platform::Resources::LoadAllSprites(placement::CategoryFolder(type))) {
    if (!sprite->texture || !FillsItsCell(sprite->texture->image())) continue;
    if (auto colour = MeanColour(sprite->texture->image()))
      palette.push_back({sprite->name, type, category.ZIndex, *colour});
  }
  return palette;
}

// The generated pictures never change while the app runs, so each
// category's colours are worked out once.
const std::vector<PaletteItem>& CachedCategoryPalette(ItemType type) {
  static std::mutex guard;
  static std::map<ItemType, std::vector<PaletteItem>> palettes;
  // Held while a palette is built, so two threads asking at once build it once. The returned
  // reference outlives the lock: map entries stay in place when others are added, and none is
  // changed or erased here.
  std::lock_guard lock(guard);
  auto found = palettes.find(type);
  if (found == palettes.end()) found = palettes.emplace(type, CategoryPalette(type)).first;
  return found->second;
}

// Where a tile runs past the picture's edge, only the pixels that exist are copied; the others
// stay as a new Bitmap has them.
Bitmap TileAt(const Bitmap& picture, int tx, int ty) {
  Bitmap tile(kCustomSide, kCustomSide);
  for (int y = 0; y < kCustomSide; ++y)
    for (int x = 0; x < kCustomSide; ++x) {
      const int px = tx * kCustomSide + x, py = ty * kCustomSide + y;
      if (px < picture.width() && py < picture.height()) tile.at(x, y) = picture.at(px, py);
    }
  return tile;
}

// Only alpha 0 throughout counts; one faint pixel is enough to keep the tile.
bool WhollyTransparent(const Bitmap& tile) {
  return std::all_of(tile.pixels().begin(), tile.pixels().end(), [](const platform::Rgba8& p) { return p.a == 0; });
}

}  // namespace

std::optional<Bitmap> ReadImportPicture(const std::filesystem::path& file, std::string* why) {
  // Collected locally because `why` may be null here.
  std::string error;
  auto bytes = platform::ReadFile(file, &error, kImportMostFileBytes);
  if (!bytes) {
    if (why) *why = error;
    return std::nullopt;
  }
  const platform::PixelSize box{kImportMostWidth * kPixelsPerCell, kImportMostHeight * kPixelsPerCell};
  auto picture = platform::DecodeImageToFit(*bytes, box, &error);
  if (!picture) {
    if (why) *why = file.string() + ": not a picture that can be read (" + error + ")";
    return std::nullopt;
  }
  return picture;
}

// Both picture sides must be above zero because they are used as divisors; PictureToItems checks
// this before it calls.
GridSize ImportGridSize(GridSize picture, int width) {
  const int wanted = std::clamp(width > 0 ? width : picture.width, 1, kImportMostWidth);
  // The height that keeps the aspect for the width asked for, rounded; then
  // both made smaller together while it is taller than the world.
  int cellsWide = wanted;
  // Adding half the divisor rounds to nearest: 300 x 200 at 100 cells wide gives 40300 / 600 = 67
  // for an exact 66.7. The products are 64-bit so that large pictures don't overflow them.
  int cellsHigh = int((std::int64_t(cellsWide) * picture.height * 2 + picture.width) / (2 * picture.width));
  if (cellsHigh > kImportMostHeight) {
    cellsWide = int((std::int64_t(kImportMostHeight) * picture.width * 2 + picture.height) / (2 * picture.height));
    cellsHigh = kImportMostHeight;
  }
  // A very flat picture can round to no rows at all, as 1000 x 2 does at 100 cells wide; the lower
  // bound makes that one row.
  return {std::clamp(cellsWide, 1, kImportMostWidth), std::clamp(cellsHigh, 1, kImportMostHeight)};
}

// Unlike AverageOf, this counts a pixel wholly or not at all, with the same alpha limit of 128 as
// FillsItsCell.
std::optional<Oklab> MeanColour(const Bitmap& picture) {
  float r = 0, g = 0, b = 0;
  int opaque = 0;
  for (const platform::Rgba8& p : picture.pixels()) {
    if (p.a < 128) continue;
    r += SrgbToLinear(p.r);
    g += SrgbToLinear(p.g);
    b += SrgbToLinear(p.b);
    ++opaque;
  }
  if (opaque == 0) return std::nullopt;
  return ToOklab({r / opaque, g / opaque, b / opaque});
}

std::vector<PaletteItem> ImportPalette(ImportLayer layer, bool lively) {
  std::vector<ItemType> types;
  // Each test rules out only the other layer, so a value that is neither gives both. Blocks come
  // first, and Nearest therefore prefers a block on equal distance.
  if (layer != ImportLayer::Backgrounds) types.push_back(ItemType::Blocks);
  if (layer != ImportLayer::Blocks) types.push_back(ItemType::Backgrounds);
  std::vector<PaletteItem> palette;
  for (ItemType type : types)
    for (const PaletteItem& item : CachedCategoryPalette(type))
      if (lively || !Lively(item.name)) palette.push_back(item);
  return palette;
}

placement::Selection PictureToItems(const Bitmap& picture, std::span<const PaletteItem> palette,
                                    const ImportOptions& options) {
  placement::Selection selection;
  // Nearest and ImportGridSize rely on this check; the caller gets a selection without items.
  if (picture.width() == 0 || picture.height() == 0 || palette.empty()) return selection;
  const GridSize grid = ImportGridSize({picture.width(), picture.height()}, options.width);
  selection.width = grid.width;
  selection.height = grid.height;
  const std::vector<CellColour> cells = CellColours(picture, grid);
  std::vector<PaletteItem> fewer;
  // A limit of 0 or less means no limit.
  if (options.mostItems > 0 && std::size_t(options.mostItems) < palette.size()) {
    // The trial choice runs without dithering, so the counts come from the cells' own colours and
    // not from handed-on error.
    fewer = MostUsed(palette, ChooseItems(cells, grid, palette, false), options.mostItems);
    // `palette` now views `fewer`, which is declared outside the block so that it outlives it. The
    // indices chosen below refer to this shorter list.
    palette = fewer;
  }
  const std::vector<std::size_t> chosen = ChooseItems(cells, grid, palette, options.dither);
  for (int cy = 0; cy < grid.height; ++cy)
    for (int cx = 0; cx < grid.width; ++cx) {
      const std::size_t index = chosen[std::size_t(cy) * grid.width + cx];
      if (index == kEmpty) continue;
      const PaletteItem& item = palette[index];
      selection.items.push_back({item.name, item.name, item.type, item.zIndex, cx, cy});
    }
  return selection;
}

std::optional<placement::Selection> PictureToCustomBlocks(const Bitmap& picture, int mostBlocks, std::string* why) {
  // Rounds up, so a picture 33 pixels wide takes two tiles.
  const int tilesWide = (picture.width() + kCustomSide - 1) / kCustomSide;
  const int tilesHigh = (picture.height() + kCustomSide - 1) / kCustomSide;
  placement::Selection selection;
  selection.width = tilesWide;
  selection.height = tilesHigh;
  const std::int32_t zIndex = placement::CategoryOf(ItemType::Blocks).ZIndex;
  for (int ty = 0; ty < tilesHigh; ++ty)
    for (int tx = 0; tx < tilesWide; ++tx) {
      const Bitmap tile = TileAt(picture, tx, ty);
      if (WhollyTransparent(tile)) continue;
      std::vector<std::uint8_t> png = platform::EncodeImage(tile, platform::ImageFormat::Png);
      // Tiles are compared by their encoded bytes; a repeated tile reuses the earlier block and
      // costs nothing against the limit.
      auto same = std::find_if(selection.custom.begin(), selection.custom.end(),
                               [&](const storage::CustomData& block) { return block.normal == png; });
      if (same == selection.custom.end()) {
        const std::string name = "Custom" + std::to_string(selection.custom.size() + 1);
        selection.custom.push_back({name, 0, std::move(png), std::nullopt});
        // push_back can move the vector's storage, so the iterator is taken afresh.
        same = selection.custom.end() - 1;
      }
      selection.items.push_back({same->name, same->name, ItemType::Blocks, zIndex, tx, ty});
    }
  // Checked after the whole picture is cut, so the message can give the full number needed. A
  // wholly transparent picture needs none and passes even at a limit of 0.
  if (int(selection.custom.size()) > mostBlocks) {
    if (why)
      *why = "the picture needs " + std::to_string(selection.custom.size()) + " custom blocks of 32 x 32 pixels; " +
             std::to_string(mostBlocks) + " more fit in the world";
    return std::nullopt;
  }
  return selection;
}

// `why` must point to a string here, since failures write to it without a test.
std::optional<placement::Selection> ImportPicture(const std::filesystem::path& file, const ImportOptions& options,
                                                  bool customBlocks, int mostCustomBlocks, int usedCustomBlocks,
                                                  std::string* why) {
  if (!customBlocks) {
    auto picture = ReadImportPicture(file, why);
    if (!picture) return std::nullopt;
    const auto palette = ImportPalette(options.layer, options.lively);
    if (palette.empty()) {
      *why = "No item pictures were found to match colours with";
      return std::nullopt;
    }
    return PictureToItems(*picture, palette, options);
  }
  // This path skips ReadImportPicture and its reduction, because each picture pixel becomes a
  // block pixel.
  auto bytes = platform::ReadFile(file, why, kImportMostFileBytes);
  if (!bytes) return std::nullopt;
  auto picture = platform::DecodeImage(*bytes, why, mostCustomBlocks * kCustomSide);
  if (!picture) {
    *why = file.string() + ": not a picture that can be read (" + *why + ")";
    return std::nullopt;
  }
  // Blocks already used lower the limit: 100 allowed with 30 used leaves 70.
  auto blocks = PictureToCustomBlocks(*picture, mostCustomBlocks - usedCustomBlocks, why);
  // The right side is built before the assignment, so the earlier reason survives behind the file
  // name.
  if (!blocks) *why = file.string() + ": " + *why;
  return blocks;
}

std::string ImportNotice(const placement::Selection& selection) {
  if (!selection.custom.empty()) return "Imported " + placement::CountText(selection.custom.size()) + " as custom blocks";
  std::vector<std::string> names;
  for (const placement::SelectedItem& item : selection.items) names.push_back(item.name);
  std::sort(names.begin(), names.end());
  // std::unique drops only neighbouring repeats, hence the sort before it; what remains is the
  // number of different items.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return "Imported " + std::to_string(selection.items.size()) + " cells of " + placement::CountText(names.size());
}

}  // namespace tools
