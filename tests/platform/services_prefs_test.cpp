/*
 * Checks how preferences get from memory to a JSON file and back. A test creates a TempHome first,
 * so that the config folder lies in a temporary place, then usually an Engine, whose lifetime
 * stands for one run of the app. Files that the app should find are put in place before the first
 * read. The last tests use PreferencesFile directly, with a path of their own and no engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/services/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/services/paths.h"
#include "platform/services/player_prefs.h"
#include "platform/services/settings.h"
#include "support/child_process.h"
#include "support/temp_home.h"

namespace platform {
namespace {

// Worked out anew on each call because a test may change the environment that decides the folder.
std::filesystem::path PrefsPath() { return Paths::ConfigFolder() / "prefs.json"; }

void WritePrefsFile(std::string_view text) {
  std::filesystem::create_directories(Paths::ConfigFolder());
  // A failed ASSERT leaves only this helper: the test is marked as failed but its remaining lines
  // still run.
  ASSERT_TRUE(WriteTextFileAtomic(PrefsPath(), text));
}

TEST(PlayerPrefs, ValuesSurviveSaveIntoTheNextRun) {
  testsupport::TempHome home;
  {
    // This engine has to be gone before the next one is built; only then must the values read
    // below have come from the file.
    Engine engine;
    PlayerPrefs::SetString("zoomInKey", "Equals");
    PlayerPrefs::SetInt("count", -7);
    EXPECT_EQ(PlayerPrefs::GetString("zoomInKey"), "Equals");
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_TRUE(std::filesystem::exists(home.root() / ".config/quorvel-tools/prefs.json"));
  Engine engine;
  EXPECT_EQ(PlayerPrefs::GetString("zoomInKey"), "Equals");
  EXPECT_EQ(PlayerPrefs::GetInt("count"), -7);
  EXPECT_TRUE(PlayerPrefs::HasKey("count"));
}

TEST(PlayerPrefs, UnsavedChangesAreNotWritten) {
  testsupport::TempHome home;
  {
    // The engine ends without a Save, which shows that closing the app does not write preferences
    // by itself.
    Engine engine;
    PlayerPrefs::SetString("k", "v");
  }
  EXPECT_FALSE(std::filesystem::exists(PrefsPath()));
}

TEST(PlayerPrefs, MissingKeysAndWrongTypesGiveTheDefault) {
  testsupport::TempHome home;
  Engine engine;
  PlayerPrefs::SetString("text", "12");
  PlayerPrefs::SetInt("number", 12);
  EXPECT_EQ(PlayerPrefs::GetString("absent", "dflt"), "dflt");
  // Values are not converted: the text "12" is no int and the int 12 is no text, so both reads
  // fall back to the default they were given.
  EXPECT_EQ(PlayerPrefs::GetInt("text", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetString("number", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST(PlayerPrefs, DeleteKeyAndDeleteAll) {
  testsupport::TempHome home;
  Engine engine;
  PlayerPrefs::SetString("a", "1");
  PlayerPrefs::SetString("b", "2");
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST(PlayerPrefs, FileIsReadLazilyFromTheConfigFolderOfTheMoment) {
  testsupport::TempHome home;
  auto config = home.root() / "elsewhere";
  // This has to come before WritePrefsFile, which would otherwise put the file in the default
  // folder.
  home.Set("XDG_CONFIG_HOME", config.string());
  // 99999999999 is above 2147483647, the largest 32-bit int, so the key counts as absent and is
  // not cut down to fit.
  WritePrefsFile(R"({"undoKey": "Z", "big": 99999999999, "list": [1], "n": 3})");
  Engine engine;
  EXPECT_EQ(PlayerPrefs::GetString("undoKey"), "Z");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("big")) << "a number outside int is not an int value";
  EXPECT_FALSE(PlayerPrefs::HasKey("list"));
}

TEST(PlayerPrefs, CorruptFileReadsEmptyAndIsKeptBesideTheNewOne) {
  testsupport::TempHome home;
  // The closing brace is missing, so the text does not parse as JSON.
  WritePrefsFile("{\"undoKey\": \"Z\"");
  Engine engine;
  EXPECT_FALSE(PlayerPrefs::HasKey("undoKey"));
  // Save succeeds without touching the disk while nothing has been set, so merely starting the app
  // leaves the broken file as it was.
  EXPECT_TRUE(PlayerPrefs::Save()) << "nothing changed, nothing written";
  EXPECT_EQ(ReadTextFile(PrefsPath()).value_or(""), "{\"undoKey\": \"Z\"");
  PlayerPrefs::SetString("redoKey", "Y");
  // With a real change to write, the broken text is kept under the .bad name and the new file
  // holds redoKey alone; nothing is salvaged from the old text.
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadTextFile(PrefsPath().string() + ".bad").value_or(""), "{\"undoKey\": \"Z\"");
  auto saved = nlohmann::json::parse(ReadTextFile(PrefsPath()).value_or("null"));
  EXPECT_EQ(saved, nlohmann::json({{"redoKey", "Y"}}));
}

// Entries the app does not read (another release's, the user's own) are
// written back as they were; only a key the app sets or deletes loses them.
TEST(PlayerPrefs, EntriesOfTypesTheAppDoesNotReadAreKeptOnSave) {
  testsupport::TempHome home;
  // None of these is a string or an int in range; 5000000000, for one, is too large. Each is
  // hidden from reads but has to survive a save.
  const nlohmann::json unread = {{"flag", true},         {"ratio", 1.5},        {"big", 5000000000LL},
                                 {"list", {1, "two"}},   {"nested", {{"a", nullptr}}}, {"gone", false},
                                 {"retyped", {1, 2}}};
  nlohmann::json file = unread;
  file["undoKey"] = "Z";
  WritePrefsFile(file.dump());
  Engine engine;
  EXPECT_FALSE(PlayerPrefs::HasKey("flag")) << "the app reads no such entry";
  PlayerPrefs::SetString("redoKey", "Y");
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::SetInt("retyped", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Of the unread entries only two may differ: gone was deleted, and retyped went from the list
  // [1, 2] to the number 3.
  nlohmann::json expected = unread;
  expected.erase("gone");
  expected["retyped"] = 3;
  expected["undoKey"] = "Z";
  expected["redoKey"] = "Y";
  // Parsed values are compared, so the order of keys and the spacing in the file do not matter.
  EXPECT_EQ(nlohmann::json::parse(ReadTextFile(PrefsPath()).value_or("null")), expected);
  EXPECT_FALSE(std::filesystem::exists(PrefsPath().string() + ".bad")) << "the file was read, nothing to keep aside";
}

TEST(PlayerPrefs, TheKeptCopyReplacesALinkInsteadOfWritingThroughIt) {
  testsupport::TempHome home;
  WritePrefsFile("{\"undoKey\": ");
  const std::filesystem::path victim = home.root() / "victim.txt";
  ASSERT_TRUE(WriteTextFileAtomic(victim, "precious"));
  // Opening the .bad name for writing would follow this link and overwrite victim.txt. The copy
  // has to take the place of the link itself.
  std::filesystem::create_symlink(victim, PrefsPath().string() + ".bad");
  Engine engine;
  PlayerPrefs::SetString("redoKey", "Y");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(ReadTextFile(victim).value_or(""), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(PrefsPath().string() + ".bad"));
  EXPECT_EQ(ReadTextFile(PrefsPath().string() + ".bad").value_or(""), "{\"undoKey\": ");
}

TEST(PlayerPrefs, AFifoAtThePreferencesNeitherHangsTheStartNorTheSave) {
  testsupport::TempHome home;
  std::filesystem::create_directories(Paths::ConfigFolder());
  // Opening a FIFO for reading normally blocks until something opens it for writing, and here
  // nothing does.
  ASSERT_EQ(::mkfifo(PrefsPath().c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((Paths::ConfigFolder() / "settings.json").c_str(), 0600), 0);
  // The work runs in a child process with a limit of five seconds, so a blocked read ends as a
  // failed test and does not stall the whole run.
  auto outcome = testsupport::RunInChild(
      [] {
        Engine engine;
        // The support address must be non-empty although settings.json cannot be read, so a
        // built-in default has to step in.
        bool empty = !PlayerPrefs::HasKey("undoKey") && !Settings::Get(Settings::kSupportEmail).empty();
        PlayerPrefs::SetString("undoKey", "Z");
        // Reading the text back works only if Save has put a regular file where the FIFO was.
        return empty && PlayerPrefs::Save() && ReadTextFile(PrefsPath()).value_or("").find("undoKey") != std::string::npos;
      },
      false, std::chrono::seconds(5));
  EXPECT_EQ(outcome, testsupport::ChildOutcome::Passed) << testsupport::Describe(outcome);
}

TEST(PreferencesFile, SaveWritesOnlyWhenSomethingChanged) {
  testsupport::TempHome home;
  PreferencesFile file(home.root() / "p.json");
  file.SetString("a", "1");
  ASSERT_TRUE(file.Save());
  // With the file removed, its return or absence shows whether a later Save wrote anything.
  std::filesystem::remove(file.path());
  file.SetString("a", "1");
  ASSERT_TRUE(file.Save());
  EXPECT_FALSE(std::filesystem::exists(file.path())) << "setting the same value changes nothing";
  // The text "1" and the number 1 are different values, so changing only the type counts as a
  // change and brings the file back.
  file.SetInt("a", 1);
  ASSERT_TRUE(file.Save());
  EXPECT_TRUE(std::filesystem::exists(file.path()));
}

TEST(PreferencesFile, SaveIntoUnwritablePlaceSaysWhy) {
  testsupport::TempHome home;
  // The target path is itself a folder, and x keeps it from being empty, so no file can be renamed
  // over it.
  std::filesystem::create_directories(home.root() / "taken" / "x");
  PreferencesFile file(home.root() / "taken");
  file.SetString("a", "1");
  std::string error;
  EXPECT_FALSE(file.Save(&error));
  EXPECT_FALSE(error.empty());
}

TEST(PreferencesFile, TextThatIsNotUtf8IsStillSaved) {
  testsupport::TempHome home;
  PreferencesFile file(home.root() / "p.json");
  // The byte 0xff never occurs in valid UTF-8, and nlohmann's dump throws on such text by default.
  // The test asks only that the key survives, not that the byte comes back unchanged.
  file.SetString("name", "bad \xff byte");
  EXPECT_TRUE(file.Save());
  PreferencesFile again(file.path());
  EXPECT_TRUE(again.HasKey("name"));
}

}  // namespace
}  // namespace platform
