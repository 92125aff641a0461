/*
 * Feeds XML texts to DecodeLegacyXml and checks the entries or the error text that come back, then
 * passes decoded worlds to ConvertLegacyWorld. Decoding keeps an entry's nested position apart
 * from its own x, y and z; conversion moves it into them and clears it. Most inputs are fragments
 * wrapped by Document and unpacked by OnlyEntry, while two tests read the town fixture.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "fixture_files.h"
#include "storage/legacy_xml.h"

namespace storage {
namespace {

// Wraps entries in the root and list elements. The xsi prefix must be declared here, since one
// case marks a position with xsi:nil.
std::string Document(std::string_view entries) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<BlockList xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><list>" +
         std::string(entries) + "</list></BlockList>";
}

// Uses EXPECT and ADD_FAILURE because the ASSERT macros return without a value and cannot stand in
// a function that returns one. On failure the caller gets a default entry and runs on, so its own
// checks may fail as well.
BlockEntry OnlyEntry(const std::string& document) {
  auto world = DecodeLegacyXml(document);
  EXPECT_TRUE(world.ok()) << world.error();
  if (!world.ok() || world.value().list.size() != 1) {
    ADD_FAILURE() << "expected one entry";
    return {};
  }
  return world.value().list[0];
}

TEST(LegacyXmlTest, ReadsTheTownFixture) {
  auto world = DecodeLegacyXml(fixtures::ReadFixtureText("town.xml"));
  ASSERT_TRUE(world.ok()) << world.error();
  const auto& list = world.value().list;
  ASSERT_EQ(list.size(), 3u);
  // The fifth to seventh values are the entry's own x, y and z, still zero here, as the
  // coordinates of the file sit in pos until conversion.
  EXPECT_EQ(list[0], (BlockEntry{"Soil Block", "Soil Block", ItemType::Blocks, 3, 0, 0, 0, PosVector3{1.5f, -2, 0}, 2}));
  EXPECT_EQ(list[1].type, ItemType::Props);
  EXPECT_EQ(list[1].pos, (PosVector3{3, 4, 0}));
  EXPECT_EQ(list[2].name, "Wooden Background");
  EXPECT_EQ(list[2].type, ItemType::Backgrounds);
  // Pins the number behind the category, which comparing enumerators alone would not.
  EXPECT_EQ(static_cast<int>(list[2].type), 1);
  EXPECT_EQ(list[2].zIndex, 1);
}

TEST(LegacyXmlTest, ConversionMovesThePositionIntoTheEntry) {
  auto world = DecodeLegacyXml(fixtures::ReadFixtureText("town.xml"));
  ASSERT_TRUE(world.ok());
  auto conversion = ConvertLegacyWorld(world.value());
  ASSERT_TRUE(conversion.complete()) << conversion.error;
  const auto& list = conversion.world.list;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (BlockEntry{"Soil Block", "Soil Block", ItemType::Blocks, 3, 1.5f, -2, 0, std::nullopt, 2}));
  EXPECT_EQ(list[2], (BlockEntry{"Wooden Background", "Wooden Background", ItemType::Backgrounds, 1, -39, 30, 0,
                                 std::nullopt, 0}));
  // Three additions to an empty list give capacity 4 and a version of 3.
  EXPECT_EQ(list.capacity(), 4) << "built by additions to a new list";
  EXPECT_EQ(list.version(), 3);
}

// Entries are counted from one in the message. C has a position but comes after the failing entry,
// so it must not appear in the result.
TEST(LegacyXmlTest, ConversionStopsAtAnEntryWithoutPositionKeepingTheOnesBefore) {
  auto world = DecodeLegacyXml(Document(
      "<BlockEntry><name>A</name><pos><x>1</x><y>2</y><z>0</z></pos></BlockEntry>"
      "<BlockEntry><name>B</name></BlockEntry>"
      "<BlockEntry><name>C</name><pos><x>3</x><y>4</y><z>0</z></pos></BlockEntry>"));
  ASSERT_TRUE(world.ok()) << world.error();
  auto conversion = ConvertLegacyWorld(world.value());
  EXPECT_FALSE(conversion.complete());
  EXPECT_EQ(conversion.error, "entry 2 has no position");
  ASSERT_EQ(conversion.world.list.size(), 1u);
  EXPECT_EQ(conversion.world.list[0].name, "A");
  EXPECT_EQ(conversion.world.list[0].x, 1);
}

TEST(LegacyXmlTest, ElementsInAnyOrderAndUnknownOnesIgnored) {
  // The x of 7 belongs to the entry and the x of -39 to its position, so the two must not be mixed
  // up. Unknown elements appear at three levels: in the entry, in the position and beside the
  // entries.
  BlockEntry entry = OnlyEntry(Document(
      "<BlockEntry><bg>5</bg><colour>red</colour><pos><z>0.25</z><extra/><x>-39</x><y>30</y></pos>"
      "<type>Wires</type><zIndex>6</zIndex><sprite>Wire alt</sprite><x>7</x><name>Wire</name></BlockEntry>"
      "<Note>not an entry</Note>"));
  EXPECT_EQ(entry, (BlockEntry{"Wire", "Wire alt", ItemType::Wires, 6, 7, 0, 0, PosVector3{-39, 30, 0.25f}, 5}));
}

TEST(LegacyXmlTest, MissingElementsTakeTheirDefaults) {
  // An empty pos element still counts as a position, at zero. Only a nil or absent one gives
  // nullopt, and that difference decides whether conversion can go on.
  BlockEntry entry = OnlyEntry(Document("<BlockEntry><pos/></BlockEntry>"));
  EXPECT_EQ(entry, (BlockEntry{"", "", ItemType::Blocks, 0, 0, 0, 0, PosVector3{}, 0}));
  EXPECT_FALSE(OnlyEntry(Document("<BlockEntry><pos xsi:nil=\"true\"/></BlockEntry>")).pos.has_value());
  EXPECT_FALSE(OnlyEntry(Document("<BlockEntry><name>A</name></BlockEntry>")).pos.has_value());
}

TEST(LegacyXmlTest, TextsAreDecodedFromEntitiesAndCdata) {
  BlockEntry entry = OnlyEntry(Document("<BlockEntry><name>Fish &amp; Chips</name><sprite><![CDATA[<b>]]></sprite></BlockEntry>"));
  EXPECT_EQ(entry.name, "Fish & Chips");
  EXPECT_EQ(entry.sprite, "<b>");
}

TEST(LegacyXmlTest, NumbersInTheInvariantForms) {
  struct Case {
    const char* text;
    float value;
  };
  // A float has 24 significant bits, so 16777217, which is 2^24 + 1, rounds to 16777216. The tiny
  // 1e-50 becomes zero and is not an error, unlike the overflowing 1e39 among the bad documents.
  const Case cases[] = {{"1.5", 1.5f},   {" -2 ", -2},    {"+3", 3},       {"1e3", 1000},   {"-0", -0.0f},
                        {".5", 0.5f},    {"2.", 2},       {"INF", INFINITY}, {"-INF", -INFINITY}, {"1e-50", 0},
                        {"16777217", 16777216.0f}};
  for (const Case& c : cases) {
    BlockEntry entry = OnlyEntry(Document(std::string("<BlockEntry><x>") + c.text + "</x></BlockEntry>"));
    EXPECT_EQ(entry.x, c.value) << c.text;
    // Negative and positive zero compare equal, so only the sign bit shows that "-0" kept its
    // sign.
    EXPECT_EQ(std::signbit(entry.x), std::signbit(c.value)) << c.text;
  }
  // NaN is unequal even to itself, so it cannot go in the table above.
  EXPECT_TRUE(std::isnan(OnlyEntry(Document("<BlockEntry><y>NaN</y></BlockEntry>")).y));
}

TEST(LegacyXmlTest, NumbersDoNotFollowTheProcessLocale) {
  // A null locale only asks for the current name. The text is copied because a later setlocale
  // call may overwrite it.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  // The second locale is tried only if the first is not available. When both fail the locale is
  // unchanged, so skipping here leaves nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  // With a decimal comma in force, a locale-dependent parser would stop at the point in 1.5 and
  // would accept 1,5. Both directions are tried.
  BlockEntry entry = OnlyEntry(Document("<BlockEntry><x>1.5</x><zIndex>1000</zIndex></BlockEntry>"));
  auto comma = DecodeLegacyXml(Document("<BlockEntry><x>1,5</x></BlockEntry>"));
  // The locale goes back before the checks, so that only the decoding runs under the changed one.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(entry.x, 1.5f);
  EXPECT_EQ(entry.zIndex, 1000);
  EXPECT_FALSE(comma.ok());
}

TEST(LegacyXmlTest, EveryCategoryName) {
  const std::pair<const char*, ItemType> cases[] = {{"Blocks", ItemType::Blocks},     {"Backgrounds", ItemType::Backgrounds},
                                                    {"Props", ItemType::Props},       {"Specials", ItemType::Specials},
                                                    {"Wires", ItemType::Wires}};
  for (auto [name, type] : cases)
    EXPECT_EQ(OnlyEntry(Document(std::string("<BlockEntry><type>") + name + "</type></BlockEntry>")).type, type) << name;
}

TEST(LegacyXmlTest, BadDocumentsAreNotLegacyWorlds) {
  struct Case {
    std::string document;
    const char* why;
  };
  // Each case pairs a document with a piece of text its error must contain. 2147483648 is one more
  // than the largest signed 32-bit number, and 1e39 is above the float limit of about 3.4e38.
  // Lower-case inf is refused although INF is a valid number, and a category must be given by
  // name, not by its number.
  const Case cases[] = {
      {"", "No document element"},
      {"<BlockList><list>", "at offset"},
      {"<Outfit/>", "\"Outfit\""},
      {Document("<BlockEntry><zIndex>abc</zIndex></BlockEntry>"), "entry 1: zIndex \"abc\" is not a 32-bit whole number"},
      {Document("<BlockEntry/><BlockEntry><bg>1.5</bg></BlockEntry>"), "entry 2: bg"},
      {Document("<BlockEntry><zIndex></zIndex></BlockEntry>"), "zIndex"},
      {Document("<BlockEntry><zIndex>2147483648</zIndex></BlockEntry>"), "zIndex"},
      {Document("<BlockEntry><zIndex>0x10</zIndex></BlockEntry>"), "zIndex"},
      {Document("<BlockEntry><zIndex>+-1</zIndex></BlockEntry>"), "zIndex"},
      {Document("<BlockEntry><x>1,5</x></BlockEntry>"), "x \"1,5\" is not a number"},
      {Document("<BlockEntry><x>inf</x></BlockEntry>"), "x"},
      {Document("<BlockEntry><x>1e</x></BlockEntry>"), "x"},
      {Document("<BlockEntry><x>1e39</x></BlockEntry>"), "out of range"},
      {Document("<BlockEntry><pos><y>north</y></pos></BlockEntry>"), "y \"north\""},
      {Document("<BlockEntry><type>Background</type></BlockEntry>"), "\"Background\" is not a category"},
      {Document("<BlockEntry><type>1</type></BlockEntry>"), "not a category"},
  };
  for (const Case& c : cases) {
    auto world = DecodeLegacyXml(c.document);
    ASSERT_FALSE(world.ok()) << c.document;
    EXPECT_TRUE(world.error().starts_with("not a legacy world: ")) << world.error();
    EXPECT_NE(world.error().find(c.why), std::string::npos) << world.error();
  }
}

}  // namespace
}  // namespace storage
