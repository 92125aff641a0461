// Renaming and duplicating a world: the file, its restore points and its
// old picture under the new name, nothing ever written over a file, a
// world open elsewhere left alone, and a failure that loses nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

#include "support/child_process.h"

#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "storage/data_folder.h"
#include "storage/restore_point_order.h"
#include "storage/restore_points.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "storage/world_history.h"
#include "storage/world_renaming.h"
#include "support/temp_home.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// Builds a moment on 3 December 2026: tm_year counts from 1900 and tm_mon from 0, so 11 is
// December. At(14, 5) is the 20261203_140500 in the expected file names.
std::tm At(int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 3;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative tm_isdst leaves it to mktime to find out whether summer time applies.
  t.tm_isdst = -1;
  return t;
}

// The number of blocks is the mark of a file: the tests give worlds and points different counts,
// so comparing bytes tells whose contents lie under a name. This needs equal worlds to encode to
// equal bytes.
std::vector<std::uint8_t> WorldBytes(int soilBlocks) {
  WorldData world;
  for (int x = 0; x < soilBlocks; ++x)
    world.list.Add({"Soil Block", "Soil Block", ItemType::Blocks, 3, static_cast<float>(x), 0, 0});
  return EncodeWorld(world);
}

class WorldRenamingTest : public ::testing::Test {
 protected:
  // Runs after the member `home` is constructed, so the folder is made inside the temporary home.
  void SetUp() override { fs::create_directories(RestorePointFolder()); }
  void WriteWorld(const std::string& world, int soilBlocks) {
    ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath(world), WorldBytes(soilBlocks)));
  }
  // Writes the file alone and records nothing in RestorePointOrder; a test about the written order
  // has to append the name itself.
  void WritePoint(const std::string& world, const std::tm& time, int soilBlocks) {
    ASSERT_TRUE(platform::WriteFileAtomic(RestorePointFolder() / RestorePointName(world, time), WorldBytes(soilBlocks)));
  }
  // Keeps the order RestorePointsOf gives, so comparing with a vector checks the order of the
  // points as well as their names.
  static std::vector<std::string> PointNames(const std::string& world) {
    std::vector<std::string> names;
    for (const RestorePoint& point : RestorePointsOf(world)) names.push_back(point.file.filename().string());
    return names;
  }
  // A file that cannot be read gives an empty vector, so the comparison fails instead of an empty
  // optional being read.
  static std::vector<std::uint8_t> Bytes(const fs::path& file) { return platform::ReadFile(file).value_or(std::vector<std::uint8_t>{}); }
  testsupport::TempHome home;
};

TEST_F(WorldRenamingTest, TheFileItsRestorePointsAndItsOldPictureTakeTheNewName) {
  WriteWorld("CASTLE", 3);
  WritePoint("CASTLE", At(14, 5), 1);
  WritePoint("CASTLE", At(14, 6), 2);
  WritePoint("CASTLE_2", At(14, 7), 9);  // another world's, whose name only starts the same
  WritePoint("KEEP", At(14, 6), 5);      // a deleted KEEP's point at the same second
  const fs::path temp = *LegacyTempFolder();
  fs::create_directories(temp);
  ASSERT_TRUE(platform::WriteTextFileAtomic(temp / "CASTLE.png", "old picture"));
  // Contents and time are taken before the renaming, since nothing is left under the old name to
  // compare with afterwards.
  const auto bytes = Bytes(WorldFilePath("CASTLE"));
  const auto written = fs::last_write_time(WorldFilePath("CASTLE"));

  auto renamed = RenameWorld("CASTLE", "KEEP");
  ASSERT_TRUE(renamed) << renamed.error();
  // An empty text is a full success; a renaming that had to leave restore points behind succeeds
  // too, but with a message as its value.
  EXPECT_EQ(renamed.value(), "");
  EXPECT_FALSE(WorldExists("CASTLE"));
  EXPECT_EQ(Bytes(WorldFilePath("KEEP")), bytes);
  EXPECT_EQ(fs::last_write_time(WorldFilePath("KEEP")), written) << "the list keeps its place";
  EXPECT_TRUE(PointNames("CASTLE").empty());
  // CASTLE's 14:05:00 is free under KEEP and stays. Its 14:06:00 is taken by the deleted KEEP's
  // point, so it becomes 14:06:01, and the list, newest first, has three points.
  EXPECT_EQ(PointNames("KEEP"), (std::vector<std::string>{"KEEP_20261203_140601.qrv", "KEEP_20261203_140600.qrv",
                                                         "KEEP_20261203_140500.qrv"}))
      << "a point at a second the name has already goes a second later";
  // Five blocks are the deleted KEEP's point; CASTLE's point of the same second had two.
  EXPECT_EQ(Bytes(RestorePointFolder() / "KEEP_20261203_140600.qrv"), WorldBytes(5)) << "never written over";
  EXPECT_EQ(PointNames("CASTLE_2").size(), 1u);
  EXPECT_TRUE(fs::exists(temp / "KEEP.png"));
  EXPECT_FALSE(fs::exists(temp / "CASTLE.png"));
}

TEST_F(WorldRenamingTest, RenamedRestorePointsKeepTheOrderTheyWereWrittenIn) {
  WriteWorld("CASTLE", 3);
  // The clock was set back between the two: the later point has the earlier time.
  for (const std::tm& time : {At(14, 6), At(14, 5)}) {
    WritePoint("CASTLE", time, 1);
    // Appending after each write records 14:06 first and 14:05 second, which is the order the list
    // has to follow against the times in the names.
    ASSERT_TRUE(RestorePointOrder::Append(RestorePointFolder(), RestorePointName("CASTLE", time), nullptr));
  }
  // Checked before the renaming as well: if the list went by the names here, the same order under
  // KEEP would prove nothing about the record being carried over.
  ASSERT_EQ(PointNames("CASTLE"), (std::vector<std::string>{"CASTLE_20261203_140500.qrv", "CASTLE_20261203_140600.qrv"}));
  ASSERT_TRUE(RenameWorld("CASTLE", "KEEP"));
  EXPECT_EQ(PointNames("KEEP"), (std::vector<std::string>{"KEEP_20261203_140500.qrv", "KEEP_20261203_140600.qrv"}));
}

TEST_F(WorldRenamingTest, RefusalsLeaveEverythingWhereItWas) {
  WriteWorld("CASTLE", 3);
  WritePoint("CASTLE", At(14, 5), 1);
  WriteWorld("TOWER", 4);
  // Plays the other window: a second lock object that holds the world's file while RenameWorld
  // tries it.
  platform::FileLock otherRun;
  // All cases run in the same folder, so each one also needs the earlier ones to have moved
  // nothing. KEEP is free throughout, so the last three are refused for their source and only the
  // first for its target.
  const struct {
    const char* from;
    const char* to;
    bool lockedElsewhere;
    const char* message;
  } cases[] = {
      {"CASTLE", "TOWER", false, "TOWER exists: another window has just created it."},
      {"CASTLE", "KEEP", true, "The world CASTLE is open in another window, so it was not renamed."},
      {"GONE", "KEEP", false, "The world GONE is gone, so it was not renamed."},
      {"../CASTLE", "KEEP", false, "\"../CASTLE\" is not the name of a world file."},
  };
  for (const auto& c : cases) {
    if (c.lockedElsewhere) {
      // Outcome::Locked means that this object has got the lock, not that somebody else holds it.
      ASSERT_EQ(otherRun.Acquire(WorldFilePath(c.from)), platform::FileLock::Outcome::Locked);
    }
    auto renamed = RenameWorld(c.from, c.to);
    // Released before the first assertion, so the checks read unlocked files and the next case
    // starts without a lock.
    otherRun.Release();
    ASSERT_FALSE(renamed) << c.from;
    EXPECT_EQ(renamed.error(), c.message);
    EXPECT_EQ(Bytes(WorldFilePath("CASTLE")), WorldBytes(3));
    EXPECT_EQ(Bytes(WorldFilePath("TOWER")), WorldBytes(4));
    EXPECT_FALSE(WorldExists("KEEP"));
    EXPECT_EQ(PointNames("CASTLE").size(), 1u);
  }
}

TEST_F(WorldRenamingTest, RestorePointsThatCannotMoveStayInTheOldHistoryAndAreNamed) {
  WriteWorld("CASTLE", 3);
  WritePoint("CASTLE", At(14, 5), 1);
  // Comes after the files are written, so that they too belong to the user the child runs as. That
  // user can then move the world file, and only the mode of the restore point folder stands in the
  // way.
  testsupport::GiveToNobody(home.root());
  ::chmod(RestorePointFolder().c_str(), 0555);
  // A folder without write permission lets no entry be renamed or removed, but root passes over
  // the mode, hence the unprivileged child. Its checks are joined into one bool because only the
  // exit status comes back.
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [&] {
        // The renaming counts as done although the point stayed: the world itself has moved, and
        // the value tells what did not.
        auto renamed = RenameWorld("CASTLE", "KEEP");
        return renamed && renamed.value() ==
                              "1 restore point of CASTLE could not follow it to KEEP (permission denied): they stay in "
                              "the history of CASTLE." &&
               WorldExists("KEEP") && PointNames("CASTLE").size() == 1;
      },
      true));
  ::chmod(RestorePointFolder().c_str(), 0755);
}

TEST_F(WorldRenamingTest, ADuplicateIsTheSameWorldUnderItsNewNameWithoutRestorePoints) {
  WriteWorld("CASTLE", 3);
  WritePoint("CASTLE", At(14, 5), 1);
  WriteWorld("TOWER", 4);
  // Makes the source older than TOWER, which was just written. A copy that kept its source's time
  // would be listed behind TOWER and fail the check for the newest world.
  fs::last_write_time(WorldFilePath("CASTLE"), fs::file_time_type::clock::now() - std::chrono::hours(1));
  // Here nullopt is success, and a text is the reason for a refusal.
  EXPECT_EQ(DuplicateWorld("CASTLE", "KEEP"), std::nullopt);
  EXPECT_EQ(Bytes(WorldFilePath("KEEP")), WorldBytes(3));
  EXPECT_EQ(Bytes(WorldFilePath("CASTLE")), WorldBytes(3));
  EXPECT_TRUE(PointNames("KEEP").empty());
  EXPECT_EQ(PointNames("CASTLE").size(), 1u);
  EXPECT_EQ(WorldsNewestFirst().front(), "KEEP") << "the new world is the newest";

  EXPECT_EQ(DuplicateWorld("CASTLE", "TOWER"), "TOWER exists: another window has just created it.");
  EXPECT_EQ(Bytes(WorldFilePath("TOWER")), WorldBytes(4));
  // The source is looked for first in effect: a failed read leaves no empty file under the new
  // name.
  EXPECT_EQ(DuplicateWorld("GONE", "NEW"), "The world GONE could not be read: no such file or directory.");
  EXPECT_FALSE(WorldExists("NEW"));
}

TEST(NewWorldNameTest, TheNameRulesOfANewWorld) {
  testsupport::TempHome home;
  fs::create_directories(DataFolder());
  ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("CASTLE"), WorldBytes(1)));
  // In each row either the name or the error is empty. Blanks at the ends go and letters become
  // capitals, beyond ASCII too, before the name is compared with the worlds there are: "castle"
  // meets the file CASTLE.
  const struct {
    const char* typed;
    const char* name;
    const char* error;
  } cases[] = {
      {"  my base ", "MY BASE", ""},
      {"café", "CAFÉ", ""},
      {"", "", "Please type a name for the world."},
      {"   ", "", "Please type a name for the world."},
      {"castle", "", "CASTLE exists"},
      {"a/b", "", "A world name cannot contain \"/\" or \"\\\"."},
      {"..", "", "A world cannot be called \"..\"."},
  };
  for (const auto& c : cases) {
    auto name = NewWorldName(c.typed);
    EXPECT_EQ(name ? name.value() : std::string(), c.name) << c.typed;
    // The error is asked for after a success as well and has to be empty then.
    EXPECT_EQ(name.error(), c.error) << c.typed;
  }
}

TEST_F(WorldRenamingTest, DeletedWorldsAreThoseWithRestorePointsAndNoFileNewestFirst) {
  WriteWorld("CASTLE", 3);
  WritePoint("CASTLE", At(14, 5), 1);
  WritePoint("OLD", At(9, 0), 1);
  WritePoint("GONE", At(10, 0), 1);
  WritePoint("GONE", At(11, 0), 1);
  // One moment for all three files, so their ages differ by whole hours.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(RestorePointFolder() / RestorePointName("OLD", At(9, 0)), now - std::chrono::hours(2));
  fs::last_write_time(RestorePointFolder() / RestorePointName("GONE", At(10, 0)), now - std::chrono::hours(3));
  fs::last_write_time(RestorePointFolder() / RestorePointName("GONE", At(11, 0)), now - std::chrono::hours(1));
  ASSERT_TRUE(platform::WriteTextFileAtomic(RestorePointFolder() / "notes.txt", "not a restore point"));
  // GONE's points are three hours and one hour old, OLD's is two. The youngest point counts, so
  // GONE comes first, and once only despite its two points. CASTLE still has its file, and
  // notes.txt names no world.
  EXPECT_EQ(DeletedWorlds(), (std::vector<std::string>{"GONE", "OLD"}));
}

}  // namespace
}  // namespace storage
