#pragma once
// A picture turned into a build: every cell of a grid laid over the
// picture takes the catalogue item whose colour is nearest the cell's, or
// stays empty where the picture is transparent; or the picture is cut into
// 32 x 32 custom blocks that show it pixel for pixel.
//
// Colours are averaged in linear light and compared in OKLab. An item's
// colour is the mean of its picture's opaque pixels; items whose picture
// leaves a quarter of the cell or more uncovered are left out. Items that animate,
// shed light or change their look when uncovered are left out unless asked
// for, as their build would not show the colour they were chosen for.
//
// The result is a selection, so the planner pastes it like any other (a
// preview that follows the pointer, one undo step) and the command line
// puts it into a world file by the same plan.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "placement/selection.h"
#include "platform/render/bitmap.h"
#include "storage/item_type.h"
#include "tools/oklab.h"

namespace tools {

// The rows above the world's three base rows: 80 x 57 cells.
inline constexpr int kImportMostWidth = 80;
inline constexpr int kImportMostHeight = 57;
// A picture file larger than this, or a picture wider or taller than
// kImportMostSide, is refused before it is decoded whole.
inline constexpr std::uintmax_t kImportMostFileBytes = 64ull << 20;
inline constexpr int kImportMostSide = 8192;

enum class ImportLayer { Blocks, Backgrounds, Both };

struct ImportOptions {
  // Cells across; 0 takes the picture's own width, within the world. The
  // height follows the picture's aspect, and both shrink to fit 80 x 57.
  int width = 0;
  ImportLayer layer = ImportLayer::Blocks;
  // Error diffusion: the difference between a cell and its item is passed
  // on to the cells not yet chosen, so areas mix items into the colour.
  bool dither = false;
  // Items that animate or shed light join the palette too.
  bool lively = false;
  // At most this many different items (the most used ones); 0: no limit.
  int mostItems = 0;
};

struct PaletteItem {
  std::string name;
  storage::ItemType type = storage::ItemType::Blocks;
  std::int32_t zIndex = 0;
  Oklab colour;
};

struct GridSize {
  int width = 0;
  int height = 0;
  bool operator==(const GridSize&) const = default;
};

// Reads a PNG or JPEG picture file: a plain file of at most
// kImportMostFileBytes whose declared size is within kImportMostSide.
std::optional<platform::Bitmap> ReadImportPicture(const std::filesystem::path& file, std::string* why);

// The grid a picture of `picture` pixels becomes with `width` cells across
// (0: its own width), its aspect kept, within 80 x 57 and at least 1 x 1.
GridSize ImportGridSize(GridSize picture, int width);

// The mean colour of a picture's opaque pixels, or nothing when it has none.
std::optional<Oklab> MeanColour(const platform::Bitmap& picture);

// The catalogue's items of the chosen layer with their colours, read from
// the generated pictures once per process and category.
std::vector<PaletteItem> ImportPalette(ImportLayer layer, bool lively);

// The picture as items: one per opaque cell of ImportGridSize, its rows
// bottom first as the world's.
placement::Selection PictureToItems(const platform::Bitmap& picture, std::span<const PaletteItem> palette,
                                    const ImportOptions& options);

// The picture cut into 32 x 32 custom blocks, left to right and bottom up
// from its lower left corner, leaving out the wholly transparent ones;
// tiles alike share one block. A picture that needs more than `mostBlocks`
// is refused, with why.
std::optional<placement::Selection> PictureToCustomBlocks(const platform::Bitmap& picture, int mostBlocks,
                                                          std::string* why);

// The picture of `file` as a selection: the catalogue's items chosen by
// `options`, or with `customBlocks` its 32 x 32 tiles, within the
// `mostCustomBlocks` a world holds of which `usedCustomBlocks` are taken (a
// picture too wide or tall for them all is refused before it is decoded).
// Nothing, with why, when the picture cannot be read or made into one.
std::optional<placement::Selection> ImportPicture(const std::filesystem::path& file, const ImportOptions& options,
                                                  bool customBlocks, int mostCustomBlocks, int usedCustomBlocks,
                                                  std::string* why);

// "Imported 4560 cells of 12 items", for the notice and the command line.
std::string ImportNotice(const placement::Selection& selection);

}  // namespace tools
