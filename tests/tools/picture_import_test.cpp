/*
 * Checks how a picture becomes planner items or custom blocks, how picture files are read or
 * refused, and how folders are listed for the import dialog. The item tests paint their input from
 * the palette's own sprites, so the right answer for each cell is known beforehand. That input
 * goes with a palette and options into PictureToItems, and the returned selection is compared by
 * cell, by name or by count. The file tests write their input under a temporary home and check
 * both the result and the reason given through `why`.
 */
#include "tools/picture_import.h"
#include "tools/picture_importer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "placement/block_system.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "support/temp_home.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::Resources;

class PictureImport : public testing::Test {
 protected:
  // PictureOf loads sprites from under this root, so it is set before each test body. The size and
  // custom block tests use plain TEST and do without it.
  void SetUp() override { Resources::SetRoot(QT_RESOURCES_DIR); }

  // Any type other than Blocks is looked up under Backgrounds. The sprite is dereferenced without
  // a check, so the item must name a picture that exists.
  static const Bitmap& PictureOf(const PaletteItem& item) {
    return Resources::LoadSprite("Planner/" + std::string(item.type == storage::ItemType::Blocks ? "Blocks" : "Backgrounds") +
                                 "/" + item.name)
        ->texture->image();
  }

  // `count` items of the palette whose colours differ from each other's.
  static std::vector<PaletteItem> DistinctItems(const std::vector<PaletteItem>& palette, std::size_t count) {
    // Greedy and in palette order: an item is kept only if it differs from all those kept before
    // it. The result is shorter than `count` when the palette runs out.
    std::vector<PaletteItem> chosen;
    for (const PaletteItem& item : palette) {
      const bool distinct = std::all_of(chosen.begin(), chosen.end(), [&](const PaletteItem& other) {
        // The distance is squared, so 1e-4 means the colours lie more than 0.01 apart.
        return SquaredDistance(item.colour, other.colour) > 1e-4f;
      });
      if (distinct) chosen.push_back(item);
      if (chosen.size() == count) break;
    }
    return chosen;
  }

  // Bands side by side, `cellsWide` cells of 32 x 32 pixels each, `cellsHigh`
  // high: each cell of a band is that item's own picture; a missing item
  // leaves its band transparent.
  static Bitmap Bands(const std::vector<const PaletteItem*>& bands, int cellsWide, int cellsHigh) {
    // Five bands of 3 x 2 cells, for example, give 480 x 64 pixels.
    Bitmap picture(int(bands.size()) * cellsWide * 32, cellsHigh * 32);
    for (std::size_t band = 0; band < bands.size(); ++band) {
      if (!bands[band]) continue;
      // The modulo below repeats this picture in every cell of the band, so it must be at least 32
      // x 32 pixels.
      const Bitmap& tile = PictureOf(*bands[band]);
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < cellsWide * 32; ++x)
          picture.at(int(band) * cellsWide * 32 + x, y) = tile.at(x % 32, y % 32);
    }
    return picture;
  }

  static std::map<std::pair<int, int>, std::string> Cells(const placement::Selection& selection) {
    std::map<std::pair<int, int>, std::string> cells;
    // A second item on the same cell would replace the first, so the size of the map counts
    // occupied cells, not items.
    for (const placement::SelectedItem& item : selection.items) cells[{item.dx, item.dy}] = item.name;
    return cells;
  }
};

TEST_F(PictureImport, BandsOfItemPicturesComeBackAsThoseItemsCellForCell) {
  for (ImportLayer layer : {ImportLayer::Blocks, ImportLayer::Backgrounds, ImportLayer::Both}) {
    const std::vector<PaletteItem> palette = ImportPalette(layer, false);
    const std::vector<PaletteItem> items = DistinctItems(palette, 4);
    ASSERT_EQ(items.size(), 4u);
    const Bitmap picture = Bands({&items[0], &items[1], nullptr, &items[2], &items[3]}, 3, 2);
    ImportOptions options;
    // Five bands of three cells make 15 columns, so each grid cell covers exactly one 32 x 32 item
    // picture and no two items blend.
    options.width = 15;
    const placement::Selection selection = PictureToItems(picture, palette, options);
    ASSERT_EQ(selection.width, 15);
    ASSERT_EQ(selection.height, 2);
    const auto cells = Cells(selection);
    // 15 x 2 cells are 30, less the 3 x 2 of the transparent band.
    EXPECT_EQ(cells.size(), 24u) << "the transparent band stays empty";
    const PaletteItem* bandItem[] = {&items[0], &items[1], nullptr, &items[2], &items[3]};
    for (int x = 0; x < 15; ++x)
      for (int y = 0; y < 2; ++y) {
        // Integer division turns a column into its band: columns 6 to 8 give band 2, the empty
        // one.
        const PaletteItem* expected = bandItem[x / 3];
        auto found = cells.find({x, y});
        if (!expected) {
          EXPECT_EQ(found, cells.end()) << x << ", " << y;
          continue;
        }
        // Fatal, because the iterator is dereferenced next.
        ASSERT_NE(found, cells.end()) << x << ", " << y;
        EXPECT_EQ(found->second, expected->name) << x << ", " << y;
      }
    for (const placement::SelectedItem& item : selection.items) {
      // The result of the search is used unchecked; it relies on every selected name coming from
      // the palette that was passed in.
      const auto& source = *std::find_if(palette.begin(), palette.end(), [&](auto& p) { return p.name == item.name; });
      EXPECT_EQ(item.type, source.type);
      EXPECT_EQ(item.zIndex, source.zIndex);
    }
  }
}

TEST_F(PictureImport, LivelyItemsJoinThePaletteOnlyWhenAskedFor) {
  // An item counts as lively if it glows, has a first animation frame (its name followed by " 0")
  // or has an alternative picture.
  auto lively = [](const PaletteItem& item) {
    return placement::GlowOf(item.name) || Resources::LoadSprite("Planner/Animations/" + item.name + " 0") ||
           Resources::LoadSprite("Planner/Alt/" + item.name + " alt");
  };
  const std::vector<PaletteItem> calm = ImportPalette(ImportLayer::Both, false);
  const std::vector<PaletteItem> all = ImportPalette(ImportLayer::Both, true);
  EXPECT_TRUE(std::none_of(calm.begin(), calm.end(), lively));
  EXPECT_GT(std::count_if(all.begin(), all.end(), lively), 3);
  EXPECT_GT(calm.size(), 30u);
  // The layer filter has to hold even when lively items are let in, so both are checked on one
  // palette.
  const std::vector<PaletteItem> blocks = ImportPalette(ImportLayer::Blocks, true);
  EXPECT_TRUE(std::all_of(blocks.begin(), blocks.end(), [](auto& p) { return p.type == storage::ItemType::Blocks; }));
  EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), lively));
}

// Every cell half one item's picture and half another's: without dithering
// the cells all take the same item; dithering mixes both in.
TEST_F(PictureImport, DitheringMixesItemsIntoAColourBetweenThem) {
  const std::vector<PaletteItem> items = DistinctItems(ImportPalette(ImportLayer::Blocks, false), 6);
  // Only these two items are offered, so every cell must take one or the other.
  const std::vector<PaletteItem> two = {items[0], items[5]};
  // 20 x 10 cells, 200 in all, each painted with the same pixels.
  Bitmap picture(20 * 32, 10 * 32);
  const Bitmap& left = PictureOf(two[0]);
  const Bitmap& right = PictureOf(two[1]);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.at(x, y) = (x % 32) < 16 ? left.at(x % 32, y % 32) : right.at(x % 32, y % 32);
  ImportOptions options;
  options.width = 20;
  std::map<std::string, int> plain, dithered;
  for (const auto& item : PictureToItems(picture, two, options).items) ++plain[item.name];
  options.dither = true;
  for (const auto& item : PictureToItems(picture, two, options).items) ++dithered[item.name];
  EXPECT_EQ(plain.size(), 1u);
  ASSERT_EQ(dithered.size(), 2u);
  for (const auto& [name, count] : dithered) {
    // Of 200 cells, each item must take more than a fifth and fewer than four fifths; an exact
    // half is not demanded.
    EXPECT_GT(count, 40) << name;
    EXPECT_LT(count, 160) << name;
  }
}

TEST_F(PictureImport, TheItemsCanBeHeldToTheMostUsedOnes) {
  const std::vector<PaletteItem> palette = ImportPalette(ImportLayer::Blocks, false);
  const std::vector<PaletteItem> items = DistinctItems(palette, 6);
  // Wider bands for the first three: they are the most used.
  Bitmap picture = Bands({&items[0], &items[0], &items[1], &items[1], &items[2], &items[2], &items[3], &items[4],
                          &items[5]},
                         2, 2);
  ImportOptions options;
  // Nine bands of two cells. With two rows, the first three items cover 8 cells each and the other
  // three 4 each.
  options.width = 18;
  options.mostItems = 3;
  std::set<std::string> used;
  for (const auto& item : PictureToItems(picture, palette, options).items) used.insert(item.name);
  // The whole palette was offered, so the set also shows that cells of the dropped items fall back
  // on the three kept ones and not on some fourth item.
  EXPECT_EQ(used, (std::set<std::string>{items[0].name, items[1].name, items[2].name}));
}

TEST(PictureImportSize, TheGridKeepsThePicturesAspectWithinTheWorld) {
  const struct {
    GridSize picture;
    // 0 leaves the width to the picture: one cell per pixel while that fits, as with 64 x 57, and
    // otherwise scaled down.
    int width;
    GridSize grid;
  } cases[] = {
      {{32, 32}, 0, {32, 32}},   {{800, 600}, 0, {76, 57}}, {{800, 600}, 40, {40, 30}}, {{100, 10}, 80, {80, 8}},
      {{10, 1000}, 80, {1, 57}}, {{1, 1}, 0, {1, 1}},      {{3000, 1}, 0, {80, 1}},    {{64, 57}, 0, {64, 57}},
      {{20, 10}, 200, {80, 40}},
  };
  // No grid exceeds 80 x 57 and no side drops below 1. For 800 x 600 at width 0 the height stops
  // at 57, and 57 * 4 / 3 gives 76 columns. For 10 x 1000 the width would be 0.57 and becomes 1.
  for (const auto& c : cases) {
    EXPECT_EQ(ImportGridSize(c.picture, c.width), c.grid)
        << c.picture.width << " x " << c.picture.height << " at " << c.width;
  }
}

TEST(PictureImportCustom, APictureIsCutIntoCustomBlocksPixelForPixel) {
  Bitmap picture(70, 40);
  // The factors keep the colours within a byte (69 * 3 = 207, 39 * 5 = 195) and give every painted
  // pixel its own colour, so a shifted or flipped tile cannot pass.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x)
      if (!(x >= 32 && x < 64 && y >= 32)) picture.at(x, y) = {std::uint8_t(x * 3), std::uint8_t(y * 5), 90, 255};
  std::string why;
  auto selection = PictureToCustomBlocks(picture, 50, &why);
  ASSERT_TRUE(selection) << why;
  // Sizes round up to whole tiles: 70 pixels need 3 columns and 40 need 2 rows.
  EXPECT_EQ(selection->width, 3);
  EXPECT_EQ(selection->height, 2);
  // The top middle tile is wholly transparent (x 32..63, y 32..39 and the
  // padding above), so five blocks of six.
  ASSERT_EQ(selection->custom.size(), 5u);
  ASSERT_EQ(selection->items.size(), 5u);
  // Items and custom blocks run in parallel: the item at an index places the block at that index.
  for (std::size_t i = 0; i < selection->items.size(); ++i) {
    const placement::SelectedItem& item = selection->items[i];
    EXPECT_EQ(item.name, selection->custom[i].name);
    EXPECT_EQ(item.type, storage::ItemType::Blocks);
    std::string error;
    auto tile = platform::DecodeImage(selection->custom[i].normal, &error);
    ASSERT_TRUE(tile) << error;
    ASSERT_EQ(tile->width(), 32);
    ASSERT_EQ(tile->height(), 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const int px = item.dx * 32 + x, py = item.dy * 32 + y;
        // Tiles on the edge reach past the picture. With dx 2 the tile spans 64 to 95, so columns
        // from 70 on must be blank; testing the bounds first also keeps at() within the picture.
        const platform::Rgba8 expected = px < 70 && py < 40 ? picture.at(px, py) : platform::Rgba8{};
        ASSERT_EQ(tile->at(x, y), expected) << item.name << " at " << x << ", " << y;
      }
  }
  // One block too few is enough to refuse the whole picture, and the reason must give both the
  // need and the room left.
  EXPECT_FALSE(PictureToCustomBlocks(picture, 4, &why));
  EXPECT_NE(why.find("needs 5 custom blocks"), std::string::npos) << why;
  EXPECT_NE(why.find("4 more fit"), std::string::npos) << why;
}

class HostilePictures : public testing::Test {
 protected:
  testsupport::TempHome home;
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = home.root() / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are written
    // before the path is used. It creates no folders; the parent must exist.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

std::string PngHeaderDeclaring(std::uint32_t width, std::uint32_t height) {
  // PNG stores numbers with the highest byte first: 100000 becomes 00 01 86 A0.
  auto be = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // The explicit lengths keep the zero bytes, at which a plain literal would end. The header's 13
  // bytes are two sizes of 4 and these 5.
  return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + std::string("\x08\x06\0\0\0", 5) +
         be(0) + be(12) + "IDAT" + "garbage";
}

TEST_F(HostilePictures, AreRefusedWithAReasonAndNoPicture) {
  Bitmap small(4, 4, {200, 10, 10, 255});
  std::vector<std::uint8_t> png = platform::EncodeImage(small, platform::ImageFormat::Png);
  // Half of these bytes make the truncated case; all of them are read at the end, showing that the
  // refusals come from the damage.
  const std::string whole(png.begin(), png.end());
  fs::create_directories(home.root() / "a folder.png");
  const struct {
    fs::path file;
    std::string named;
  } cases[] = {
      {Write("huge.png", PngHeaderDeclaring(100000, 100000)), "huge.png"},
      {Write("truncated.png", whole.substr(0, whole.size() / 2)), "truncated.png"},
      {Write("words.png", "this is not a picture at all"), "words.png"},
      {Write("empty.jpg", ""), "empty.jpg"},
      {home.root() / "a folder.png", "a folder.png"},
      {home.root() / "missing.png", "missing.png"},
      {"/dev/zero", "/dev/zero"},
  };
  // The huge header claims ten thousand million pixels and /dev/zero never ends, so refusing them
  // must not depend on reading everything. Each reason names its file and stays on one line.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ReadImportPicture(c.file, &why)) << c.file;
    EXPECT_NE(why.find(c.named), std::string::npos) << c.file << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  }
  std::string why;
  auto read = ReadImportPicture(Write("fine.png", whole), &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->width(), 4);
}

TEST_F(HostilePictures, TheDialogListsFoldersThenPicturesAndGoesUpToItsPlaceOnly) {
  const fs::path top = home.root() / "Pictures";
  fs::create_directories(top / "Logos" / "Old");
  fs::create_directories(top / ".cache");
  // The content is no picture, so the listing goes by name alone.
  for (const char* name : {"b.png", "A.JPG", "c.jpeg", "notes.txt", ".hidden.png"}) Write("Pictures/" + std::string(name), "x");
  std::string why;
  auto names = [](const std::vector<ImportEntry>& entries) {
    std::vector<std::string> out;
    for (const ImportEntry& entry : entries) out.push_back(entry.name + (entry.folder ? "/" : ""));
    return out;
  };
  // Extensions and order ignore case, names starting with a dot and other files are left out, and
  // the top folder offers no way up.
  EXPECT_EQ(names(ImportFolderEntries(top, top, &why)), (std::vector<std::string>{"Logos/", "A.JPG", "b.png", "c.jpeg"}));
  const auto inside = ImportFolderEntries(top / "Logos", top, &why);
  EXPECT_EQ(names(inside), (std::vector<std::string>{"../", "Old/"}));
  // The "../" entry carries the real parent path, ready to be listed next.
  EXPECT_EQ(inside.front().path, top);
  EXPECT_TRUE(ImportFolderEntries(top / "missing", top, &why).empty());
  EXPECT_NE(why.find("cannot list"), std::string::npos) << why;
}

}  // namespace
}  // namespace tools
