// A world's history: restore points listed newest first with their times,
// opened as a copy or restored without losing anything, damaged ones left
// alone, and the keeping rule that never drops a world's last one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/services/atomic_file.h"
#include "platform/services/file_clock.h"
#include "storage/data_folder.h"
#include "storage/restore_point_order.h"
#include "storage/restore_points.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_history.h"
#include "support/temp_home.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, so At(2026, 12, 24, 14, 5) stores 126 and 11.
// The -1 leaves it to the C library to find out whether daylight saving time applies.
std::tm At(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return t;
}

// A world of `soilBlocks` Soil Blocks in a row.
WorldData WorldOf(int soilBlocks) {
  // The number of blocks serves as a fingerprint: ItemsIn reads it back, which tells a test whose
  // contents a file now holds.
  WorldData world;
  for (int x = 0; x < soilBlocks; ++x)
    world.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, static_cast<float>(x), 0, 0});
  return world;
}

// The number of items of a world file, or -1 when it does not decode.
int ItemsIn(const fs::path& file) {
  // -1 keeps an unreadable file apart from an empty world, which gives 0. A file that decodes to
  // something other than WorldData makes std::get throw, which fails the test.
  auto bytes = platform::ReadFile(file);
  if (!bytes) return -1;
  auto world = DecodeWorld(*bytes);
  if (!world) return -1;
  return static_cast<int>(std::get<WorldData>(world.value()).list.size());
}

class WorldHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(RestorePointFolder()); }
  // Writes the file directly and not through WriteRestorePoint, so the tests that use it have no
  // recorded order. EXPECT is needed here because ASSERT cannot be used in a function that returns
  // a value.
  fs::path WritePoint(const std::string& world, const std::tm& time, int soilBlocks) {
    fs::path file = RestorePointFolder() / RestorePointName(world, time);
    EXPECT_TRUE(platform::WriteFileAtomic(file, EncodeWorld(WorldOf(soilBlocks))));
    return file;
  }
  fs::path WriteDamagedPoint(const std::string& world, const std::tm& time) {
    fs::path file = RestorePointFolder() / RestorePointName(world, time);
    EXPECT_TRUE(platform::WriteTextFileAtomic(file, "not a world"));
    return file;
  }
  void WriteWorld(const std::string& world, int soilBlocks) {
    ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath(world), EncodeWorld(WorldOf(soilBlocks))));
  }
  // The time is dereferenced without a check, so the file must have a valid restore point name; a
  // damaged point from WriteDamagedPoint qualifies, as only its contents are bad.
  RestorePoint PointAt(const fs::path& file) { return {file, *TimeOfRestorePoint(file.filename().string())}; }
  testsupport::TempHome home;
};

TEST_F(WorldHistoryTest, AWorldsRestorePointsAreListedNewestFirstAndNoOtherWorlds) {
  // The points are written out of order, so neither the order of writing nor its reverse gives the
  // expected 2, 1, 3; only the times in the names do. CASTLE_2 shares the beginning of the name
  // and is newer, and "CASTLE copy" has no time; both must be left out.
  WritePoint("CASTLE", At(2026, 12, 3, 18, 40), 1);
  WritePoint("CASTLE", At(2026, 12, 24, 14, 5), 2);
  WritePoint("CASTLE", At(2025, 1, 1, 0, 0), 3);
  WritePoint("CASTLE_2", At(2026, 12, 25, 10, 0), 4);
  WritePoint("TOWN", At(2026, 12, 25, 10, 0), 5);
  ASSERT_TRUE(platform::WriteTextFileAtomic(RestorePointFolder() / "CASTLE copy.qrv", "x"));
  auto points = RestorePointsOf("CASTLE");
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(ItemsIn(points[0].file), 2);
  EXPECT_EQ(ItemsIn(points[1].file), 1);
  EXPECT_EQ(ItemsIn(points[2].file), 3);
  EXPECT_EQ(points[0].time.tm_hour, 14);
  EXPECT_EQ(points[0].time.tm_min, 5);
  EXPECT_EQ(points[0].time.tm_mday, 24);
}

TEST(RestorePointLabelTest, TodayYesterdayOrTheDate) {
  struct Case {
    std::tm time;
    std::tm now;
    const char* label;
  };
  // Calendar days decide, not elapsed hours. 23:59 is already yesterday one minute later, while 22
  // Dec 09:12 is less than 48 hours before 24 Dec 09:00 and still gets its date. The same day a
  // year earlier must not pass for today.
  const Case cases[] = {
      {At(2026, 12, 24, 14, 5), At(2026, 12, 24, 20, 0), "Today 14:05"},
      {At(2026, 12, 23, 9, 12), At(2026, 12, 24, 0, 1), "Yesterday 09:12"},
      {At(2026, 12, 31, 23, 59), At(2027, 1, 1, 0, 0), "Yesterday 23:59"},
      {At(2026, 2, 28, 8, 0), At(2026, 3, 1, 8, 0), "Yesterday 08:00"},
      {At(2026, 12, 3, 18, 40), At(2026, 12, 24, 20, 0), "3 Dec 2026 18:40"},
      {At(2026, 12, 22, 9, 12), At(2026, 12, 24, 9, 0), "22 Dec 2026 09:12"},
      {At(2025, 12, 24, 14, 5), At(2026, 12, 24, 20, 0), "24 Dec 2025 14:05"},
  };
  for (const Case& c : cases) EXPECT_EQ(RestorePointLabel(c.time, c.now), c.label);
}

TEST_F(WorldHistoryTest, OpenAsCopyMakesANewWorldNamedAfterTheTimeAndAFreeNumberOnAClash) {
  WriteWorld("CASTLE", 7);
  fs::path point = WritePoint("CASTLE", At(2026, 12, 24, 14, 5, 9), 2);
  auto first = OpenRestorePointAsCopy(PointAt(point), "CASTLE");
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first.value(), "CASTLE 14-05");
  // The same point opened again meets the name it took before, so the free number 1 is put
  // straight after the minutes: 14-05 becomes 14-051.
  auto second = OpenRestorePointAsCopy(PointAt(point), "CASTLE");
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second.value(), "CASTLE 14-051");
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE 14-05")), 2);
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE 14-051")), 2);
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 7);
  EXPECT_EQ(ItemsIn(point), 2);
}

TEST(CopyNameTest, ALongWorldNameIsShortenedOnAWholeCharacterSoTheCopyNameFits) {
  // The cut falls inside the two-byte letter after the A's.
  std::string world = std::string(kMostWorldNameBytes - 13, 'A') + "\xC3\x84" "BBBB";
  // With a limit of 235 bytes the world has 222 A's, a two-byte letter and 4 B's. The time takes 6
  // bytes and 6 more stay free for a number, which leaves 235 - 12 = 223 for the world: the A's
  // and half the letter. The whole letter goes, so the name has 222 + 6 = 228 bytes, and 234 with
  // six digits added.
  std::string name = CopyName(world, At(2026, 12, 24, 14, 5));
  EXPECT_FALSE(RefusedWorldName(name + "123456")) << *RefusedWorldName(name + "123456");
  EXPECT_TRUE(name.ends_with("A 14-05")) << name;
  EXPECT_EQ(CopyName("CASTLE", At(2026, 1, 2, 9, 7)), "CASTLE 09-07");
}

TEST_F(WorldHistoryTest, RestoreKeepsTheCurrentStateAsARestorePointFirst) {
  WriteWorld("CASTLE", 7);
  fs::path point = WritePoint("CASTLE", At(2026, 12, 24, 14, 5), 2);
  auto kept = RestoreWorld(PointAt(point), "CASTLE", At(2026, 12, 24, 15, 0));
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 2);
  EXPECT_EQ(kept.value(), RestorePointFolder() / "CASTLE_20261224_150000.qrv");
  EXPECT_EQ(ItemsIn(kept.value()), 7);
  EXPECT_EQ(ItemsIn(point), 2);

  // The restore is undone by restoring the state it kept.
  auto undone = RestoreWorld(PointAt(kept.value()), "CASTLE", At(2026, 12, 24, 15, 0));
  ASSERT_TRUE(undone) << undone.error();
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 7);
  EXPECT_EQ(undone.value(), RestorePointFolder() / "CASTLE_20261224_150001.qrv") << "the taken name is not replaced";
  EXPECT_EQ(ItemsIn(undone.value()), 2);
  EXPECT_EQ(ItemsIn(kept.value()), 7);
}

TEST_F(WorldHistoryTest, RestoringAWorldItsNewestPointHoldsAddsNoDuplicate) {
  WorldData current = WorldOf(7);
  // Only the current world gets a picture. The newest point has the same 7 blocks without one and
  // must still count as holding this state.
  current.tempImg = {1, 2, 3};
  ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("CASTLE"), EncodeWorld(current)));
  fs::path older = WritePoint("CASTLE", At(2026, 12, 24, 14, 5), 2);
  fs::path newest = WritePoint("CASTLE", At(2026, 12, 24, 14, 6), 7);
  // Both files were written within moments of each other, so the gap of 60 seconds is set by hand
  // to leave no doubt about which is newest.
  fs::last_write_time(newest, fs::last_write_time(older) + std::chrono::seconds(60));
  auto kept = RestoreWorld(PointAt(older), "CASTLE", At(2026, 12, 24, 15, 0));
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(kept.value(), newest) << "the newest point already keeps the replaced state";
  EXPECT_EQ(RestorePointsOf("CASTLE").size(), 2u);
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 2);
}

struct SameWorldCase {
  const char* what;
  void (*change)(WorldData&);
  bool same;
};

TEST(SameWorldTest, ItemsBackgroundAndCustomBlocksCountNotThePicture) {
  const SameWorldCase cases[] = {
      {"another thumbnail", [](WorldData& w) { w.tempImg = {9, 9}; }, true},
      {"the list rebuilt", [](WorldData& w) {
         // The items are copied out before Clear, which would otherwise empty the source of AddAll
         // as well.
         std::vector<BlockData> items = w.list.items();
         w.list.Clear();
         w.list.AddAll(items);
       }, true},
      {"another ads count", [](WorldData& w) { w.adsWatched = 4; }, true},
      {"an item moved", [](WorldData& w) {
         w.list.Clear();
         w.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, 5, 0, 0});
       }, false},
      {"an item more", [](WorldData& w) { w.list.Add({"Wire", "Wire", ItemType::Wires, 1, 0, 0, 0}); }, false},
      {"another background", [](WorldData& w) { w.bg = 2; }, false},
      {"another custom background", [](WorldData& w) { w.customBg = {1}; }, false},
      {"a custom block more", [](WorldData& w) { w.custom.Add({"Custom1", 0, {1, 2}, std::nullopt}); }, false},
  };
  const fs::path file = testing::TempDir() + "same_world.qrv";
  for (const SameWorldCase& c : cases) {
    WorldData changed = WorldOf(1);
    c.change(changed);
    // Each change is compared twice, in memory and after being encoded to a file and read back, so
    // a difference that encoding loses or adds would show up.
    EXPECT_EQ(SameWorld(WorldOf(1), changed), c.same) << c.what;
    ASSERT_TRUE(platform::WriteFileAtomic(file, EncodeWorld(changed)));
    EXPECT_EQ(HoldsSameWorld(file, WorldOf(1)), c.same) << c.what << ", read from a file";
  }
  EXPECT_FALSE(HoldsSameWorld(testing::TempDir() + "no_such_world.qrv", WorldOf(1)));
}

TEST_F(WorldHistoryTest, RestoreOfAWorldWithoutAFileWritesItAndKeepsNothing) {
  fs::path point = WritePoint("CASTLE", At(2026, 12, 24, 14, 5), 2);
  auto kept = RestoreWorld(PointAt(point), "CASTLE", At(2026, 12, 24, 15, 0));
  ASSERT_TRUE(kept) << kept.error();
  // An empty path together with success means that there was no current state to keep; it is not
  // an error.
  EXPECT_TRUE(kept.value().empty());
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 2);
  EXPECT_EQ(RestorePointsOf("CASTLE").size(), 1u);
}

TEST_F(WorldHistoryTest, ADamagedRestorePointIsListedButNeitherOpenedNorRestoredAndStaysUntouched) {
  WriteWorld("CASTLE", 7);
  fs::path damaged = WriteDamagedPoint("CASTLE", At(2026, 12, 24, 14, 5));
  auto points = RestorePointsOf("CASTLE");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(ReadRestorePointThumbnail(points[0].file).damaged);
  // This check also writes a second, sound point, which is why two points are expected at the end
  // of the test.
  EXPECT_FALSE(ReadRestorePointThumbnail(WritePoint("CASTLE", At(2026, 12, 20, 8, 0), 3)).damaged);

  auto copy = OpenRestorePointAsCopy(PointAt(damaged), "CASTLE");
  EXPECT_FALSE(copy);
  EXPECT_NE(copy.error().find("damaged"), std::string::npos) << copy.error();
  EXPECT_FALSE(fs::exists(WorldFilePath("CASTLE 14-05")));
  auto restored = RestoreWorld(PointAt(damaged), "CASTLE", At(2026, 12, 24, 15, 0));
  EXPECT_FALSE(restored);
  EXPECT_EQ(ItemsIn(WorldFilePath("CASTLE")), 7);
  EXPECT_EQ(RestorePointsOf("CASTLE").size(), 2u) << "no restore point is written for a refused restore";
  EXPECT_EQ(platform::ReadFile(damaged).value(), std::vector<std::uint8_t>({'n', 'o', 't', ' ', 'a', ' ', 'w', 'o',
                                                                            'r', 'l', 'd'}));
}

TEST(RestorePointKeepingTest, EveryWorldKeepsItsNewestAndTheRestFillUpToTheLimit) {
  struct Case {
    const char* what;
    std::vector<std::string> worldsNewestFirst;
    int keep;
    std::vector<bool> kept;
  };
  const std::vector<std::string> busy(11, "BUSY");
  std::vector<std::string> busyThenTwo = busy;
  busyThenTwo.insert(busyThenTwo.end(), {"TOWN", "CAVE"});
  std::vector<std::string> twelveWorlds;
  for (int i = 0; i < 12; ++i) twelveWorlds.push_back("W" + std::to_string(i));
  // The flags run parallel to the list, newest first. Among 13 points with a limit of 10, TOWN and
  // CAVE hold one place each, so BUSY keeps 8 and loses its 3 oldest. Twelve worlds keep 12, past
  // the limit. With A, B, A, B, A, B and a limit of 3, the first A and B are fixed and the next A
  // fills the last place.
  const Case cases[] = {
      {"fewer than the limit", {"A", "B", "A"}, 10, {true, true, true}},
      {"one world: the ten newest", busy, 10, {true, true, true, true, true, true, true, true, true, true, false}},
      {"a busy world cannot push out the last of two others",
       busyThenTwo,
       10,
       {true, true, true, true, true, true, true, true, false, false, false, true, true}},
      {"more worlds than the limit: each keeps its newest", twelveWorlds, 10, std::vector<bool>(12, true)},
      {"older points of the others go first by age",
       {"A", "B", "A", "B", "A", "B"},
       3,
       {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(RestorePointsToKeep(c.worldsNewestFirst, c.keep), c.kept) << c.what;
}

TEST_F(WorldHistoryTest, PruningKeepsEachWorldsLastRestorePointAndNeverDeletesADamagedOne) {
  // Despite its name this writes no contents; it only sets the age of a file that exists already.
  auto write = [&](const fs::path& file, int minutesAgo) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  fs::path damaged = WriteDamagedPoint("OLD", At(2026, 1, 1, 0, 0));
  write(damaged, 500);
  write(WritePoint("OLD", At(2026, 1, 2, 0, 0), 1), 400);
  write(WritePoint("TOWN", At(2026, 1, 3, 0, 0), 1), 300);
  for (int i = 0; i < 12; ++i) write(WritePoint("BUSY", At(2026, 2, 1, 0, i), 1), 100 - i);
  std::string error;
  // Of the 14 sound points 10 stay: one of OLD, one of TOWN and the 8 newest of BUSY, minutes 4 to
  // 11. The damaged point takes no place in that count and does not pass for OLD's last one, so
  // OLD ends with two.
  ASSERT_TRUE(PruneRestorePoints(RestorePointFolder(), kRestorePointsKept, &error)) << error;
  EXPECT_EQ(RestorePointsOf("TOWN").size(), 1u);
  EXPECT_EQ(RestorePointsOf("OLD").size(), 2u) << "its last one and the damaged one";
  EXPECT_TRUE(fs::exists(damaged));
  auto busyPoints = RestorePointsOf("BUSY");
  ASSERT_EQ(busyPoints.size(), 8u);
  EXPECT_EQ(busyPoints.front().time.tm_min, 11);
  EXPECT_EQ(busyPoints.back().time.tm_min, 4);
}

// Another prune (a clear beside the save, a second run) may delete an
// entry between its listing and its reading; a link to nothing stands for
// such an entry. It is passed over, not a failure to list the folder,
// wherever the listing meets it.
TEST_F(WorldHistoryTest, PruningPassesOverEntriesThatVanishedMeanwhile) {
  for (int i = 0; i < 12; ++i) WritePoint("BUSY", At(2026, 2, 1, 0, i), 1);
  std::error_code noLinks;
  // A link can be created although its target does not exist. This first one reports failure
  // through noLinks, so the test can be skipped where links are not available; the later calls
  // would throw.
  fs::create_symlink(RestorePointFolder() / "gone-meanwhile.qrv", RestorePointFolder() / "TOWN_20260101000009.qrv",
                     noLinks);
  if (noLinks) GTEST_SKIP() << "no symbolic links here: " << noLinks.message();
  // The order in which a folder is listed is not defined, so 40 more links make it likely that
  // some come before, between and after the real points. None of them may take a place from BUSY.
  for (int i = 10; i < 50; ++i)
    fs::create_symlink(RestorePointFolder() / "gone-meanwhile.qrv",
                       RestorePointFolder() / ("TOWN_202601010000" + std::to_string(i) + ".qrv"));
  std::string error;
  EXPECT_TRUE(PruneRestorePoints(RestorePointFolder(), kRestorePointsKept, &error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(RestorePointsOf("BUSY").size(), std::size_t(kRestorePointsKept));
}

// Written by the app with a clock running backwards, one minute each save:
// the record still says which are newest, keeps itself small, and passes
// over lines that name nothing.
TEST_F(WorldHistoryTest, TheWrittenOrderOutlastsAClockRunningBackwardsAndStaysSmall) {
  std::string error;
  for (int i = 0; i < 100; ++i) {
    // Names and order of saving run against each other: the world with i blocks is saved i-th but
    // named i minutes earlier. Going by the names, pruning would keep worlds 0 to 9 instead of 90
    // to 99.
    const std::tm earlierEachTime = platform::LocalTime(1798120800 - 60 * i);
    ASSERT_TRUE(WriteRestorePoint(RestorePointFolder(), "CASTLE", earlierEachTime, EncodeWorld(WorldOf(i)), &error))
        << error;
    ASSERT_TRUE(PruneRestorePoints(RestorePointFolder(), kRestorePointsKept, &error)) << error;
  }
  const fs::path record = RestorePointFolder() / kRestorePointOrderFile;
  // The last piece has no line end, as if writing had stopped midway. The next record must not be
  // joined to it, or the point saved next would lose its place.
  std::ofstream(record, std::ios::app) << "# a note\nNO_SUCH_20260101_000000.qrv\nCASTLE_2026122";
  auto newestItems = [] {
    std::vector<int> items;
    for (const RestorePoint& point : RestorePointsOf("CASTLE")) items.push_back(ItemsIn(point.file));
    return items;
  };
  EXPECT_EQ(newestItems(), (std::vector<int>{99, 98, 97, 96, 95, 94, 93, 92, 91, 90}));
  // The year 2020 makes this the oldest point by name, so it can only come first through the
  // record.
  ASSERT_TRUE(WriteRestorePoint(RestorePointFolder(), "CASTLE", At(2020, 1, 1, 0, 0), EncodeWorld(WorldOf(100)), &error))
      << error;
  EXPECT_EQ(newestItems().front(), 100) << "a line cut short does not swallow the next";
  std::ifstream lines(record);
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  // With ten points kept the bound is 78 lines, while one line for each of the 101 saves would
  // exceed it, so the record must have been shortened along the way.
  EXPECT_LE(count, kRestorePointsKept + 64 + 4);
}

TEST_F(WorldHistoryTest, APointWhoseOrderCannotBeRecordedIsNotLeftBehind) {
  // A folder standing where the record file belongs keeps the record from being written. The save
  // must then fail as a whole and leave no point, since one without a recorded place could be
  // listed in the wrong order.
  fs::create_directories(RestorePointFolder() / kRestorePointOrderFile);
  std::string error;
  EXPECT_FALSE(WriteRestorePoint(RestorePointFolder(), "CASTLE", At(2026, 12, 24, 14, 0), EncodeWorld(WorldOf(1)), &error));
  EXPECT_NE(error.find("order"), std::string::npos) << error;
  EXPECT_TRUE(RestorePointsOf("CASTLE").empty());
}

}  // namespace
}  // namespace storage
