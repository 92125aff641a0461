// What differs between the systems behind the same file services: names
// the file system refuses, names beyond ASCII, replacing a locked file,
// reading what is no regular file, and where the user's folders lie. Each
// test runs on every system the app is built for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/file_lock.h"
#include "platform/services/file_names.h"
#include "platform/services/paths.h"
#include "support/temp_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
constexpr const char* kDevice = "NUL";
#else
constexpr const char* kDevice = "/dev/null";
#endif

struct NameCase {
  const char* name;
  std::optional<std::string> refusal;
};

TEST(WindowsFileNames, RefusesDeviceNamesTrailingDotsAndSpacesAndItsReservedCharacters) {
  const std::string characters = "cannot contain \"<\", \">\", \":\", \"\"\", \"|\", \"?\" or \"*\"";
  const NameCase cases[] = {
      {"CASTLE", std::nullopt},
      {"ÇA VA", std::nullopt},
      {"CONSOLE", std::nullopt},
      {"COM", std::nullopt},
      {"LPT10", std::nullopt},
      {"A.B", std::nullopt},
      {"CON", "cannot be \"CON\", a name Windows keeps for a device"},
      {"aux", "cannot be \"aux\", a name Windows keeps for a device"},
      {"Nul.txt", "cannot be \"Nul\", a name Windows keeps for a device"},
      {"COM1", "cannot be \"COM1\", a name Windows keeps for a device"},
      {"lpt9", "cannot be \"lpt9\", a name Windows keeps for a device"},
      {"PRN .x", "cannot be \"PRN \", a name Windows keeps for a device"},
      {"CASTLE.", "cannot end with a dot or a space"},
      {"CASTLE ", "cannot end with a dot or a space"},
      {"A<B", characters},
      {"A>B", characters},
      {"A:B", characters},
      {"A\"B", characters},
      {"A|B", characters},
      {"A?B", characters},
      {"A*B", characters},
  };
  for (const NameCase& c : cases) EXPECT_EQ(WindowsFileNameRefusal(c.name), c.refusal) << c.name;
}

TEST(SystemFileNames, ThisSystemRefusesWhatItsFileSystemCannotHold) {
  for (const char* name : {"CON", "A?B", "CASTLE."}) {
#if defined(_WIN32)
    EXPECT_EQ(FileNameRefusal(name), WindowsFileNameRefusal(name)) << name;
#else
    EXPECT_EQ(FileNameRefusal(name), std::nullopt) << name;
#endif
  }
  EXPECT_EQ(FileNameRefusal("ÇA VA"), std::nullopt);
}

class SystemFilesTest : public ::testing::Test {
 protected:
  testsupport::TempHome home;
  fs::path folder = home.root() / "files";
  void SetUp() override { fs::create_directories(folder); }
};

// The app's strings are UTF-8; a file made under such a name is found
// under the same name, listed with it, and the name outside the Basic
// Multilingual Plane (two UTF-16 units on Windows) too.
TEST_F(SystemFilesTest, NamesBeyondAsciiAreKeptAsTheyAre) {
  for (const std::string name : {"ÇA VA.qrv", "Café \xF0\x9F\x8C\xB2.qrv"}) {
    std::string error;
    ASSERT_TRUE(WriteTextFileAtomic(folder / name, "world", &error)) << error;
    const fs::path asUtf8(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
    EXPECT_EQ(folder / name, folder / asUtf8);
    EXPECT_EQ(ReadTextFile(folder / asUtf8), "world") << name;
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(folder)) listed.push_back(entry.path().filename().string());
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    fs::remove(folder / name);
  }
}

// A world stays open and locked while the app saves it: the save puts the
// new file in its place, the lock passes to it, the file can still be read
// meanwhile, and a second run is kept out all along.
TEST_F(SystemFilesTest, ALockedFileIsReplacedAndStaysLockedAndReadable) {
  const fs::path world = folder / "LOCKED.qrv";
  ASSERT_TRUE(WriteTextFileAtomic(world, "old"));
  FileLock lock;
  ASSERT_EQ(lock.Acquire(world), FileLock::Outcome::Locked);
  EXPECT_EQ(ReadTextFile(world), "old");
  std::string error;
  WriteOptions keepLocked;
  keepLocked.lock = &lock;
  ASSERT_TRUE(WriteTextFileAtomic(world, "new", &error, keepLocked)) << error;
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(ReadTextFile(world), "new");
  FileLock secondRun;
  EXPECT_EQ(secondRun.Acquire(world), FileLock::Outcome::HeldElsewhere);
  lock.Release();
  EXPECT_EQ(secondRun.Acquire(world), FileLock::Outcome::Locked);
}

TEST_F(SystemFilesTest, AWriteThatMustNotReplaceLeavesTheFileThere) {
  const fs::path world = folder / "TAKEN.qrv";
  ASSERT_TRUE(WriteTextFileAtomic(world, "first"));
  WriteOptions once;
  once.replace = false;
  std::string error;
  EXPECT_FALSE(WriteTextFileAtomic(world, "second", &error, once));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadTextFile(world), "first");
  std::error_code ec;
  EXPECT_FALSE(MoveWithoutReplacing(folder / "missing", world, ec));
  EXPECT_EQ(ReadTextFile(world), "first");
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    leftovers += TemporaryFileOwner(entry.path().filename().string()).has_value();
  EXPECT_EQ(leftovers, 0);
}

TEST_F(SystemFilesTest, OnlyRegularFilesAreRead) {
  std::string error;
  EXPECT_EQ(ReadFile(kDevice, &error), std::nullopt);
  EXPECT_EQ(error, std::string(kDevice) + " is not a regular file");
  EXPECT_EQ(ReadFile(folder, &error), std::nullopt);
  EXPECT_EQ(error, folder.string() + " is a folder");
}

TEST_F(SystemFilesTest, AFolderIsNotReplacedByAFile) {
  fs::create_directories(folder / "CASTLE.qrv");
  std::string error;
  EXPECT_FALSE(WriteTextFileAtomic(folder / "CASTLE.qrv", "world", &error));
  EXPECT_EQ(error, "cannot replace " + (folder / "CASTLE.qrv").string() + ": it is a folder");
  EXPECT_TRUE(fs::is_directory(folder / "CASTLE.qrv"));
}

// A run given a home of its own (HOME, USERPROFILE) keeps every folder of
// the user's under it.
TEST_F(SystemFilesTest, TheUsersFoldersLieInTheHomeTheRunIsGiven) {
  EXPECT_EQ(Paths::HomeFolder(), home.root());
  EXPECT_EQ(Paths::DocumentsFolder(), home.documents());
  EXPECT_EQ(Paths::PicturesFolder(), home.pictures());
  if (testsupport::kFoldersFollowXdg) {
    EXPECT_EQ(Paths::ConfigFolder(), home.root() / ".config/quorvel-tools");
    EXPECT_EQ(Paths::PersistentDataFolder(), home.root() / ".local/share/quorvel-tools");
  } else {
    EXPECT_EQ(Paths::ConfigFolder(), home.root() / "AppData/Roaming/quorvel-tools");
    EXPECT_EQ(Paths::PersistentDataFolder(), home.root() / "AppData/Local/quorvel-tools");
  }
}

}  // namespace
}  // namespace platform
