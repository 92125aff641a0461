// Reading the catalogue file: what a record holds, and the message a broken
// file stops with.
#include <gtest/gtest.h>

#include "outfit/catalogue_file.h"
#include "outfit_fixture.h"

namespace {

using outfit::ReadCatalogue;

// A picture check that accepts every path. The check answers with the text of the problem, so an
// empty answer means the picture can be used.
std::string NoProblem(std::string_view) { return {}; }

TEST(CatalogueFile, TheFixtureLoadsIntoItsListsWithEveryVisualNumberedOnce) {
  const auto& list = outfittest::FixtureCatalogue();
  EXPECT_EQ(list.hat.size(), 6u);
  EXPECT_TRUE(list.mount.empty());
  // IndexOfMember turns a list's member name into the index Find expects. The hat lookup further
  // down passes index 0 directly, which relies on hat being the first list.
  const auto* shirt = list.Find(outfit::WearablesList::IndexOfMember("shirt"), "Sleeve Shirt");
  ASSERT_TRUE(shirt);
  EXPECT_TRUE(shirt->shirt);
  EXPECT_FALSE(shirt->pants);
  EXPECT_EQ(shirt->fShoot.picture, "V/Sleeve Shirt fShoot");
  EXPECT_FALSE(shirt->hairHat) << "an optional visual left out is absent";
  const auto* hat = list.Find(0, "Green Hat");
  ASSERT_TRUE(hat && hat->colorSkin);
  EXPECT_EQ(hat->colorSkin->name, "Hat Green");
  EXPECT_EQ(hat->colorSkin->color, platform::Color::Rgb(0x30, 0xc0, 0x30));
  // Collects the id of every visual present, across all lists. Absent optional visuals are skipped
  // because they are not part of the numbering being checked.
  std::vector<int> ids;
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i)
    for (const auto& wd : list.List(i)) outfit::ForEachVisual(wd, [&](const outfit::Visual& v) {
        if (v) ids.push_back(v.id);
      });
  // Sorting puts equal ids next to each other, so adjacent_find reaching the end means that no id
  // was given twice.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // Item ids begin at kBodyIds because body parts are looked up by id in the same range, below
  // them. visualCount is one past the highest id, so it includes the body ids.
  EXPECT_EQ(ids.front(), outfit::kBodyIds);
  EXPECT_EQ(ids.back() + 1, list.visualCount);
}

// The first field serves only as the test's name. The message is compared as a whole, so a change
// of wording in the reader needs the same change here.
struct BrokenCase {
  const char* what;
  const char* text;
  const char* message;  // the whole message the load stops with
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogue, StopsWithTheFileLineAndRecord) {
  // Rejects the single path "gone" and accepts every other, so the placeholder paths "i" and "b"
  // in the records cause no error of their own.
  auto check = [](std::string_view path) {
    return path == "gone" ? std::string("there is no picture \"gone\"") : std::string();
  };
  const auto load = ReadCatalogue(GetParam().text, "wear.json", check);
  EXPECT_FALSE(load.list);
  EXPECT_EQ(load.error, GetParam().message);
}

// Builds a record with the three members a record must have, plus extra. Adjacent string literals
// are joined, so extra has to be a literal that brings its own leading comma. The record holds no
// line break, which leaves the line numbers to the text around it.
#define RECORD(extra) "{\"name\": \"Cap\", \"icon\": \"i\", \"baseObj\": \"b\"" extra "}"

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCatalogue,
    ::testing::Values(
        BrokenCase{"bad JSON", "{\n\"hat\": [\n" RECORD("") ",\n]}",
                   "wear.json:4: not valid JSON ([json.exception.parse_error.101] parse error at line 4, column 1: "
                   "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal)"},
        BrokenCase{"unknown list", "{\"hat\": [],\n \"hats\": []}", "wear.json:2: unknown list \"hats\""},
        BrokenCase{"list twice", "{\"hat\": [],\n\"hat\": []}", "wear.json:2: the list \"hat\" is given twice"},
        BrokenCase{"list not an array", "{\"hat\": {}}", "wear.json:1: the list \"hat\" should be an array of records"},
        BrokenCase{"flag of the wrong type", "{\"hat\": [\n" RECORD("") ",\n" RECORD(", \"hat\": 1") "]}",
                   "wear.json:3: record \"Cap\" in \"hat\": \"hat\" should be true or false"},
        BrokenCase{"missing icon", "{\"pants\": [\n{\"name\": \"Jeans\", \"baseObj\": \"b\"}]}",
                   "wear.json:2: record \"Jeans\" in \"pants\": no \"icon\""},
        BrokenCase{"missing main visual", "{\"pants\": [{\"name\": \"Jeans\", \"icon\": \"i\"}]}",
                   "wear.json:1: record \"Jeans\" in \"pants\": no \"baseObj\""},
        BrokenCase{"no name", "{\"pants\": [{\"icon\": \"i\"}]}", "wear.json:1: a record in \"pants\": the record has no \"name\""},
        BrokenCase{"name twice", "{\"hat\": [\n" RECORD("") ",\n\n" RECORD("") "]}",
                   "wear.json:4: record \"Cap\" in \"hat\": the name is given twice in this list"},
        BrokenCase{"dangling visual", "{\"hat\": [" RECORD(", \"shoot\": \"gone\"") "]}",
                   "wear.json:1: record \"Cap\" in \"hat\": \"shoot\": there is no picture \"gone\""},
        BrokenCase{"unknown member", "{\"hat\": [" RECORD(", \"shots\": \"x\"") "]}",
                   "wear.json:1: record \"Cap\" in \"hat\": unknown member \"shots\""},
        BrokenCase{"bad material", "{\"hat\": [" RECORD(", \"colorSkin\": {\"name\": \"G\", \"color\": \"green\"}") "]}",
                   "wear.json:1: record \"Cap\" in \"hat\": \"colorSkin\": \"green\" is not #rrggbb or #rrggbbaa"},
        BrokenCase{"not an object", "[]", "wear.json:1: the catalogue should be one object of lists"}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Names must be unique only within one list, so Cap counts once under hat and once under shirt.
// The assertion stops the test before a failed load's missing list is dereferenced.
TEST(CatalogueFile, TheSameNameInTwoListsIsAllowed) {
  const auto load = ReadCatalogue("{\"hat\": [" RECORD("") "], \"shirt\": [" RECORD("") "]}", "w", NoProblem);
  ASSERT_TRUE(load.list) << load.error;
  EXPECT_EQ(load.list->RecordCount(), 2);
}

}  // namespace
