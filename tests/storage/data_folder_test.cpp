/*
 * Checks where the storage folders lie on each platform by pointing the environment at known
 * folders, overriding the platform and comparing whole paths. The fixture saves the variables and
 * the tests change them and the platform freely, since both are put back after each test. Tests
 * that expect an exact path run only where the folders follow the XDG variables and are skipped
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/services/application.h"
#include "storage/data_folder.h"
#include "support/environment.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using platform::Platform;

// Moves the user's folders by the environment, as the platform reads them, and
// puts everything back afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old values must be taken before the Set calls below, or TearDown would restore the
    // test's own folders. An unset variable is kept as nullopt, apart from one set to an empty
    // text.
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    Set("HOME", "/home/ana");
    Set("XDG_DOCUMENTS_DIR", "/home/ana/Docs");
    Set("XDG_DATA_HOME", "/home/ana/.local/share");
  }
  void TearDown() override {
    platform::Application::ResetPlatformForTesting();
    for (const auto& [name, value] : saved_) {
      // A variable that was not set before is removed again, as an empty one could be read
      // differently.
      if (value)
        testsupport::SetEnv(name, *value);
      else
        testsupport::UnsetEnv(name);
    }
  }
  static void Set(const char* name, const char* value) { testsupport::SetEnv(name, value); }

  // A test may set only the variables listed here, as no others are restored.
  static constexpr const char* kVariables[] = {"HOME", "XDG_DOCUMENTS_DIR", "XDG_DATA_HOME"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DataFolderTest, OnDesktopItLiesInTheDocuments) {
  if (!testsupport::kFoldersFollowXdg) GTEST_SKIP() << "the folders follow Windows' known folders here";
  platform::Application::SetPlatformForTesting(Platform::Desktop);
  const fs::path data = "/home/ana/Docs/Quorvel Tools Data";
  EXPECT_EQ(DataFolder(), data);
  EXPECT_EQ(CustomFolder(), data / "Custom");
  EXPECT_EQ(OldFolder(), data / "old");
  EXPECT_EQ(RestorePointFolder(), data / "Restore Point");
  EXPECT_EQ(TempFolder(), data / "temp");
  EXPECT_EQ(WorldFilePath("CASTLE"), data / "CASTLE.qrv");
  // The two legacy folders differ only in the case of one letter, so the spelling matters.
  EXPECT_EQ(LegacyThumbnailFolder(), data / "Temp");
  EXPECT_EQ(LegacyTempFolder(), data / "temp");
  EXPECT_EQ(LegacyDataFolder(), std::nullopt);
}

TEST_F(DataFolderTest, OnPhonesItLiesInThePersistentDataFolder) {
  if (!testsupport::kFoldersFollowXdg) GTEST_SKIP() << "the folders follow Windows' known folders here";
  Set("XDG_DATA_HOME", "/storage/emulated/0/Android/data/com.quorvel/files");
  platform::Application::SetPlatformForTesting(Platform::Android);
  const fs::path data = "/storage/emulated/0/Android/data/com.quorvel/files/quorvel-tools/Quorvel Tools Data";
  EXPECT_EQ(DataFolder(), data);
  EXPECT_EQ(WorldFilePath("world1"), data / "world1.qrv");
  // The expected legacy folder is what stands before "/Android/" in the data path, joined with the
  // folder's name.
  EXPECT_EQ(LegacyDataFolder(), fs::path("/storage/emulated/0/Quorvel Tools Data"));
  EXPECT_EQ(LegacyThumbnailFolder(), fs::path("/storage/emulated/0/Quorvel Tools Data/Temp"));
  EXPECT_EQ(LegacyTempFolder(), fs::path("/storage/emulated/0/Quorvel Tools Data/temp"));

  // The path still contains "/Android/", so these checks show that the platform counts too, not
  // the path alone.
  platform::Application::SetPlatformForTesting(Platform::IOS);
  EXPECT_EQ(DataFolder(), data);
  EXPECT_EQ(LegacyDataFolder(), std::nullopt);
  EXPECT_EQ(LegacyThumbnailFolder(), std::nullopt);
  EXPECT_EQ(LegacyTempFolder(), std::nullopt);
}

TEST_F(DataFolderTest, AnAndroidPathWithoutAndroidHasNoLegacyFolder) {
  platform::Application::SetPlatformForTesting(Platform::Android);
  EXPECT_EQ(LegacyDataFolder(), std::nullopt);
  EXPECT_EQ(LegacyThumbnailFolder(), std::nullopt);
}

TEST_F(DataFolderTest, TheRuleIsAppliedAtEachCall) {
  if (!testsupport::kFoldersFollowXdg) GTEST_SKIP() << "the folders follow Windows' known folders here";
  platform::Application::SetPlatformForTesting(Platform::Desktop);
  fs::path desktop = DataFolder();
  platform::Application::SetPlatformForTesting(Platform::Android);
  EXPECT_NE(DataFolder(), desktop);
  // Changing the variable between two calls would expose a remembered path: the result must move
  // from /home/ana/Docs to /mnt/papers.
  Set("XDG_DOCUMENTS_DIR", "/mnt/papers");
  platform::Application::SetPlatformForTesting(Platform::Desktop);
  EXPECT_EQ(DataFolder(), fs::path("/mnt/papers/Quorvel Tools Data"));
}

}  // namespace
}  // namespace storage
