// Saved outfits: a file a name in the outfits folder, read back to the same
// outfit; names that would leave the folder are refused; damaged, foreign
// and newer files are listed with their reason; renaming never replaces.
#include <filesystem>
#include <fstream>

#include "outfit/saved_outfits.h"
#include "outfit_fixture.h"
#include "support/temp_home.h"
#include "platform/services/file_names.h"

namespace {

using outfit::SavedOutfit;
using outfit::SavedOutfits;
using outfittest::FixtureCatalogue;

// Files() makes a new SavedOutfits on each call, so whatever a test lists was read from the folder
// and not remembered by the object that saved it. Write and FilesInFolder go round that class: one
// plants files that Save would not produce, the other sees the real file names.
class SavedOutfitsTest : public outfittest::OutfitTest {
 protected:
  std::filesystem::path Folder() const { return home_.root() / "Outfits"; }
  SavedOutfits Files() const { return SavedOutfits(Folder(), FixtureCatalogue()); }
  // The folder is made first because a test may write before anything was saved. Binary mode keeps
  // the text byte for byte, and the temporary stream closes at the end of its statement, so the
  // file is complete when it is listed.
  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / file, std::ios::binary) << text;
  }
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    // The folder must exist, as the iterator throws otherwise. It gives the entries in no fixed
    // order, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempHome home_;
};

TEST_F(SavedOutfitsTest, AnOutfitSavedUnderANameIsListedAsItWas) {
  BecomeFemale();
  Press("hat", "Top Hat");
  Press("weapons", "Pistol");
  // The call comes between two hats, so the round trip also covers the state it leaves in the
  // rules.
  rules_.BreakAll();
  Press("hat", "Red Cap");
  // The background is partly transparent, so its alpha has to survive the file as well as its
  // three colours.
  const auto summary = outfit::Summarise(rules_, platform::Color::Rgb(1, 2, 3, 200));
  ASSERT_EQ(Files().Save("Party Night", summary), "");
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Party Night.json"}) << "no temporary file is left";
  const auto listed = Files().List();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Party Night");
  // The summary is empty when a file could not be read; this stops the test with the reason before
  // the summary is dereferenced.
  ASSERT_TRUE(listed[0].summary) << listed[0].problem;
  EXPECT_EQ(*listed[0].summary, summary);
  EXPECT_TRUE(listed[0].leftOut.empty());
}

TEST_F(SavedOutfitsTest, SavingUnderANameAgainReplacesTheFile) {
  Press("hat", "Top Hat");
  ASSERT_EQ(Files().Save("Mine", outfit::Summarise(rules_, {})), "");
  Press("hat", "Red Cap");
  ASSERT_EQ(Files().Save("Mine", outfit::Summarise(rules_, {})), "");
  const auto listed = Files().List();
  ASSERT_EQ(listed.size(), 1u);
  // The pair is list 0, position 0, which is the Red Cap. The Top Hat of the first save would be
  // {0, 1}, so this tells the second content from the first.
  EXPECT_EQ(listed[0].summary->worn, (std::vector<outfit::RecordRef>{{0, 0}}));
}

TEST_F(SavedOutfitsTest, NamesThatWouldLeaveTheFolderOrHideAreRefused) {
  // The explicit length 4 keeps the zero character inside the last name, where a plain literal
  // would end at "nul". The name of 61 letters is one over the limit, as the 60 letters further
  // down are accepted.
  for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "..\\up", "tab\there", " lead", "trail ",
                                 std::string(61, 'x'), std::string("nul\0", 4)}) {
    EXPECT_NE(SavedOutfits::CheckName(name), "") << name;
    EXPECT_NE(Files().Save(name, {}), "") << name;
  }
  // Save has to check the name before it touches the disk; making the folder first would already
  // fail here.
  EXPECT_FALSE(std::filesystem::exists(Folder())) << "nothing was written";
  // A dot inside a name is fine, though "." and ".." alone are refused, and so are letters outside
  // ASCII.
  for (const std::string& name : std::vector<std::string>{"Knight", "Über Outfit", "a.b", std::string(60, 'x')})
    EXPECT_EQ(SavedOutfits::CheckName(name), "") << name;
}

// What this system's file system refuses besides (Windows' device names,
// a trailing dot, its reserved characters) is refused with its reason.
TEST_F(SavedOutfitsTest, NamesTheFileSystemRefusesAreRefusedWithItsReason) {
  for (const std::string name : {"CON", "Knight?", "Knight."}) {
    // The expected answer is built from the platform's own refusal, so the test holds on every
    // system: where a name is allowed there the expected text is empty, otherwise it is "A name "
    // followed by the platform's reason.
    const auto refusal = platform::FileNameRefusal(name);
    EXPECT_EQ(SavedOutfits::CheckName(name), refusal ? "A name " + *refusal : "") << name;
  }
}

TEST_F(SavedOutfitsTest, DamagedFilesAreListedWithTheirReason) {
  // Each file is wrong in one respect only. List.json, for example, has a good version and
  // background, so the reason given must be about its "worn".
  Write("Cut.json", "{\"version\": 1, \"worn\": [");
  Write("Newer.json", "{\"version\": 9}");
  Write("Colour.json", "{\"version\": 1, \"background\": \"sunset\"}");
  Write("List.json", "{\"version\": 1, \"background\": \"#000000FF\", \"worn\": 5}");
  Write("Array.json", "[1, 2]");
  // This file must not be listed at all: six files are written and five problems are expected.
  Write("notes.txt", "not an outfit");
  // Keyed by name, the map makes the comparison independent of the order in which List returns the
  // files.
  std::map<std::string, std::string> problems;
  for (const SavedOutfit& saved : Files().List()) {
    EXPECT_FALSE(saved.summary) << saved.name;
    problems[saved.name] = saved.problem;
  }
  EXPECT_EQ(problems, (std::map<std::string, std::string>{
                          {"Array", "not an outfit file (no JSON object)"},
                          {"Colour", "its background is not a colour"},
                          {"Cut", "not an outfit file (no JSON object)"},
                          {"List", "its \"worn\" is not a list"},
                          {"Newer", "saved by a newer version of the app"}}));
}

TEST_F(SavedOutfitsTest, RecordsAreFoundByNameAndTheOnesGoneAreNamed) {
  // The four entries fail or succeed differently. Top Hat gives position 5 but is found at 1;
  // Golden Hat gives position 0, where the Red Cap is, and must not turn into it; Bat Wings has no
  // position; and the bare 7 has no name to report.
  Write("Old.json",
        "{\"version\": 1, \"background\": \"#102030\", \"worn\": ["
        "{\"list\": \"hat\", \"position\": 5, \"name\": \"Top Hat\"},"
        "{\"list\": \"hat\", \"position\": 0, \"name\": \"Golden Hat\"},"
        "{\"list\": \"wings\", \"name\": \"Bat Wings\"}, 7]}");
  const auto listed = Files().List();
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0].summary);
  EXPECT_EQ(listed[0].summary->worn, (std::vector<outfit::RecordRef>{{0, 1}})) << "Top Hat moved, found by name";
  EXPECT_EQ(listed[0].leftOut, (std::vector<std::string>{"Golden Hat", "Bat Wings", "an unnamed record"}));
}

TEST_F(SavedOutfitsTest, RenamingMovesTheFileButNeverOverAnother) {
  ASSERT_EQ(Files().Save("One", {}), "");
  ASSERT_EQ(Files().Save("Two", {}), "");
  // The refused renames must leave "One" where it was, since the rename to "Three" below still
  // needs it.
  EXPECT_EQ(Files().Rename("One", "Two"), "An outfit named \"Two\" exists already");
  EXPECT_EQ(Files().Rename("One", "a/b"), "A name may not hold / or \\ or control characters");
  EXPECT_EQ(Files().Rename("One", "Three"), "");
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"Three.json", "Two.json"}));
  EXPECT_EQ(Files().Delete("Two"), "");
  EXPECT_NE(Files().Delete("Two"), "") << "deleting what is gone says so";
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"Three.json"});
}

// Nothing has been saved here, so the folder does not exist; List must answer with an empty list
// and not with an error.
TEST_F(SavedOutfitsTest, AMissingFolderListsNothing) { EXPECT_TRUE(Files().List().empty()); }

}  // namespace
