/*
 * Covers atomic file writes with their matching reads, and the lookup of the user's folders. The
 * file tests work in a temporary home and look at three things after a write: the content at the
 * name, the error text, and the number of entries in the folder, which exposes leftover temporary
 * files. The folder tests steer Paths through environment variables and a user-dirs.dirs file,
 * then give its line parser a table of single cases.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <fstream>

#include "platform/services/atomic_file.h"
#include "platform/services/paths.h"
#include "support/temp_home.h"

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

int EntriesIn(const std::filesystem::path& folder) {
  int n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFile, WritesNewFileAndReadsItBack) {
  testsupport::TempHome home;
  auto path = home.root() / "a.bin";
  std::string error;
  // The length 3 is given explicitly because a string built from the literal alone would end at
  // the zero byte. The round trip shows that content is handled as bytes, not as a C string.
  ASSERT_TRUE(WriteFileAtomic(path, Bytes(std::string("x\0y", 3)), &error)) << error;
  auto read = ReadFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Bytes(std::string("x\0y", 3)));
  EXPECT_EQ(EntriesIn(home.root()), 1) << "no temporary file may stay behind";
}

TEST(AtomicFile, ReplacesExistingFileWhole) {
  testsupport::TempHome home;
  auto path = home.root() / "a.txt";
  // The old text is longer than the new one, so writing over it in place without truncating would
  // leave its tail behind.
  ASSERT_TRUE(WriteTextFileAtomic(path, "a much longer old content"));
  ASSERT_TRUE(WriteTextFileAtomic(path, "new"));
  EXPECT_EQ(ReadTextFile(path).value_or(""), "new");
}

// A file size limit makes the write itself fail, even for root.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, write returns an error that the code under test can handle. Only the soft limit is
  // lowered; the hard limit stays, so the destructor may raise the soft one again without special
  // rights.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the signal handler, so there is no moment when the low limit is in
  // force and the signal can kill the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(AtomicFile, FailedWriteKeepsOldFileAndLeavesNoTemporary) {
  testsupport::TempHome home;
  auto path = home.root() / "world.qrv";
  ASSERT_TRUE(WriteTextFileAtomic(path, "old"));
  std::string error;
  {
    // The new text has 35 bytes, so a write can store the first 8 and fail on the rest: the case
    // where a half-written file must not reach the name. The inner block lifts the limit before
    // the checks, which may themselves need to write output.
    FileSizeLimit limit(8);
    EXPECT_FALSE(WriteTextFileAtomic(path, "a new content longer than the limit", &error));
  }
  EXPECT_NE(error.find("world.qrv"), std::string::npos) << error;
  EXPECT_EQ(ReadTextFile(path).value_or(""), "old");
  EXPECT_EQ(EntriesIn(home.root()), 1);
}

// A regular file cannot be renamed over a folder. The single entry counted at the end is the
// folder itself, so the failed attempt has cleaned up.
TEST(AtomicFile, TargetThatIsAFolderFailsAndStays) {
  testsupport::TempHome home;
  auto path = home.root() / "taken";
  std::filesystem::create_directories(path / "inside");
  std::string error;
  EXPECT_FALSE(WriteTextFileAtomic(path, "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
  EXPECT_EQ(EntriesIn(home.root()), 1);
}

// The writer does not create missing parent folders; callers have to do that first.
TEST(AtomicFile, MissingFolderIsAnError) {
  testsupport::TempHome home;
  std::string error;
  EXPECT_FALSE(WriteTextFileAtomic(home.root() / "no" / "such.txt", "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST(AtomicFile, ReadingMissingFileOrFolderSaysWhy) {
  testsupport::TempHome home;
  std::string error;
  EXPECT_FALSE(ReadFile(home.root() / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  error.clear();
  // On Linux a folder can be opened for reading and fails later, so the message has to name the
  // folder as the cause.
  EXPECT_FALSE(ReadFile(home.root(), &error));
  EXPECT_NE(error.find("folder"), std::string::npos);
}

TEST(Paths, DefaultsFollowHome) {
  testsupport::TempHome home;
  EXPECT_EQ(Paths::DocumentsFolder(), home.root() / "Documents");
  EXPECT_EQ(Paths::PicturesFolder(), home.root() / "Pictures");
  EXPECT_EQ(Paths::PersistentDataFolder(), home.root() / ".local/share/quorvel-tools");
  EXPECT_EQ(Paths::ConfigFolder(), home.root() / ".config/quorvel-tools");
}

TEST(Paths, EnvironmentVariablesWin) {
  testsupport::TempHome home;
  home.Set("XDG_DOCUMENTS_DIR", "/srv/docs");
  home.Set("XDG_PICTURES_DIR", "/srv/pics");
  home.Set("XDG_DATA_HOME", "/srv/data");
  home.Set("XDG_CONFIG_HOME", "/srv/config");
  EXPECT_EQ(Paths::DocumentsFolder(), "/srv/docs");
  EXPECT_EQ(Paths::PicturesFolder(), "/srv/pics");
  EXPECT_EQ(Paths::PersistentDataFolder(), "/srv/data/quorvel-tools");
  EXPECT_EQ(Paths::ConfigFolder(), "/srv/config/quorvel-tools");
}

// The XDG rules accept only absolute paths in these variables. A relative one would depend on the
// current directory, so the defaults under the home folder apply instead.
TEST(Paths, RelativeEnvironmentValuesAreIgnored) {
  testsupport::TempHome home;
  home.Set("XDG_DATA_HOME", "relative/data");
  home.Set("XDG_PICTURES_DIR", "pics");
  EXPECT_EQ(Paths::PersistentDataFolder(), home.root() / ".local/share/quorvel-tools");
  EXPECT_EQ(Paths::PicturesFolder(), home.root() / "Pictures");
}

TEST(Paths, UserDirsFileInConfigHomeIsRead) {
  testsupport::TempHome home;
  auto config = home.root() / "cfg";
  std::filesystem::create_directories(config);
  // The variable moves the folder in which user-dirs.dirs is looked up, while $HOME inside that
  // file still stands for the home folder. The two document and picture variables stay unset here,
  // because they would win over the file.
  home.Set("XDG_CONFIG_HOME", config.string());
  std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                           << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                           << "XDG_PICTURES_DIR=\"/media/Bilder\"\n";
  EXPECT_EQ(Paths::DocumentsFolder(), home.root() / "Dokumente");
  EXPECT_EQ(Paths::PicturesFolder(), "/media/Bilder");
}

struct UserDirCase {
  const char* text;
  std::optional<std::filesystem::path> expected;
};

class ParseUserDirTest : public ::testing::TestWithParam<UserDirCase> {};

// The home folder is passed in as "/home/u", so these cases do not depend on the environment.
TEST_P(ParseUserDirTest, ReadsTheDocumentsLine) {
  EXPECT_EQ(Paths::ParseUserDir(GetParam().text, "XDG_DOCUMENTS_DIR", "/home/u"), GetParam().expected);
}

// $HOME counts only when a slash or the closing quote follows, so "$HOMEX/Docs" is refused.
// "$HOME/" must lose its slash, since "/home/u/" and "/home/u" are different values to
// std::filesystem::path. The key must match as a whole, the value must be quoted, and when a key
// appears twice the later line wins.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseUserDirTest,
    ::testing::Values(UserDirCase{"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", "/home/u/Docs"},
                      UserDirCase{"  XDG_DOCUMENTS_DIR = \"$HOME/My Docs\"\r\n", "/home/u/My Docs"},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/u"},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/u"},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"/abs/a\\\"b\"", "/abs/a\"b"},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"$HOMEX/Docs\"", std::nullopt},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"relative\"", std::nullopt},
                      UserDirCase{"XDG_DOCUMENTS_DIR=$HOME/unquoted", std::nullopt},
                      UserDirCase{"# XDG_DOCUMENTS_DIR=\"/commented\"", std::nullopt},
                      UserDirCase{"XDG_DOCUMENTS_DIRX=\"/other\"", std::nullopt},
                      UserDirCase{"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"", "/second"},
                      UserDirCase{"", std::nullopt}));

}  // namespace
}  // namespace platform
