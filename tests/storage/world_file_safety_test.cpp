// The data folder never loses a world: names that fit every file made from
// them, legacy worlds converted without replacing anything, worlds with odd
// names deleted, unfinished saves tidied, hostile files refused.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "storage/data_folder.h"
#include "storage/legacy_xml.h"
#include "storage/restore_points.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "platform/base/log.h"
#include "support/child_process.h"
#include "support/png_by_hand.h"
#include "support/temp_home.h"
#include "stream_builder.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using fixtures::StreamBuilder;
using T = NrbfBinaryType;
using P = NrbfPrimitive;

std::string Entry(int x) {
  return "<BlockEntry><name>Soil Block</name><sprite>Soil Block</sprite><type>Blocks</type><zIndex>3</zIndex>"
         "<pos><x>" + std::to_string(x) + "</x><y>0</y><z>0</z></pos><bg>1</bg></BlockEntry>";
}

// Entries are joined as they are, without checking or escaping, so a test can put a broken entry
// between sound ones.
std::string LegacyDocument(const std::vector<std::string>& entries) {
  std::string document = "<?xml version=\"1.0\"?><BlockList><list>";
  for (const auto& e : entries) document += e;
  return document + "</list></BlockList>";
}

// GoogleTest builds a new fixture for each test, and the member home is constructed before SetUp
// runs, so DataFolder() is first asked for with the temporary home in place.
class WorldFileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(DataFolder()); }
  void WriteXml(const std::string& name, const std::string& document) {
    ASSERT_TRUE(platform::WriteTextFileAtomic(DataFolder() / (name + ".xml"), document));
  }
  // Gives nullopt when the file is not there, when it does not decode, and when it decodes to
  // something other than a BlockList, such as the WorldData that tests here store for edited
  // worlds. A list in the result therefore also tells which kind of world the file holds.
  std::optional<BlockList> ConvertedWorld(const std::string& name) {
    auto bytes = platform::ReadFile(WorldFilePath(name));
    if (!bytes) return std::nullopt;
    auto world = DecodeWorld(*bytes);
    if (!world) return std::nullopt;
    auto* converted = std::get_if<BlockList>(&world.value());
    return converted ? std::optional<BlockList>(*converted) : std::nullopt;
  }
  testsupport::TempHome home;
};

TEST_F(WorldFileSafetyTest, ANameFitsWhenItsLongestFileNameFits) {
  const std::string fits(kMostWorldNameBytes, 'A');
  EXPECT_FALSE(RefusedWorldName(fits));
  // The suffix takes 20 bytes: an underscore, 8 digits, an underscore, 6 digits and the extension.
  // With a limit of 235 bytes that makes 235 + 20 = 255. A longer suffix would need a smaller
  // kMostWorldNameBytes.
  EXPECT_EQ((fits + "_20240303_140509.qrv").size(), kLongestFileNameBytes);
  auto refused = RefusedWorldName(fits + "B");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("too long"), std::string::npos) << *refused;
  // "É" is two bytes: 118 of them are 236 bytes, one too many.
  std::string accented;
  for (int i = 0; i < 118; ++i) accented += "\xC3\x89";
  EXPECT_TRUE(RefusedWorldName(accented));
  EXPECT_FALSE(RefusedWorldName(accented.substr(2)));
}

TEST_F(WorldFileSafetyTest, BlanksAroundANameAreTrimmed) {
  const std::pair<const char*, const char*> cases[] = {
      {"  castle  ", "castle"}, {"castle", "castle"}, {" \t ", ""}, {"", ""}, {"my  town ", "my  town"}};
  for (auto [typed, trimmed] : cases) EXPECT_EQ(TrimmedName(typed), trimmed) << '"' << typed << '"';
}

// Both places the conversion would write to are occupied beforehand: the world file TOWN and the
// backup TOWN.xml in the old folder. The new world and the moved XML must each become TOWN1, with
// both earlier files unchanged.
TEST_F(WorldFileSafetyTest, ALegacyWorldOfATakenNameGetsTheNextFreeNameAndOldIsNeverReplaced) {
  WorldData edited;
  edited.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, 9, 9, 0});
  ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("TOWN"), EncodeWorld(edited)));
  fs::create_directories(OldFolder());
  ASSERT_TRUE(platform::WriteTextFileAtomic(OldFolder() / "TOWN.xml", "the first backup"));
  WriteXml("TOWN", LegacyDocument({Entry(1), Entry(2)}));

  auto notes = PrepareDataFolder();

  EXPECT_EQ(platform::ReadTextFile(OldFolder() / "TOWN.xml"), "the first backup");
  EXPECT_TRUE(fs::exists(OldFolder() / "TOWN1.xml"));
  EXPECT_FALSE(fs::exists(DataFolder() / "TOWN.xml"));
  auto converted = ConvertedWorld("TOWN1");
  ASSERT_TRUE(converted) << "the second XML's content is kept under a free name";
  EXPECT_EQ(converted->list.size(), 2u);
  auto world = DecodeWorld(*platform::ReadFile(WorldFilePath("TOWN")));
  // std::get throws if the file now holds a BlockList, so a converted world written over the
  // edited one fails here before the comparison.
  EXPECT_EQ(std::get<WorldData>(world.value()), edited);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("TOWN1"), std::string::npos) << notes[0];
}

// Two starts converting the same legacy file at once: whichever loses the
// move of the old file leaves the winner's world alone, so the world is
// there, once, whatever the order (under the next free name when the
// start that wrote second moved the old file first).
TEST_F(WorldFileSafetyTest, TwoStartsConvertingOneLegacyWorldLeaveItThereOnce) {
  // Nothing forces a certain interleaving of the two threads, so the race is run many times to
  // meet different ones.
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Ends in a letter, so no round's free names ("RACE1X1") start another round's name.
    const std::string name = "RACE" + std::to_string(round) + "X";
    WriteXml(name, LegacyDocument({Entry(1), Entry(2), Entry(3)}));
    const fs::path xml = DataFolder() / (name + ".xml");
    // The thread borrows xml by reference, so it must be joined before the round ends. No
    // assertion may return between its start and the join, as destroying a joinable thread ends
    // the program.
    std::thread other([&] { ConvertLegacyXmlFile(xml); });
    ConvertLegacyXmlFile(xml);
    other.join();
    std::vector<std::string> worlds;
    // rfind with position 0 matches only at the start, so the world is counted under its own name
    // and under a free name made from it: in round 1 both RACE1X and RACE1X1.
    for (const auto& entry : fs::directory_iterator(DataFolder()))
      if (entry.path().stem().string().rfind(name, 0) == 0 && entry.path().extension() == ".qrv")
        worlds.push_back(entry.path().stem().string());
    ASSERT_EQ(worlds.size(), 1u) << "the winner's world is gone, or both stayed";
    auto converted = ConvertedWorld(worlds[0]);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->list.size(), 3u);
    EXPECT_TRUE(fs::exists(OldFolder() / (name + ".xml")));
    EXPECT_FALSE(fs::exists(xml));
  }
}

TEST_F(WorldFileSafetyTest, ALegacyWorldThatBreaksPartWayKeepsWhatCouldBeReadAndSaysSoOnce) {
  std::vector<std::string> entries;
  // Entry 12 has a word where a number belongs. Reading stops there: the 12 entries 0 to 11 are
  // kept, while 13 and 14 are given up although they are sound, hence "12 of 15" in the note.
  for (int i = 0; i < 15; ++i) entries.push_back(i == 12 ? "<BlockEntry><zIndex>high</zIndex></BlockEntry>" : Entry(i));
  WriteXml("TOWN", LegacyDocument(entries));

  auto notes = PrepareDataFolder();

  auto converted = ConvertedWorld("TOWN");
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->list.size(), 12u);
  EXPECT_EQ(converted->list[11].x, 11);
  EXPECT_TRUE(fs::exists(OldFolder() / "TOWN.xml"));
  EXPECT_FALSE(fs::exists(DataFolder() / "TOWN.xml"));
  EXPECT_EQ(notes, std::vector<std::string>{"TOWN was converted from an old file; 12 of 15 entries could be read."});
  EXPECT_TRUE(PrepareDataFolder().empty()) << "told once";
}

TEST_F(WorldFileSafetyTest, ALegacyWorldCutShortKeepsTheEntriesBeforeTheCut) {
  std::string document = LegacyDocument({Entry(1), Entry(2), Entry(3)});
  // The cut falls 40 characters into the third entry, inside its opening sprite tag, so neither
  // entry nor document is closed. The entry that was only begun still counts in the total of 3.
  WriteXml("CUT", document.substr(0, document.find(Entry(3)) + 40));
  auto notes = PrepareDataFolder();
  auto converted = ConvertedWorld("CUT");
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->list.size(), 2u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("2 of 3 entries"), std::string::npos) << notes[0];
}

TEST_F(WorldFileSafetyTest, ALegacyFileWithNothingReadableStaysAndIsListedEveryStart) {
  WriteXml("JUNK", LegacyDocument({"<BlockEntry><x>far</x></BlockEntry>"}));
  // Unlike a partly readable file, this one is not moved away, so the second pass meets it again
  // and must give the same single note.
  for (int start = 0; start < 2; ++start) {
    auto notes = PrepareDataFolder();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("JUNK.xml could not be read"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("\"far\" is not a number"), std::string::npos) << notes[0];
  }
  EXPECT_TRUE(fs::exists(DataFolder() / "JUNK.xml"));
  EXPECT_FALSE(fs::exists(WorldFilePath("JUNK")));
}

TEST_F(WorldFileSafetyTest, AnXmlThatCannotBeMovedIsNotConvertedAgainAndAgain) {
  fs::create_directories(DataFolder());
  ASSERT_TRUE(platform::WriteTextFileAtomic(DataFolder() / "old", "a file where the folder belongs"));
  WriteXml("TOWN", LegacyDocument({Entry(1)}));
  PrepareDataFolder();
  PrepareDataFolder();
  EXPECT_TRUE(fs::exists(DataFolder() / "TOWN.xml")) << "the XML stays the one copy";
  // A conversion kept despite the failed move would leave TOWN after the first start and TOWN1
  // after the second, one more copy each time, so both names are checked.
  EXPECT_FALSE(fs::exists(WorldFilePath("TOWN")));
  EXPECT_FALSE(fs::exists(WorldFilePath("TOWN1")));
}

TEST_F(WorldFileSafetyTest, WorldsWithOddNamesAreDeleted) {
  // With the extension added, the dots are ordinary file names and not the folder itself or its
  // parent. The blanks around the last name must survive the listing, since deletion needs the
  // exact name.
  for (std::string name : {"tab\there", "new\nline", ".", "..", " spaced "}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(platform::WriteTextFileAtomic(WorldFilePath(name), "x"));
    auto listed = WorldsNewestFirst();
    ASSERT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
    EXPECT_EQ(DeleteWorld(name), std::nullopt);
    EXPECT_FALSE(fs::exists(WorldFilePath(name)));
  }
  // DeleteWorld gives nullopt on success and a reason otherwise, so a value here means that the
  // name leading out of the folder was refused.
  EXPECT_TRUE(DeleteWorld("../escape")) << "never outside the data folder";
}

TEST_F(WorldFileSafetyTest, ADeletionThatFailsSaysWhy) {
  ASSERT_TRUE(platform::WriteTextFileAtomic(WorldFilePath("CASTLE"), "x"));
  // Removing a file needs write permission on its folder, not on the file, so mode 0555 on the
  // data folder makes the deletion fail. Mode 0755 at the end lets the folder's contents be
  // removed again.
  testsupport::GiveToNobody(home.root());
  ::chmod(DataFolder().c_str(), 0555);
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [] {
        // The verdict is returned as a bool because a GoogleTest failure recorded in a child
        // process does not reach the parent's results.
        auto why = DeleteWorld("CASTLE");
        return why && why->find("CASTLE could not be deleted") != std::string::npos && fs::exists(WorldFilePath("CASTLE"));
      },
      true));
  ::chmod(DataFolder().c_str(), 0755);
}

TEST_F(WorldFileSafetyTest, UnfinishedSavesOfEndedRunsAreRemovedAtTheStart) {
  // A child that ends at once yields a process id that was real and is no longer running. It must
  // be reaped with waitpid, as its id lives on as a zombie until then. _exit keeps the child from
  // flushing output buffers copied from the test process.
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = ".qt-save-" + std::to_string(ended) + "-0.tmp";
  for (const fs::path& folder : {DataFolder(), RestorePointFolder(), CustomFolder()}) {
    fs::create_directories(folder);
    ASSERT_TRUE(platform::WriteTextFileAtomic(folder / stale, "half a world"));
  }
  ASSERT_TRUE(platform::WriteTextFileAtomic(WorldFilePath("CASTLE"), "x"));
  PrepareDataFolder();
  for (const fs::path& folder : {DataFolder(), RestorePointFolder(), CustomFolder()})
    EXPECT_FALSE(fs::exists(folder / stale)) << folder;
  EXPECT_TRUE(fs::exists(WorldFilePath("CASTLE")));
}

TEST_F(WorldFileSafetyTest, RecoveredCopiesAreListedAtEveryStart) {
  EXPECT_TRUE(RecoveredCopyNotes().empty());
  fs::create_directories(RecoveredFolder());
  ASSERT_TRUE(platform::WriteTextFileAtomic(RecoveredFolder() / "CASTLE_20240303_140509.qrv", "x"));
  auto notes = RecoveredCopyNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("quorvel-tools/recovered/CASTLE_20240303_140509.qrv"), std::string::npos) << notes[0];
}

TEST_F(WorldFileSafetyTest, TheNewestRestorePointIsTakenOnlyFromTheWorldsOwn) {
  fs::path points = RestorePointFolder();
  fs::create_directories(points);
  auto write = [&](const std::string& name, int hoursAgo) {
    ASSERT_TRUE(platform::WriteTextFileAtomic(points / name, name));
    fs::last_write_time(points / name, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
  };
  // For CASTLE the point of 15:05:09 must win over two newer files: CASTLE_2_20240303_160509
  // begins with CASTLE_ but belongs to the world CASTLE_2, and CASTLE_20240303_1605 has a time of
  // four digits instead of six, so it is no restore point.
  write("CASTLE_20240303_140509.qrv", 3);
  write("CASTLE_20240303_150509.qrv", 2);
  write("CASTLE_2_20240303_160509.qrv", 1);
  write("CASTLE_20240303_1605.qrv", 0);
  EXPECT_EQ(NewestRestorePoint(points, "CASTLE"), points / "CASTLE_20240303_150509.qrv");
  EXPECT_EQ(NewestRestorePoint(points, "CASTLE_2"), points / "CASTLE_2_20240303_160509.qrv");
  EXPECT_EQ(NewestRestorePoint(points, "TOWN"), std::nullopt);
}

// One picture that every element of a long custom list refers to: a small
// file whose objects, copied for each reference, would need gigabytes.
std::vector<std::uint8_t> ManyReferencesToOnePicture(int references, std::size_t pictureBytes) {
  // Objects carry numbers and may be referred to before they appear: the world (1) points to the
  // list (4), the list to its array (5), each array slot to the one element (6), and that element
  // to the picture bytes (8). A reference takes 5 bytes, however large its target is.
  StreamBuilder s;
  s.Header().Library().Class(1, "WorldData", fixtures::WorldDataMembers());
  s.Null().Int32(0).Null().Ref(4).Int32(0).Null();
  s.Class(4, fixtures::kCustomDataList, fixtures::ListMembers("CustomData[]"), true).Ref(5).Int32(references).Int32(0);
  s.ObjectArray(5, references, "CustomData");
  for (int i = 0; i < references; ++i) s.Ref(6);
  s.Class(6, "CustomData",
          {{"name", T::String}, {"type", T::Primitive, P::Int32}, {"normal", T::PrimitiveArray, P::Byte},
           {"alt", T::PrimitiveArray, P::Byte}});
  s.String(7, "Custom1").Int32(0).Ref(8).Null();
  s.Bytes(8, std::vector<std::uint8_t>(pictureBytes, 0x42));
  s.End();
  return s.bytes();
}

TEST_F(WorldFileSafetyTest, AWorldThatWouldDecodeFarLargerThanItsFileIsNotAWorld) {
  // 100000 references of 5 bytes and one picture of 1 MiB make a file of about 1.5 MB; a copy of
  // the picture for each element would take about 98 GiB.
  auto hostile = ManyReferencesToOnePicture(100000, 1 << 20);
  auto decoded = DecodeWorld(hostile);
  ASSERT_FALSE(decoded.ok());
  EXPECT_TRUE(decoded.error().starts_with("not a world: ")) << decoded.error();
  // The size in the message shows that the world was refused for its size and not for a malformed
  // stream; the modest world from the same builder confirms that the stream is sound.
  EXPECT_NE(decoded.error().find("MB once read"), std::string::npos) << decoded.error();

  auto modest = DecodeWorld(ManyReferencesToOnePicture(20, 1000));
  ASSERT_TRUE(modest.ok()) << "a few references to one object still read: " << modest.error();
  EXPECT_EQ(std::get<WorldData>(modest.value()).custom.size(), 20u);
}

// A world is created once: the first creation writes an empty, locked world;
// a second one finds the name taken and leaves the file as it was, and a
// file of that name that stands already is never replaced.
TEST_F(WorldFileSafetyTest, CreatingAWorldNeverReplacesOneAndLocksWhatItWrites) {
  platform::FileLock first, second;
  ASSERT_EQ(CreateWorld("CASTLE", first), Creation::Created);
  EXPECT_TRUE(first.held());
  auto created = DecodeWorld(*platform::ReadFile(WorldFilePath("CASTLE")));
  ASSERT_TRUE(created.ok());
  EXPECT_TRUE(std::get<WorldData>(created.value()).list.empty());
  // A second lock object in the same process is told HeldElsewhere, so the lock belongs to the
  // object first and not to the process as a whole.
  platform::FileLock probe;
  EXPECT_EQ(probe.Acquire(WorldFilePath("CASTLE")), platform::FileLock::Outcome::HeldElsewhere);

  EXPECT_EQ(CreateWorld("CASTLE", second), Creation::Taken);
  EXPECT_FALSE(second.held());

  // TOWER exists without being locked, so Taken must come from the file being there. Its one item
  // makes its bytes differ from those of an empty world.
  WorldData stored;
  stored.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, 1, 1, 0});
  const auto bytes = EncodeWorld(stored);
  ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("TOWER"), bytes));
  EXPECT_EQ(CreateWorld("TOWER", second), Creation::Taken);
  EXPECT_EQ(platform::ReadFile(WorldFilePath("TOWER")), bytes);
  std::size_t leftovers = 0;
  for (const auto& entry : fs::directory_iterator(DataFolder()))
    leftovers += platform::TemporaryFileOwner(entry.path().filename().string()).has_value();
  EXPECT_EQ(leftovers, 0u) << "no temporary file stays behind";
}

}  // namespace
}  // namespace storage

namespace storage {
namespace {

TEST_F(WorldFileSafetyTest, AWorldOpenInAnotherRunIsNotDeleted) {
  ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("OPEN"), EncodeWorld(WorldData{})));
  platform::FileLock otherRun;
  ASSERT_EQ(otherRun.Acquire(WorldFilePath("OPEN")), platform::FileLock::Outcome::Locked);
  EXPECT_EQ(DeleteWorld("OPEN"), "The world OPEN is open in another window, so it was not deleted.");
  EXPECT_TRUE(fs::exists(WorldFilePath("OPEN")));
  // Releasing the lock is the only change between the two calls, so the first refusal must have
  // come from it.
  otherRun.Release();
  EXPECT_EQ(DeleteWorld("OPEN"), std::nullopt);
  EXPECT_FALSE(fs::exists(WorldFilePath("OPEN")));
}

}  // namespace
}  // namespace storage

namespace storage {
namespace {

// Small or sparse files that would cost the world list a great deal are
// judged before they are read or decoded, shown without a picture, and the
// refusal is logged.
struct CostlyFile {
  const char* what;
  // Called inside the test with the path to fill: the parameters are made before a test has its
  // temporary home, so the file cannot be written earlier.
  std::function<void(const fs::path& file)> write;
  const char* logged;
};

class CostlyThumbnailTest : public WorldFileSafetyTest, public ::testing::WithParamInterface<CostlyFile> {};

TEST_P(CostlyThumbnailTest, IsRefusedBeforeItIsReadOrDecodedAndLogged) {
  const CostlyFile& costly = GetParam();
  costly.write(WorldFilePath("COSTLY"));
  std::vector<std::string> lines;
  // The sink refers to lines, a local variable. It is replaced right after the call and before the
  // first ASSERT, since an early return would otherwise leave the log with a reference to a vector
  // that is gone.
  platform::Log::SetSink([&lines](const std::string&, const std::string& line) { lines.push_back(line); });
  const WorldThumbnail thumbnail = ReadThumbnail("COSTLY", {230, 172});
  platform::Log::SetSink(nullptr);
  EXPECT_FALSE(thumbnail.picture.has_value());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(costly.logged), std::string::npos) << lines[0];
}

WorldData WithThumbnail(std::vector<std::uint8_t> picture) {
  WorldData world;
  world.tempImg = std::move(picture);
  return world;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CostlyThumbnailTest,
    ::testing::Values(
        CostlyFile{"250 MB that are no world",
                   [](const fs::path& file) {
                     // The stream is a temporary and closes at the end of this statement, so the
                     // text is written before the file grows. The growth adds zeros, which file
                     // systems with sparse files store without using the space.
                     std::ofstream(file) << "garbage";
                     fs::resize_file(file, 250ull << 20);
                   },
                   "does not begin as a world file does"},
        CostlyFile{"an interlaced 8192 x 8192 thumbnail",
                   [](const fs::path& file) {
                     ASSERT_TRUE(platform::WriteFileAtomic(
                         file, EncodeWorld(WithThumbnail(testsupport::PngClaiming(8192, 8192, {1, 2, 3}, 1)))));
                   },
                   "8192 x 8192 pixels is too large to reduce"},
        CostlyFile{"a thumbnail that goes on past the first 8 MB",
                   [](const fs::path& file) {
                     // 9u << 20 is 9,437,184 bytes, so the thumbnail alone runs past the first 8
                     // MB. The filler is no picture either, but the expected message is that none
                     // is read, not that it is bad.
                     ASSERT_TRUE(platform::WriteFileAtomic(
                         file, EncodeWorld(WithThumbnail(std::vector<std::uint8_t>(9u << 20, 7)))));
                   },
                   "no thumbnail is read"}));

}  // namespace
}  // namespace storage
