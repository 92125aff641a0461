/*
 * Checks how custom blocks stored in a world and picture files in a folder become one numbered
 * list of slots. The planning tests write small pictures into a temporary home, hand stored blocks
 * and the folder to PlanSlots, and mostly compare the plan as text lines, one per slot. Stored
 * blocks come first, then importable files, then empty placeholders. The remaining tests take the
 * pieces alone: reading a size from a PNG header, judging file names, and renaming blocks by
 * position.
 */
#include "custom/slot_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "custom/custom_folder.h"
#include "custom/custom_picture.h"
#include "picture_files.h"
#include "platform/render/image_file.h"
#include "support/temp_home.h"

namespace custom {
namespace {

namespace fs = std::filesystem;
using testing::Png;
using testing::WriteBytes;

// The default 32x32 is a size that gets imported, so a case that gives only a name means an
// acceptable picture; a case tests a refused size by giving its own, such as 64x64.
struct PictureFile {
  std::string name;
  int width = 32, height = 32;
};

// Counts from 1 so that block i is named for its position. The red value i makes the pictures
// differ from one another, and the category runs 1, 2, 3, 0, so the third block has category 3.
// None has an alternative picture.
std::vector<storage::CustomData> StoredBlocks(int count) {
  std::vector<storage::CustomData> stored;
  for (int i = 1; i <= count; ++i) stored.push_back({CustomName(i), i % 4, Png(32, 32, {std::uint8_t(i), 0, 0, 255}), {}});
  return stored;
}

// One line per slot: its name, then "stored", "empty" or the files it was made from.
std::vector<std::string> Described(const SlotPlan& plan) {
  std::vector<std::string> lines;
  for (const SlotSpec& slot : plan.slots) {
    std::string line = slot.name + " #" + std::to_string(slot.slotNum);
    // Being stored is tested first, so a stored slot is never described as empty.
    if (slot.fromData) line += " stored";
    else if (slot.normalByte.empty()) line += " empty";
    // Runs for stored slots as well: a stored slot that wrongly named files would no longer match
    // the expected "stored" line.
    for (const fs::path& file : slot.dir) line += " " + file.filename().string();
    lines.push_back(line);
  }
  return lines;
}

// Must keep the exact format of Described: StoredLines(2) gives "Custom1 #1 stored" and "Custom2
// #2 stored".
std::vector<std::string> StoredLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Custom" + std::to_string(i) + " #" + std::to_string(i) + " stored");
  return lines;
}

// Lets a case write its expected slots as stored lines plus a few more. The left side is taken by
// value, so appending changes only the copy.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. A false folder passes no folder at all, which differs from an empty one: after two
// stored blocks the first gives one placeholder, the second two.
struct PlanCase {
  const char* name;
  int stored;
  bool folder;
  std::vector<PictureFile> files;
  std::vector<std::string> slots;
};

class SlotPlanTest : public ::testing::TestWithParam<PlanCase> {
 protected:
  testsupport::TempHome home;
  // Built from home, so it has to be declared after it; members are initialised in the order of
  // declaration.
  fs::path folder = home.root() / "Custom";
};

TEST_P(SlotPlanTest, SlotsComeInOrderStoredThenFilesThenPlaceholders) {
  const PlanCase& c = GetParam();
  // WriteBytes would create the folder by itself, but the cases with a folder and no files still
  // need it to exist.
  if (c.folder) fs::create_directories(folder);
  for (const PictureFile& file : c.files) WriteBytes(folder / file.name, Png(file.width, file.height));
  SlotPlan plan = PlanSlots(StoredBlocks(c.stored), c.folder ? std::optional(folder) : std::nullopt);
  EXPECT_EQ(Described(plan), c.slots);
  // The limit is the larger of the two numbers, so stored blocks are not counted against the
  // maximum, while files and placeholders may not push the list past it.
  EXPECT_LE(int(plan.slots.size()), std::max(kMaxCustomSlots, c.stored));
}

// An imported file is followed by one placeholder, and a folder with nothing to import gives two,
// as long as numbers remain. With 49 stored blocks only number 50 is left: it goes to the first
// file, or to a single placeholder if there is none. With 50 stored nothing is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotPlanTest,
    ::testing::Values(
        PlanCase{"TreeIsNotImportedCustomTreeIsWithItsAlternative", 0, true,
                 {{"Tree.png"}, {"CustomTree.png"}, {"CustomTreealt.png"}},
                 {"Custom1 #1 CustomTree.png CustomTreealt.png", "Custom2 #2 empty"}},
        PlanCase{"A64x64PictureIsSkippedAndTheNextTakesItsNumber", 0, true,
                 {{"CustomA.png"}, {"CustomB.png", 64, 64}, {"CustomC.png"}},
                 {"Custom1 #1 CustomA.png", "Custom2 #2 CustomC.png", "Custom3 #3 empty"}},
        PlanCase{"A16x16AlternativeIsIgnoredAndItsPictureImported", 0, true,
                 {{"CustomA.png"}, {"CustomAalt.png", 16, 16}},
                 {"Custom1 #1 CustomA.png", "Custom2 #2 empty"}},
        PlanCase{"FilesAreNumberedAfterTheStoredBlocks", 2, true, {{"CustomA.png"}},
                 StoredLines(2) + std::vector<std::string>{"Custom3 #3 CustomA.png", "Custom4 #4 empty"}},
        PlanCase{"With49StoredOnlyTheFirstOfThreeFilesGetsSlot50AndNoPlaceholderFollows", 49, true,
                 {{"CustomA.png"}, {"CustomB.png"}, {"CustomC.png"}},
                 StoredLines(49) + std::vector<std::string>{"Custom50 #50 CustomA.png"}},
        PlanCase{"WithoutAFolderOnePlaceholderFollowsTheStoredBlocks", 2, false, {},
                 StoredLines(2) + std::vector<std::string>{"Custom3 #3 empty"}},
        PlanCase{"AFolderWithoutCandidatesGivesTwoPlaceholders", 2, true,
                 {{"Tree.png"}, {"Example.png"}, {"CustomAalt.png"}},
                 StoredLines(2) + std::vector<std::string>{"Custom3 #3 empty", "Custom4 #4 empty"}},
        PlanCase{"OnlyPngFilesAreCandidates", 0, true, {{"CustomA.PNG"}, {"CustomB.jpg"}},
                 {"Custom1 #1 empty", "Custom2 #2 empty"}},
        PlanCase{"AWorldWith50BlocksGetsNoPlaceholderNumbered51", 50, false, {}, StoredLines(50)},
        PlanCase{"With49StoredAnEmptyFolderGivesOnePlaceholderNumbered50", 49, true, {},
                 StoredLines(49) + std::vector<std::string>{"Custom50 #50 empty"}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// The log is caught from the moment the fixture is built, before the test body writes a file, and
// the sink is taken off again when the fixture goes.
class SlotFilesTest : public ::testing::Test {
 protected:
  testsupport::TempHome home;
  fs::path folder = home.root() / "Custom";
  testing::LogLines log;
};

TEST_F(SlotFilesTest, ASlotCarriesTheFilesBytesExactlyAndItsStoredBlocksTheirCategory) {
  // Two different colours, so that a mix-up of picture and alternative would show.
  const auto picture = Png(32, 32, testing::kGreen), alternative = Png(32, 32, testing::kCyan);
  WriteBytes(folder / "CustomTree.png", picture);
  WriteBytes(folder / "CustomTreealt.png", alternative);
  auto stored = StoredBlocks(3);
  SlotPlan plan = PlanSlots(stored, folder);
  // Three stored blocks, one file with its alternative, and one placeholder. It is an ASSERT
  // because the lines below index into the slots.
  ASSERT_EQ(plan.slots.size(), 5u);
  EXPECT_EQ(plan.slots[2].layer, 3);
  EXPECT_EQ(plan.slots[2].normalByte, stored[2].normal);
  EXPECT_EQ(plan.slots[3].normalByte, picture);
  EXPECT_EQ(plan.slots[3].altByte, alternative);
  EXPECT_FALSE(plan.slots[3].fromData);
  EXPECT_EQ(plan.counter, 5);
}

TEST_F(SlotFilesTest, AFileKeptOutIsPassedOverWithoutTakingANumber) {
  WriteBytes(folder / "CustomA.png", Png(32, 32));
  WriteBytes(folder / "CustomB.png", Png(32, 32));
  // The third argument lists files to keep out, by full path. CustomB.png therefore becomes
  // Custom1, not Custom2.
  SlotPlan plan = PlanSlots({}, folder, {folder / "CustomA.png"});
  EXPECT_EQ(Described(plan), (std::vector<std::string>{"Custom1 #1 CustomB.png", "Custom2 #2 empty"}));
}

TEST_F(SlotFilesTest, AFileWhosePicturesTheWorldHoldsIsNotOfferedAgain) {
  auto stored = StoredBlocks(1);
  WriteBytes(folder / "CustomA.png", stored[0].normal);
  WriteBytes(folder / "CustomB.png", Png(32, 32, testing::kGreen));
  // Same picture as the stored block, but with an alternative the block lacks, so the pair counts
  // as new. CustomA.png matches in both and is passed over.
  WriteBytes(folder / "CustomC.png", stored[0].normal);
  WriteBytes(folder / "CustomCalt.png", Png(32, 32, testing::kCyan));
  SlotPlan plan = PlanSlots(stored, folder);
  EXPECT_EQ(Described(plan), (std::vector<std::string>{"Custom1 #1 stored", "Custom2 #2 CustomB.png",
                                                       "Custom3 #3 CustomC.png CustomCalt.png", "Custom4 #4 empty"}))
      << "the same picture with another alternative is another block";
  EXPECT_EQ(plan.passedOver, std::vector<std::string>{"CustomA.png was passed over: it is Custom1 of this world already"});
}

// Overwrites the width at bytes 16 to 19 and the height at 20 to 23, most significant byte first:
// 100000 becomes 0, 1, 0x86, 0xA0. The pixel data stays as it was, so only the declared size lies.
// The input must have at least 24 bytes.
std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = std::uint8_t(width >> (24 - 8 * i));
    png[20 + i] = std::uint8_t(height >> (24 - 8 * i));
  }
  return png;
}

// Whatever stands in the folder under a picture's name gives no slot, takes
// no number and says why in one line of the log; the good picture beside
// them is still imported as the first slot.
TEST_F(SlotFilesTest, HostileFilesAreSkippedWithOneLogLineEach) {
  const auto good = Png(32, 32);
  std::vector<std::uint8_t> oversized = good;
  // A good picture padded with zeros to one byte above the limit, so its length is what sets it
  // apart from the good one.
  oversized.resize(kMaxPictureFileBytes + 1, 0);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"CustomText.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
      {"CustomEmpty.png", {}},
      {"CustomTruncated.png", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
      {"CustomHuge.png", WithDeclaredSize(good, 100000, 100000)},
      {"CustomZero.png", WithDeclaredSize(good, 0, 0)},
      {"CustomJpeg.png", platform::EncodeImage(platform::Bitmap(32, 32, testing::kRed), platform::ImageFormat::Jpg)},
      {"CustomOversized.png", oversized},
  };
  for (const auto& [name, bytes] : files) WriteBytes(folder / name, bytes);
  fs::create_directories(folder / "Custom9.png");
  // A link to itself, which can never be resolved; the next one points to a file that does not
  // exist.
  fs::create_symlink("CustomLoop.png", folder / "CustomLoop.png");
  fs::create_symlink("nowhere.png", folder / "CustomDangling.png");
  // Opening a pipe for reading normally blocks until someone writes to it, so code that simply
  // opened this entry would hang here.
  ASSERT_EQ(::mkfifo((folder / "CustomPipe.png").c_str(), 0600), 0);
  WriteBytes(folder / "CustomZGood.png", good);

  SlotPlan plan = PlanSlots({}, folder);

  EXPECT_EQ(Described(plan), (std::vector<std::string>{"Custom1 #1 CustomZGood.png", "Custom2 #2 empty"}));
  std::vector<std::string> hostile = {"Custom9.png", "CustomLoop.png", "CustomDangling.png", "CustomPipe.png"};
  for (const auto& file : files) hostile.push_back(file.first);
  // The slash before the name ties the match to a whole file name at the end of a path.
  for (const std::string& name : hostile) EXPECT_EQ(log.CountMentioning("/" + name + " skipped"), 1) << name;
  // Four special entries and seven files make eleven lines; one more would mean something else was
  // logged, for instance about the good picture.
  EXPECT_EQ(log.lines.size(), hostile.size());
}

TEST(CustomPictureTest, TheDeclaredSizeIsReadFromTheHeaderAlone) {
  auto png = Png(32, 16);
  auto size = DeclaredPngSize(png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 32u);
  EXPECT_EQ(size->height, 16u);
  // The height ends with byte 23 counted from zero, so 24 bytes are needed and 23 are one too few.
  EXPECT_FALSE(DeclaredPngSize(std::vector<std::uint8_t>(png.begin(), png.begin() + 23)));
  // Breaks the "PNG" letters of the signature, leaving the size fields intact.
  png[1] = 'Q';
  EXPECT_FALSE(DeclaredPngSize(png));
}

// A candidate starts with "Custom", ends in ".png" with case respected, and has no "alt" right
// before the extension. "Customalternative.png" passes because "alt" is not at the end of its
// stem.
TEST(CustomFolderTest, CandidatesByName) {
  for (const char* name : {"Custom1.png", "CustomTree.png", "Custom.png", "Customalternative.png"})
    EXPECT_TRUE(IsCandidateName(name)) << name;
  for (const char* name : {"Tree.png", "CustomTreealt.png", "Customalt.png", "custom1.png", "Custom1.png.txt",
                           "Custom1.PNG", "Example.png"})
    EXPECT_FALSE(IsCandidateName(name)) << name;
  EXPECT_EQ(AlternativeOf("/x/Custom Data/CustomTree.png"), fs::path("/x/Custom Data/CustomTreealt.png"));
}

// firstChanged is a position counted from 1, which leaves 0 free to mean that no name changed.
struct RenumberCase {
  std::vector<std::string> before, after;
  int firstChanged;
};

class RenumberTest : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(RenumberTest, EveryBlockTakesTheNameOfItsPosition) {
  storage::SerialList<storage::CustomData> list;
  for (const std::string& name : GetParam().before) list.Add({name, 0, {1}, {}});
  EXPECT_EQ(RenumberCustomBlocks(list), GetParam().firstChanged);
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(entry.name);
  EXPECT_EQ(names, GetParam().after);
}

// In the last case the second block becomes Custom2 and the third already has the right name, so 2
// is returned. An empty list returns 0.
INSTANTIATE_TEST_SUITE_P(Cases, RenumberTest,
                         ::testing::Values(RenumberCase{{}, {}, 0},
                                           RenumberCase{{"Custom1", "Custom2"}, {"Custom1", "Custom2"}, 0},
                                           RenumberCase{{"Custom1", "Custom3"}, {"Custom1", "Custom2"}, 2},
                                           RenumberCase{{"Custom2", "Custom3"}, {"Custom1", "Custom2"}, 1},
                                           RenumberCase{{"Custom1", "Custom3", "Custom3"},
                                                        {"Custom1", "Custom2", "Custom3"}, 2}));

}  // namespace
}  // namespace custom
