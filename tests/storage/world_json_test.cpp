/*
 * Checks that stored worlds turn into JSON text and back without loss, and that base64 is encoded
 * and decoded strictly. Fixture pairs of a .qrv and a .json file pin both directions exactly,
 * while worlds built in the tests cover list capacity and version, float formatting and special
 * characters. Malformed input must give a one-line error that says what is wrong and where. Both
 * world forms travel as one StoredWorld variant, so results are unpacked with std::get or packed
 * again through the Encode helper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixture_files.h"
#include "storage/base64.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_json.h"

namespace storage {
namespace {

// std::visit calls the EncodeWorld overload for whichever form the variant holds, so fixtures of
// either form can be packed the same way.
std::vector<std::uint8_t> Encode(const StoredWorld& world) {
  return std::visit([](const auto& form) { return EncodeWorld(form); }, world);
}

// The whole text is compared, so key order, spacing and number format are fixed as well. A
// deliberate change to the writer needs new .json fixtures.
TEST(WorldJsonTest, EveryFixtureDecodesToItsJsonText) {
  for (auto name : fixtures::kWorldFixtures) {
    auto world = DecodeWorld(fixtures::ReadFixtureBytes(std::string(name) + ".qrv"));
    ASSERT_TRUE(world.ok()) << name << ": " << world.error();
    EXPECT_EQ(WorldToJson(world.value()), fixtures::ReadFixtureText(std::string(name) + ".json")) << name;
  }
}

// Byte equality is stricter than equal items: whatever the file format stores must be recoverable
// from the JSON text.
TEST(WorldJsonTest, EveryFixtureJsonPacksToItsBytes) {
  for (auto name : fixtures::kWorldFixtures) {
    auto world = WorldFromJson(fixtures::ReadFixtureText(std::string(name) + ".json"));
    ASSERT_TRUE(world.ok()) << name << ": " << world.error();
    EXPECT_EQ(Encode(world.value()), fixtures::ReadFixtureBytes(std::string(name) + ".qrv")) << name;
  }
}

// The writer leaves out a list's capacity and version when adding its items one by one would give
// the same values. The custom list was created with room for 10, so its capacity is written, but
// one addition for one item explains its version. The other list had two additions and a removal,
// so its version is 3 with one item left and must be written.
TEST(WorldJsonTest, ListShapesAppearOnlyWhereAdditionsWouldNotGiveThem) {
  WorldData world;
  world.custom = SerialList<CustomData>(10);
  world.custom.Add({"Custom1", 0, {}, std::nullopt});
  world.list.Add({"A", "A", ItemType::Blocks, 3, 0, 0, 0});
  world.list.Add({"B", "B", ItemType::Blocks, 3, 1, 0, 0});
  world.list.RemoveAt(0);
  std::string json = WorldToJson(world);
  EXPECT_NE(json.find("\"customCapacity\": 10"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"customVersion\""), std::string::npos) << json;
  EXPECT_EQ(json.find("\"listCapacity\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"listVersion\": 3"), std::string::npos) << json;

  auto packed = WorldFromJson(json);
  ASSERT_TRUE(packed.ok()) << packed.error();
  EXPECT_EQ(std::get<WorldData>(packed.value()), world);
  // Packing to equal bytes confirms that capacity and version came back as well as the items.
  EXPECT_EQ(Encode(packed.value()), EncodeWorld(world));
}

// listCapacity is the capacity the list is created with, not the one it ends with. Starting at 2,
// the third item makes it grow to 4, and the three additions bring the version to 3.
TEST(WorldJsonTest, ACreatedCapacityStillGrowsByAdditions) {
  auto packed = WorldFromJson(R"({"form": "BlockList", "list": [
      {"name": "a", "sprite": "a", "type": 0, "zIndex": 0, "x": 0, "y": 0, "z": 0, "pos": null, "bg": 0},
      {"name": "b", "sprite": "b", "type": 0, "zIndex": 0, "x": 0, "y": 0, "z": 0, "pos": null, "bg": 0},
      {"name": "c", "sprite": "c", "type": 0, "zIndex": 0, "x": 0, "y": 0, "z": 0, "pos": null, "bg": 0}],
      "listCapacity": 2})");
  ASSERT_TRUE(packed.ok()) << packed.error();
  EXPECT_EQ(std::get<BlockList>(packed.value()).list.capacity(), 4);
  EXPECT_EQ(std::get<BlockList>(packed.value()).list.version(), 3);
}

// Values are written as the shortest text that reads back as the same float, so 0.1f is "0.1" and
// not the longer digits of its double value. JSON has no infinities or NaN, so those are written
// as strings. The table includes the largest float, the smallest positive one and negative zero.
TEST(WorldJsonTest, NumbersAreTheShortestThatReadBackTheSame) {
  struct Case {
    float value;
    const char* json;
  };
  const Case cases[] = {{1, "1"},          {-39, "-39"},        {1.5f, "1.5"},          {0.1f, "0.1"},
                        {-0.0f, "-0.0"},   {1e30f, "1e+30"},    {16777216, "16777216"}, {3.4028235e38f, "3.4028235e+38"},
                        {1e-45f, "1e-45"}, {INFINITY, "\"Infinity\""}, {-INFINITY, "\"-Infinity\""}, {NAN, "\"NaN\""}};
  for (const Case& c : cases) {
    WorldData world;
    world.list.Add({"A", "A", ItemType::Blocks, 3, c.value, 0, 0});
    std::string json = WorldToJson(world);
    // The comma and line break after the number make the match complete; without them "1" would
    // also be found in "1.5".
    EXPECT_NE(json.find(std::string("\"x\": ") + c.json + ",\n"), std::string::npos) << c.json << "\n" << json;
    auto packed = WorldFromJson(json);
    ASSERT_TRUE(packed.ok()) << packed.error();
    float back = std::get<WorldData>(packed.value()).list[0].x;
    // NaN compares unequal to itself, so it needs its own check.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, c.value) << c.json;
      // -0.0 equals 0.0, so only the sign bit shows that the minus sign survived.
      EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.json;
    }
  }
}

// Covers a two-byte UTF-8 letter, quotes, a backslash and a tab. JSON must escape the last three,
// and reading has to undo that exactly.
TEST(WorldJsonTest, TextsKeepTheirCharacters) {
  WorldData world;
  world.list.Add({"B\xC3\xA4ume \"1\"\\", "tab\there", ItemType::Props, 4, 0, 0, 0});
  auto packed = WorldFromJson(WorldToJson(world));
  ASSERT_TRUE(packed.ok()) << packed.error();
  EXPECT_EQ(std::get<WorldData>(packed.value()).list[0].name, "B\xC3\xA4ume \"1\"\\");
  EXPECT_EQ(std::get<WorldData>(packed.value()).list[0].sprite, "tab\there");
}

TEST(WorldJsonTest, BadJsonSaysWhatIsWrong) {
  // The members common to these worlds, all valid, without "form" and "list". Cases that use it go
  // wrong only in the part they add.
  const std::string empty = R"("tempImg": "", "bg": 0, "customBg": "", "custom": [], "adsWatched": 0)";
  struct Case {
    std::string json;
    const char* why;
  };
  const Case cases[] = {
      {"{", "bad JSON: "},
      {"[]", "the world is not a JSON object"},
      {R"({"bg": 0})", "the world lacks \"form\""},
      {R"({"form": "Outfit"})", "neither \"WorldData\" nor \"BlockList\""},
      {R"({"form": "WorldData", )" + empty + "}", "the world lacks \"list\""},
      {R"({"form": "WorldData", )" + empty + R"(, "list": [], "colour": 1})", "unknown key \"colour\" in the world"},
      {R"({"form": "WorldData", "tempImg": "@@@@", "bg": 0, "customBg": "", "custom": [], "adsWatched": 0, "list": []})",
       "tempImg is not valid base64"},
      {R"({"form": "WorldData", "tempImg": null, "bg": 0, "customBg": "", "custom": [], "adsWatched": 0, "list": []})",
       "tempImg is not base64 text"},
      {R"({"form": "WorldData", "tempImg": "", "bg": 1.5, "customBg": "", "custom": [], "adsWatched": 0, "list": []})",
       "bg is not a whole number"},
      {R"({"form": "WorldData", "tempImg": "", "bg": 2147483648, "customBg": "", "custom": [], "adsWatched": 0, "list": []})",
       "bg does not fit in 32 bits"},
      {R"({"form": "WorldData", )" + empty + R"(, "list": {}})", "list is not an array"},
      {R"({"form": "WorldData", )" + empty + R"(, "list": [{"name": "a"}]})", "list[0] lacks \"sprite\""},
      {R"({"form": "WorldData", )" + empty +
           R"(, "list": [{"name": "a", "sprite": "a", "type": 0, "zIndex": 0, "x": "left", "y": 0, "z": 0}]})",
       "list[0].x is not a number"},
      {R"({"form": "WorldData", )" + empty +
           R"(, "list": [{"name": "a", "sprite": "a", "type": 0, "zIndex": 0, "x": 1e39, "y": 0, "z": 0}]})",
       "bad JSON: number overflow parsing '1e39'"},
      {R"({"form": "WorldData", )" + empty + R"(, "list": [], "listCapacity": -1})", "listCapacity is negative"},
      {R"({"form": "WorldData", "tempImg": "", "bg": 0, "customBg": "", "custom": [{"name": 1}], "adsWatched": 0, "list": []})",
       "custom[0].name is not a text"},
      {R"({"form": "BlockList", "list": [{"name": "a", "sprite": "a", "type": 0, "zIndex": 0, "x": 0, "y": 0, "z": 0,
           "pos": {"x": 0, "y": 0}, "bg": 0}]})",
       "list[0].pos lacks \"z\""},
  };
  // Messages are matched by a fragment, which includes the path to the value, such as list[0].x.
  // The line break check matters for the "bad JSON" cases too, where the parser's own text is part
  // of the message. 2147483648 is one more than a signed 32-bit number holds, and 1e39 is beyond
  // the range of a float.
  for (const Case& c : cases) {
    auto world = WorldFromJson(c.json);
    ASSERT_FALSE(world.ok()) << c.json;
    EXPECT_NE(world.error().find(c.why), std::string::npos) << world.error();
    EXPECT_EQ(world.error().find('\n'), std::string::npos) << "one line: " << world.error();
  }
}

// One byte needs two padding signs, two bytes need one and three need none; four bytes start the
// cycle again. The last case also yields both "/" and "+", the two characters outside letters and
// digits.
TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {{}, ""}, {{1}, "AQ=="}, {{1, 2}, "AQI="}, {{1, 2, 3}, "AQID"}, {{0xFF, 0xEF, 0xBE, 0x00}, "/+++AA=="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
  }
}

// Decoding is strict: missing or excess padding, data after the padding, line breaks even at the
// end, and the URL variant's "-" and "_" all give no value.
TEST(Base64Test, RefusesWhatIsNotPaddedBase64) {
  for (const char* text : {"A", "AQ=", "AQ", "A===", "====", "AQ==AQ==", "AQ\n=", "AQ-_", "AQI=\n"})
    EXPECT_FALSE(DecodeBase64(text).has_value()) << text;
}

}  // namespace
}  // namespace storage
