// The pictures the build generates from assets/: the names other parts of
// the app look up, the variant naming rules, sizes, and that the generator
// gives the same bytes every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "outfit/body_layout.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "tools/world_backgrounds.h"

namespace fs = std::filesystem;
using platform::Resources;

namespace {

const char* const kCategories[] = {"Blocks", "Backgrounds", "Props", "Specials", "Wires"};
constexpr const char* kAppIconPrefix = "App/Quorvel Tools ";

class GeneratedArt : public testing::Test {
 protected:
  // Points the loader at the build's own output, so the fixture's tests read pictures by the same
  // names and through the same code as the app.
  void SetUp() override { Resources::SetRoot(QT_RESOURCES_DIR); }
};

std::set<std::string> ItemNames(const std::string& category) {
  std::set<std::string> names;
  for (const auto& sprite : Resources::LoadAllSprites("Planner/" + category)) names.insert(sprite->name);
  return names;
}

bool IsCatalogueItem(const std::string& name) {
  for (const char* category : kCategories)
    if (ItemNames(category).count(name)) return true;
  return false;
}

// "Torch 3" -> {"Torch", 3}; names of switch and animation pictures end in
// a space and a number.
std::map<std::string, std::set<int>> NumberedSets(const std::string& folder) {
  std::map<std::string, std::set<int>> sets;
  for (const auto& sprite : Resources::LoadAllSprites(folder)) {
    // The last space is the separator, since item names hold spaces themselves: "Oil Lantern 2"
    // gives "Oil Lantern" and 2. A name with no space fails the expectation and is skipped, so the
    // remaining files are still looked at.
    const auto space = sprite->name.rfind(' ');
    EXPECT_NE(space, std::string::npos) << sprite->name;
    if (space == std::string::npos) continue;
    sets[sprite->name.substr(0, space)].insert(std::stoi(sprite->name.substr(space + 1)));
  }
  return sets;
}

std::vector<fs::path> PngFilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  return files;
}

// Binary mode keeps the bytes as they are, which the comparisons of whole files need. A file that
// cannot be opened comes back as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

auto DecodePicture(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  return platform::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

struct GeneratorRun {
  int exitCode;
  std::string errors;
};

// Runs the generator as a separate process and waits for it to end. Both paths are quoted for the
// shell, as temporary folders may have spaces in their names.
GeneratorRun RunGenerator(const fs::path& assets, const fs::path& out) {
  // Beside the output folder, not in it, so that it never counts as a generated file in a
  // Snapshot.
  const fs::path errors = out.string() + ".stderr";
  const std::string command = std::string("\"") + QT_ASSETGEN + "\" \"" + assets.string() + "\" \"" + out.string() +
                              "\" > /dev/null 2> \"" + errors.string() + "\"";
  const int status = std::system(command.c_str());
  // A process ended by a signal has no exit code and is given as -1, which no test takes for
  // success or for a reported mistake. The errors are read before their file is removed.
  GeneratorRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errors)};
  fs::remove(errors);
  return run;
}

// Every file below `root`, relative path -> bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // The sorted map makes two folders comparable with ==, whatever order the file system lists them
  // in, and the relative paths leave out where each folder lies.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = ReadFile(entry.path());
  return files;
}

// A folder made empty at the start and deleted with the object, also when an ASSERT leaves the
// test early. The process id keeps test programs running side by side apart; the name does so for
// folders that one test holds at the same time.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(fs::temp_directory_path() / ("qt_art_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

TEST_F(GeneratedArt, PicturesNamedElsewhereInTheAppExist) {
  const std::vector<std::string> paths = {
      "Planner/Blocks/Soil Block",        "Planner/Alt/Soil Block alt",      "Planner/Blocks/Stone Block",
      "Planner/Specials/Artificial Sun",  "Planner/Specials/Oil Lantern",    "Planner/Backgrounds/Sail Bottom Part",
      "Planner/Backgrounds/Sail Middle Part", "Planner/Backgrounds/Sail Top Part", "Planner/Backgrounds/Wooden Background",
      "Planner/Wires/Wire",               "Sun Glow",                        "Lantern Glow",
      "Temp",                             "Planner/Base/Lava",               "Planner/Base/Mix",
      "Planner/Base/Block",               "Planner/Brush/Position 1 Block",  "Planner/Brush/Position 2 Block",
      "Planner/Brush/Highlight Area",     "Planner/Placeholders/Unreadable Picture", "Examples/Example",                "Examples/Example1",
      "Calculator/Fish/Dumb Fish",        "Calculator/Fish/King Fish",       "Calculator/Fish/Herring",
      "Calculator/Fish/Gold Fish",        "Calculator/Fish/Butterfly Fish",  "Calculator/Fish/Halibut",
      "Calculator/Fish/Carp",             "Calculator/Fish/Sea Angler",      "Calculator/Fish/Piranha",
      "Calculator/Fish/Tuna",             "Calculator/Fish/Acid Puffer",     "Calculator/Fish/Crab",
      "Calculator/Gems/Topaz",            "Calculator/Gems/Emerald",         "Calculator/Gems/Sapphire",
      "Calculator/Gems/Ruby",             "Calculator/Gems/Diamond",         "Icons/Undo",
      "Icons/Redo",                       "Icons/Grid",                      "Icons/Move",
      "Icons/Render",                     "Icons/Stats",                     "Icons/Help",
      "Icons/Settings",                   "Icons/Menu",                      "Icons/Clear",
      "Icons/Brush",                      "Icons/Search"};
  for (const std::string& path : paths) EXPECT_TRUE(Resources::LoadSprite(path)) << path;
  EXPECT_TRUE(Resources::LoadText("Examples/readme"));
}

TEST_F(GeneratedArt, TheCatalogueHoldsOverAHundredItemsInEveryCategory) {
  std::size_t total = 0;
  for (const char* category : kCategories) {
    const auto names = ItemNames(category);
    // The lower bound per category catches an empty or misnamed folder that the total alone could
    // hide.
    EXPECT_GE(names.size(), 5u) << category;
    total += names.size();
  }
  EXPECT_GE(total, 100u);
}

TEST_F(GeneratedArt, AlternativePicturesBelongToBlocksAndProps) {
  const auto blocks = ItemNames("Blocks"), props = ItemNames("Props");
  int ofBlocks = 0, ofProps = 0;
  for (const auto& sprite : Resources::LoadAllSprites("Planner/Alt")) {
    const std::string& name = sprite->name;
    // Checked first, and with ASSERT, because the subtraction below would wrap around for a
    // shorter name. "Soil Block alt" has 14 characters; without the last four, "Soil Block" is
    // left.
    ASSERT_GT(name.size(), 4u);
    ASSERT_EQ(name.substr(name.size() - 4), " alt") << name;
    const std::string item = name.substr(0, name.size() - 4);
    EXPECT_TRUE(IsCatalogueItem(item)) << name;
    ofBlocks += blocks.count(item);
    ofProps += props.count(item);
  }
  EXPECT_GE(ofBlocks + ofProps, 10);
  EXPECT_GE(ofBlocks, 1);
  EXPECT_GE(ofProps, 1);
}

TEST_F(GeneratedArt, SwitchVariantsAreNumberedOneToFiveWithOneGap) {
  const auto sets = NumberedSets("Planner/Switch");
  EXPECT_GE(sets.size(), 5u);
  bool gapAfterOne = false;
  for (const auto& [item, numbers] : sets) {
    EXPECT_TRUE(IsCatalogueItem(item)) << item;
    // Each set has at least one number, as NumberedSets makes a set when it inserts into it, so
    // the first and last elements exist; being sorted, they are the lowest and the highest.
    EXPECT_GE(*numbers.begin(), 1) << item;
    EXPECT_LE(*numbers.rbegin(), 5) << item;
    // One item must have variants 1 and 3 without 2, so that the art holds a case where code that
    // stops at the first missing number would lose a picture.
    gapAfterOne = gapAfterOne || (numbers.count(1) && !numbers.count(2) && numbers.count(3));
  }
  EXPECT_TRUE(gapAfterOne) << "no item with switch variants 1 and 3 but not 2";
}

TEST_F(GeneratedArt, AnimationsStartAtFrameZeroAndOneSkipsFrameTwo) {
  const auto sets = NumberedSets("Planner/Animations");
  int animated = 0;
  bool skipsTwo = false;
  for (const auto& [item, frames] : sets) {
    EXPECT_TRUE(IsCatalogueItem(item)) << item;
    EXPECT_TRUE(frames.count(0)) << item;
    // The condition adds 1 for an item with both frames 0 and 1; a single frame does not count as
    // animated.
    animated += frames.count(0) && frames.count(1);
    skipsTwo = skipsTwo || (frames.count(0) && frames.count(1) && !frames.count(2) && frames.count(3));
  }
  EXPECT_GE(animated, 5);
  EXPECT_TRUE(skipsTwo) << "no item with frames 0, 1 and 3 but not 2";
}

TEST_F(GeneratedArt, PicturesHaveTheirDeclaredSizes) {
  const std::map<std::string, std::pair<int, int>> ownSizes = {
      {"Sun Glow", {128, 128}}, {"Lantern Glow", {96, 96}}, {"Temp", {128, 96}}};
  int checked = 0;
  for (const fs::path& file : PngFilesUnder(QT_RESOURCES_DIR)) {
    const std::string relative = fs::relative(file, QT_RESOURCES_DIR).replace_extension().generic_string();
    const auto sprite = Resources::LoadSprite(relative);
    ASSERT_TRUE(sprite) << relative;
    // 32 x 32 holds unless a name or a path prefix below says otherwise.
    std::pair<int, int> expected = {32, 32};
    if (ownSizes.count(relative)) expected = ownSizes.at(relative);
    if (relative.rfind("Icons/", 0) == 0) {
      expected = {24, 24};
      EXPECT_EQ(sprite->pixelsPerUnit, 24) << relative;
    }
    if (relative.rfind(kAppIconPrefix, 0) == 0) {
      const int size = std::stoi(relative.substr(std::string(kAppIconPrefix).size()));
      expected = {size, size};
    }
    if (relative.rfind("Worlds/", 0) == 0) {
      // At 8 pixels a unit this is 40 x 20 units, the layer size that kLayerWidthUnits and
      // kLayerHeightUnits promise.
      expected = {320, 160};
      EXPECT_EQ(sprite->pixelsPerUnit, 8) << relative;
    }
    // Has to come before the check for "Outfit/", which these paths also match; their sizes vary,
    // so they get bounds instead of an exact size and skip the comparison at the end.
    if (relative.rfind("Outfit/Icons/", 0) == 0) {
      // Drawn in 40 x 40 and cut down to the drawing with a pixel of margin
      // around it, enlarged to at least half of that on its longer side.
      EXPECT_LE(sprite->texture->width(), 42) << relative;
      EXPECT_LE(sprite->texture->height(), 42) << relative;
      EXPECT_GE(std::max(sprite->texture->width(), sprite->texture->height()), 20) << relative;
      ++checked;
      continue;
    }
    if (relative.rfind("Outfit/", 0) == 0) {
      const auto anchor = outfit::AnchorOfPicture(relative);
      ASSERT_TRUE(anchor) << relative << " stands on no body anchor";
      expected = {anchor->width, anchor->height};
    }
    EXPECT_EQ(sprite->texture->width(), expected.first) << relative;
    EXPECT_EQ(sprite->texture->height(), expected.second) << relative;
    ++checked;
  }
  // Without this an empty resource folder would pass, as the loop would check nothing.
  EXPECT_GT(checked, 200);
}

// Desktops pick the icon size nearest their need; the bigger ones must be
// the 32 x 32 picture itself, enlarged by whole pixels, not a new drawing.
TEST_F(GeneratedArt, AppIconComesInTheDesktopSizesAsOnePicture) {
  const auto base = Resources::LoadSprite(std::string(kAppIconPrefix) + "32");
  ASSERT_TRUE(base);
  ASSERT_TRUE(Resources::LoadSprite(std::string(kAppIconPrefix) + "16"));
  // Each size is scale x 32 plus a margin on both sides: 48 = 32 + 2 x 8, 64 = 2 x 32, 256 = 8 x
  // 32. Size 16 is smaller than the base picture, so only its presence is tested.
  const struct { int size, scale, margin; } enlarged[] = {{48, 1, 8}, {64, 2, 0}, {128, 4, 0}, {256, 8, 0}};
  for (const auto& [size, scale, margin] : enlarged) {
    const auto icon = Resources::LoadSprite(std::string(kAppIconPrefix) + std::to_string(size));
    ASSERT_TRUE(icon) << size;
    int differing = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Maps each pixel back to the base. In the 48 icon x = 8 gives bx 0 and x = 39 gives 31,
        // while x = 40 gives 32 and falls in the margin, which must be clear. In the 64 icon x = 4
        // and x = 5 both give 2.
        const int bx = (x - margin) / scale, by = (y - margin) / scale;
        const bool inside = x >= margin && y >= margin && bx < 32 && by < 32;
        const auto pixel = icon->texture->image().at(x, y);
        if (inside ? pixel != base->texture->image().at(bx, by) : pixel.a != 0) ++differing;
      }
    EXPECT_EQ(differing, 0) << size << " x " << size;
  }
}

// A background's farthest layer fills the picture; the nearer ones leave
// sky for it to show through. Every layer's land meets itself at the sides,
// so its copies side by side show no seam.
TEST_F(GeneratedArt, WorldBackgroundLayersStackAndRepeatSideways) {
  for (const tools::WorldBackgroundArt& art : tools::WorldBackgroundList())
    for (std::size_t i = 0; i < art.layers.size(); ++i) {
      const std::string path = std::string("Worlds/") + art.layers[i].picture;
      const auto sprite = Resources::LoadSprite(path);
      ASSERT_TRUE(sprite) << path;
      const platform::Bitmap& image = sprite->texture->image();
      int clear = 0;
      for (const platform::Rgba8& p : image.pixels()) clear += p.a == 0;
      if (i == 0)
        EXPECT_EQ(clear, 0) << path << " is the farthest layer";
      else
        EXPECT_GT(clear, image.width() * image.height() / 4) << path << " hides the layers behind it";
      // Rows count from the bottom, so the scan starts at the top row and goes down past clear
      // pixels; the result is the height of the column's land, or 0 for a clear column.
      const auto topOfLand = [&](int x) {
        int y = image.height();
        while (y > 0 && image.at(x, y - 1).a == 0) --y;
        return y;
      };
      // Side by side, the last column of one copy meets the first column of the next. A step of 4
      // pixels, half a world unit at 8 pixels a unit, is allowed.
      EXPECT_LE(std::abs(topOfLand(0) - topOfLand(image.width() - 1)), 4) << path << " has a seam at its sides";
    }
}

TEST_F(GeneratedArt, ItemPicturesAreShadedArtNotFlatSquares) {
  for (const char* category : kCategories)
    for (const auto& sprite : Resources::LoadAllSprites(std::string("Planner/") + category)) {
      // Each visible colour is packed into one number so that the set can count different ones; a
      // flat fill would give 1. Clear pixels are left out, whatever colour they carry.
      std::set<std::uint32_t> colours;
      for (const platform::Rgba8& p : sprite->texture->image().pixels())
        if (p.a > 0) colours.insert(std::uint32_t(p.r) << 24 | p.g << 16 | p.b << 8 | p.a);
      EXPECT_GE(colours.size(), 4u) << category << "/" << sprite->name;
    }
}

TEST_F(GeneratedArt, BlocksFillTheirWholeCell) {
  for (const auto& sprite : Resources::LoadAllSprites("Planner/Blocks")) {
    int holes = 0;
    for (const platform::Rgba8& p : sprite->texture->image().pixels()) holes += p.a == 0;
    EXPECT_EQ(holes, 0) << sprite->name;
  }
}

TEST(AssetGenerator, SameManifestsGiveTheSameBytes) {
  ScratchFolder first("first"), second("second");
  ASSERT_EQ(RunGenerator(QT_ASSETS_DIR, first.path()).exitCode, 0);
  ASSERT_EQ(RunGenerator(QT_ASSETS_DIR, second.path()).exitCode, 0);
  const auto a = Snapshot(first.path()), b = Snapshot(second.path());
  EXPECT_GT(a.size(), 200u);
  // Compared with EXPECT_TRUE since EXPECT_EQ would print the bytes of whole folders on a
  // mismatch.
  EXPECT_TRUE(a == b);
  // The build's own resource folder came from the same generator and manifests.
  auto built = Snapshot(QT_RESOURCES_DIR);
  // The stamp lies only in the build's folder, so it has to go before the comparison.
  built.erase(".assetgen-stamp");
  EXPECT_TRUE(built == a) << "the build's resources differ from a fresh run";
}

TEST(AssetGenerator, AnItemDroppedFromTheManifestsDisappearsFromTheOutput) {
  ScratchFolder assets("assets"), out("out");
  // The stream is a temporary that closes at the end of the statement, so the manifest is fully
  // written before the generator starts.
  std::ofstream(assets.path() / "a.art") << "palette p #102030 #405060 #708090\nfolder Things\nitem One\n  fill p\n"
                                             "item Two\n  fill p\n";
  ASSERT_EQ(RunGenerator(assets.path(), out.path()).exitCode, 0);
  std::ofstream(out.path() / "Things" / "Mine.png") << "someone else's file";
  // Shows that Two.png was there, so that its absence later means it was removed.
  ASSERT_TRUE(fs::exists(out.path() / "Things" / "Two.png"));
  // Opening the file again empties it; the second run gets the same manifest without Two and the
  // same output folder.
  std::ofstream(assets.path() / "a.art") << "palette p #102030 #405060 #708090\nfolder Things\nitem One\n  fill p\n";
  ASSERT_EQ(RunGenerator(assets.path(), out.path()).exitCode, 0);
  EXPECT_TRUE(fs::exists(out.path() / "Things" / "One.png"));
  EXPECT_FALSE(fs::exists(out.path() / "Things" / "Two.png"));
  EXPECT_TRUE(fs::exists(out.path() / "Things" / "Mine.png"));
}

TEST(AssetGenerator, MistakesInAManifestNameTheirLine) {
  struct Case {
    const char* manifest;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"folder F\nitem A\n  wobble 3\n", "bad.art:3: unknown step \"wobble\""},
      {"folder F\nitem A\n  fill nowhere\n", "bad.art:3: unknown palette \"nowhere\""},
      {"palette p #000000\nfolder F\nitem A\n  fill p colour=3\n", "bad.art:4: \"fill\" has no option \"colour\""},
      {"palette p #000000\nfolder F\nitem A\n  fill p\nswitch 6\n  fill p\n", "bad.art:5: switch variants are numbered"},
      {"palette p #000000\nfolder F\nitem A\n  fill p\nitem A\n  fill p\n", "is also made by"},
      {"palette p #000000\nfolder F\nitem A\n  rect p 0 0 {4/0} 2\n", "bad.art:4: division by zero"},
      {"item A\n  fill p\n", "bad.art:1: an item needs a folder line before it"},
      {"folder F\nitem A/B\n  fill p\n", "cannot be a file name"},
  };
  for (const Case& c : cases) {
    ScratchFolder assets("bad"), out("badout");
    std::ofstream(assets.path() / "bad.art") << c.manifest;
    const GeneratorRun run = RunGenerator(assets.path(), out.path());
    EXPECT_EQ(run.exitCode, 1) << c.manifest;
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
  }
}

TEST(AssetGenerator, CenterMovesADrawingToTheMiddleEnlargedByWholePixels) {
  ScratchFolder assets("assets"), out("out");
  std::ofstream(assets.path() / "a.art") << "folder F\nitem Big\n  size 12 12\n  rect #ff0000 0 0 2 1\n"
                                             "  rect #0000ff 0 1 2 1\n  center max=3 margin=1\n"
                                             "item Capped\n  size 12 12\n  rect #ff0000 9 9 2 2\n  center max=2\n";
  ASSERT_EQ(RunGenerator(assets.path(), out.path()).exitCode, 0);
  auto decode = [&](const char* name) { return DecodePicture(out.path() / "F" / name); };
  // 2 x 2 pixels grow by 3 (5 would fit, max says 3) to 6 x 6 at (3, 3):
  // red rows 3..5 and blue rows 6..8 from the top, counted bottom up here.
  const auto big = decode("Big.png");
  ASSERT_TRUE(big);
  // The bitmap's row 0 is the bottom one while manifests count from the top: in a picture 12 high,
  // row 3 from the top is row 8.
  auto at = [](const platform::Bitmap& b, int x, int yFromTop) { return b.at(x, b.height() - 1 - yFromTop); };
  EXPECT_EQ(at(*big, 3, 3).r, 255);
  EXPECT_EQ(at(*big, 8, 5).r, 255);
  EXPECT_EQ(at(*big, 3, 6).b, 255);
  EXPECT_EQ(at(*big, 8, 8).b, 255);
  EXPECT_EQ(at(*big, 2, 3).a, 0);
  EXPECT_EQ(at(*big, 9, 8).a, 0);
  EXPECT_EQ(at(*big, 3, 9).a, 0);
  const auto capped = decode("Capped.png");
  ASSERT_TRUE(capped);
  // A 2 x 2 square doubled is 4 x 4 and lands at (12 - 4) / 2 = 4, covering 4 to 7 both ways.
  EXPECT_EQ(at(*capped, 4, 4).r, 255);
  EXPECT_EQ(at(*capped, 7, 7).r, 255);
  EXPECT_EQ(at(*capped, 3, 4).a, 0);
  EXPECT_EQ(at(*capped, 8, 8).a, 0);
}

TEST(AssetGenerator, TrimCutsAPictureToItsDrawingAndAMargin) {
  ScratchFolder assets("assets"), out("out");
  std::ofstream(assets.path() / "a.art") << "folder F\nitem Cut\n  size 12 12\n  rect #ff0000 3 5 4 2\n  trim margin=1\n"
                                             "item Empty\n  size 12 12\n  trim margin=1\n";
  ASSERT_EQ(RunGenerator(assets.path(), out.path()).exitCode, 0);
  auto decode = [&](const char* name) { return DecodePicture(out.path() / "F" / name); };
  const auto cut = decode("Cut.png");
  ASSERT_TRUE(cut);
  // The drawing is 4 x 2, and a margin of 1 on each side makes it 6 x 4.
  EXPECT_EQ(cut->width(), 6);
  EXPECT_EQ(cut->height(), 4);
  // (1, 1) and (4, 2) are opposite corners of the drawing, (0, 0) and (5, 3) of the margin; equal
  // margins above and below make it unimportant from which side rows are counted.
  EXPECT_EQ(cut->at(0, 0).a, 0) << "the margin";
  EXPECT_EQ(cut->at(1, 1).r, 255);
  EXPECT_EQ(cut->at(4, 2).r, 255);
  EXPECT_EQ(cut->at(5, 3).a, 0);
  const auto empty = decode("Empty.png");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width(), 12) << "nothing drawn: the picture stays";
}

TEST(AssetGenerator, ExamplePicturesAreUsableCustomBlocks) {
  for (const char* name : {"Example", "Example1"}) {
    const std::string bytes = ReadFile(fs::path(QT_RESOURCES_DIR) / "Examples" / (std::string(name) + ".png"));
    const auto image =
        platform::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 32);
  }
}
