// Saves that keep what the user set up around a file (its permissions, a
// link to a synced folder), refuse what the user may not write, and reads
// that never hang or run away on something that is not a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "support/child_process.h"
#include "support/temp_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;


// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type. If stat
// fails, the zeroed struct gives mode 0.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Directory order is unspecified, so the names are sorted before they are compared. Names with a
// leading dot are listed too, which lets a leftover hidden temporary file show up.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A process id that no process has: one of a child that has ended.
pid_t EndedProcess() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The wait has reaped the child by now. An ended child that nobody has waited for still occupies
  // its process id.
  return child;
}

TEST(AtomicFileSafety, TheNewFileKeepsTheOldOnesPermissions) {
  testsupport::TempHome home;
  // Modes differ in what they allow, so a writer that creates files with one fixed mode fails at
  // least one round. 0664 also has the group write bit, which the common umask 022 strips from new
  // files, so the mode has to be set explicitly.
  for (mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0664)}) {
    fs::path file = home.root() / "world.qrv";
    ASSERT_TRUE(WriteTextFileAtomic(file, "old"));
    ::chmod(file.c_str(), mode);
    ASSERT_TRUE(WriteTextFileAtomic(file, "new"));
    EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
  }
}

// Replacing a file by rename needs write permission on the folder, not on the file. Mode 0444
// would therefore not stop the save by itself; the writer has to look at the file and refuse.
TEST(AtomicFileSafety, AFileTheUserMayNotWriteIsRefusedAndKeptAsItIs) {
  testsupport::TempHome home;
  fs::path folder = home.root() / "worlds";
  fs::create_directories(folder);
  fs::path file = folder / "RO.qrv";
  ASSERT_TRUE(WriteTextFileAtomic(file, "kept"));
  ::chmod(file.c_str(), 0444);
  testsupport::GiveToNobody(home.root());
  // A failed expectation inside a child process is not recorded in the parent, so the checks are
  // joined into one result that the child returns.
  EXPECT_CHILD_PASSES(testsupport::RunInChild(
      [&] {
        std::string error;
        bool written = WriteTextFileAtomic(file, "replaced", &error);
        return !written && error.find("RO.qrv") != std::string::npos && ReadTextFile(file) == "kept" &&
               ModeOf(file) == 0444 && NamesIn(folder) == std::vector<std::string>{"RO.qrv"};
      },
      true));
}

// The temporary file has to be made beside the link's target, not beside the link: a rename cannot
// cross file systems, and a synced folder may be on another one. The two listings at the end check
// that neither folder keeps a leftover.
TEST(AtomicFileSafety, WritingThroughALinkReplacesTheTargetInItsOwnFolder) {
  testsupport::TempHome home;
  fs::path synced = home.root() / "synced", data = home.root() / "data";
  fs::create_directories(synced);
  fs::create_directories(data);
  ASSERT_TRUE(WriteTextFileAtomic(synced / "CASTLE.qrv", "old"));
  ::chmod((synced / "CASTLE.qrv").c_str(), 0640);
  fs::create_symlink(synced / "CASTLE.qrv", data / "CASTLE.qrv");
  std::string error;
  ASSERT_TRUE(WriteTextFileAtomic(data / "CASTLE.qrv", "new", &error, {LinkPolicy::WriteThrough})) << error;
  EXPECT_TRUE(fs::is_symlink(data / "CASTLE.qrv")) << "the link stays a link";
  EXPECT_EQ(ReadTextFile(synced / "CASTLE.qrv"), "new");
  EXPECT_EQ(ModeOf(synced / "CASTLE.qrv"), 0640u);
  EXPECT_EQ(NamesIn(synced), std::vector<std::string>{"CASTLE.qrv"});
  EXPECT_EQ(NamesIn(data), std::vector<std::string>{"CASTLE.qrv"});
}

// Without WriteThrough the rename lands on the link's own name. The link gives way to a regular
// file, and whatever it pointed to keeps its content.
TEST(AtomicFileSafety, ByDefaultALinkIsReplacedAndItsTargetLeftAlone) {
  testsupport::TempHome home;
  fs::path victim = home.root() / "victim.txt", copy = home.root() / "prefs.json.bad";
  ASSERT_TRUE(WriteTextFileAtomic(victim, "precious"));
  fs::create_symlink(victim, copy);
  ASSERT_TRUE(WriteTextFileAtomic(copy, "copy"));
  EXPECT_FALSE(fs::is_symlink(copy));
  EXPECT_EQ(ReadTextFile(copy), "copy");
  EXPECT_EQ(ReadTextFile(victim), "precious");
}

TEST(AtomicFileSafety, TemporaryNamesDoNotGrowWithTheTargetsName) {
  testsupport::TempHome home;
  // 251 letters and the four of ".qrv" make 255, the usual limit for one file name on Linux. A
  // temporary name built by adding to the target's name would be too long to create.
  const std::string longest(255 - 4, 'N');
  std::string error;
  EXPECT_TRUE(WriteTextFileAtomic(home.root() / (longest + ".qrv"), "x", &error)) << error;
  EXPECT_EQ(NamesIn(home.root()), std::vector<std::string>{longest + ".qrv"});
}

// Opening a fifo for reading normally blocks until a writer comes, and /dev/zero has no end. The
// reads run in a child with a five second limit, so a hang becomes a failed outcome and does not
// stall the whole test run.
TEST(AtomicFileSafety, ReadsRefuseWhatIsNotARegularFileWithoutWaiting) {
  testsupport::TempHome home;
  fs::path fifo = home.root() / "prefs.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto outcome = testsupport::RunInChild(
      [&] {
        std::string fifoError, zeroError;
        bool refused = !ReadFile(fifo, &fifoError) && !ReadFile("/dev/zero", &zeroError);
        return refused && fifoError.find("not a regular file") != std::string::npos &&
               zeroError.find("not a regular file") != std::string::npos;
      },
      false, std::chrono::seconds(5));
  EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed) << testsupport::Describe(outcome);
}

// The limit is inclusive: 5000 bytes are refused at a limit of 4096 and read in full at a limit of
// 5000.
TEST(AtomicFileSafety, ReadsStopAtTheLimitOfTheirKind) {
  testsupport::TempHome home;
  fs::path file = home.root() / "settings.json";
  ASSERT_TRUE(WriteFileAtomic(file, std::vector<std::uint8_t>(5000, 'x')));
  std::string error;
  EXPECT_FALSE(ReadFile(file, &error, 4096));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  auto read = ReadFile(file, &error, 5000);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), 5000u);
}

// A file holding more than it measured (one that grew while it was read,
// or a system file that measures nothing) is read to its end, within the
// same limit.
TEST(AtomicFileSafety, AFileHoldingMoreThanItMeasuredIsReadToItsEnd) {
  std::string error;
  const auto status = ReadTextFile("/proc/self/status", &error);
  ASSERT_TRUE(status) << error;
  EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
  // This field stands near the end of the status text, so finding it shows that reading did not
  // stop after a first part.
  EXPECT_NE(status->find("\nnonvoluntary_ctxt_switches:"), std::string::npos) << "read only in part: " << *status;
  // The file reports a size of 0, which passes a check made before reading; the limit of 16 must
  // also hold for the bytes that actually arrive.
  EXPECT_FALSE(ReadFile("/proc/self/status", &error, 16));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(AtomicFileSafety, OnlyTheTemporaryFilesOfEndedProcessesAreRemoved) {
  testsupport::TempHome home;
  const std::string ended = std::to_string(EndedProcess()), mine = std::to_string(::getpid());
  // Two name patterns count as temporary files, and both carry the id of the process that made
  // them.
  const std::vector<std::string> stale = {".qt-save-" + ended + "-0.tmp", ".CASTLE.qrv.tmp-" + ended + "-3"};
  // Each of these misses one condition: this process and process 1 are still running, "CASTLE.qrv"
  // is an ordinary file, "x" is no process id, and the last name lacks the leading dot.
  const std::vector<std::string> kept = {".qt-save-" + mine + "-7.tmp", ".qt-save-1-2.tmp", "CASTLE.qrv",
                                         ".qt-save-x-1.tmp", "notes.tmp-" + ended + "-1"};
  for (const auto& name : stale) ASSERT_TRUE(WriteTextFileAtomic(home.root() / name, "half a world"));
  for (const auto& name : kept) ASSERT_TRUE(WriteTextFileAtomic(home.root() / name, "x"));
  EXPECT_EQ(RemoveStaleTemporaryFiles(home.root()), 2);
  auto expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(home.root()), expected);
}

// Both locks belong to one process and still exclude each other, which POSIX record locks, owned
// by the process as a whole, would not do. Acquire on a missing file reports NoFile and does not
// create it, or the write after it would not be needed.
TEST(FileLockTest, AFileLockedOnceCannotBeLockedAgainUntilLetGo) {
  testsupport::TempHome home;
  fs::path file = home.root() / "CASTLE.qrv";
  FileLock first, second;
  EXPECT_EQ(first.Acquire(file), FileLock::Outcome::NoFile);
  ASSERT_TRUE(WriteTextFileAtomic(file, "one"));
  EXPECT_EQ(first.Acquire(file), FileLock::Outcome::Locked);
  EXPECT_EQ(second.Acquire(file), FileLock::Outcome::HeldElsewhere);
  first.Release();
  EXPECT_EQ(second.Acquire(file), FileLock::Outcome::Locked);
}

// A save puts a new file at the name, and a lock on the old file says nothing about the new one.
// The held lock must therefore move with the save, or another process could lock the name in
// between.
TEST(FileLockTest, ASaveHandsTheLockToTheNewFile) {
  testsupport::TempHome home;
  fs::path file = home.root() / "CASTLE.qrv";
  FileLock held;
  // No file exists yet and the lock is empty; the first save fills it with a lock on the file it
  // creates.
  ASSERT_TRUE(WriteTextFileAtomic(file, "one", nullptr, {LinkPolicy::WriteThrough, &held}));
  ASSERT_TRUE(held.held());
  ASSERT_TRUE(WriteTextFileAtomic(file, "two", nullptr, {LinkPolicy::WriteThrough, &held}));
  FileLock other;
  EXPECT_EQ(other.Acquire(file), FileLock::Outcome::HeldElsewhere) << "the file now at the name is locked too";
  held.Release();
  EXPECT_EQ(other.Acquire(file), FileLock::Outcome::Locked);
}

}  // namespace
}  // namespace platform
