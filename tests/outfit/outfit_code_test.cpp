// Share codes: an outfit dressed over the fixture catalogue goes to a code
// and back to the same picture; a code is short, and every damaged, foreign
// or newer code is refused with a reason, never half read.
#include <string>

#include "outfit/outfit_code.h"
#include "outfit_fixture.h"

namespace {

using outfit::DecodeOutfitCode;
using outfit::EncodeOutfitCode;
using outfit::OutfitSummary;
using outfittest::FixtureCatalogue;
using outfittest::kBase;

class OutfitCode : public outfittest::OutfitTest {
 protected:
  // The default background is the same on each call, so two summaries of an unchanged outfit
  // compare equal.
  OutfitSummary Summary(platform::Color background = platform::Color::Rgb(12, 34, 56)) const {
    return outfit::Summarise(rules_, background);
  }
  // The picture a code gives, drawn over the fixture.
  std::vector<char> Picture(const std::string& code) const {
    const auto decoded = DecodeOutfitCode(code);
    EXPECT_TRUE(decoded.summary) << decoded.error;
    // A refused code has already failed the check above; the empty picture lets the caller's
    // comparison fail as well instead of reading an empty optional.
    if (!decoded.summary) return {};
    return outfit::Dress(FixtureCatalogue(), kBase, *decoded.summary).rules.shown;
  }
};

TEST_F(OutfitCode, AnOutfitComesBackAsTheSamePictureWithItsGenderAndBackground) {
  BecomeFemale();
  Press("hat", "Dumb Hat");
  Press("beard", "Long Beard");
  Press("shirt", "Sleeve Shirt");
  Press("gloves", "Shoot Gloves");
  Press("weapons", "Pistol");
  Press("overalls", "Green Fullsuit");
  const std::string code = EncodeOutfitCode(Summary());
  const auto decoded = DecodeOutfitCode(code);
  ASSERT_TRUE(decoded.summary) << decoded.error;
  EXPECT_EQ(*decoded.summary, Summary());
  EXPECT_TRUE(decoded.summary->female);
  EXPECT_EQ(decoded.summary->background, platform::Color::Rgb(12, 34, 56));
  // Equal summaries alone would not show that Dress rebuilds the outfit, so the drawn objects are
  // compared too.
  EXPECT_EQ(Picture(code), rules_.Save().shown);
}

TEST_F(OutfitCode, BreakModesLayersComeBackDrawnOverEachOther) {
  rules_.BreakAll();
  Press("hat", "Red Cap");
  Press("hat", "Top Hat");
  Press("weapons", "Pistol");
  const OutfitSummary summary = Summary();
  EXPECT_TRUE(summary.breakMode);
  // The two hats and the pistol make three layers: in break mode the Top Hat does not replace the
  // Red Cap.
  EXPECT_EQ(summary.layers.size(), 3u);
  const std::string code = EncodeOutfitCode(summary);
  EXPECT_EQ(Picture(code), rules_.Save().shown);
  const auto decoded = DecodeOutfitCode(code);
  // The picture could match without the mode, so the flag is checked separately; later presses
  // depend on it.
  EXPECT_TRUE(outfit::Dress(FixtureCatalogue(), kBase, *decoded.summary).rules.breakMe);
}

TEST_F(OutfitCode, AFullOutfitIsShort) {
  // One record in each of the slots the fixture can fill at once, the
  // last records of their lists, which cost the most.
  for (auto [list, name] : {std::pair{"hat", "Green Hat"}, {"pants", "Long Pants"}, {"shoes", "Space Warrior Jet Boots"},
                            {"shirt", "Skin Shirt"}, {"gloves", "Mittens"}, {"weapons", "Blaster"},
                            {"beard", "Long Beard"}, {"masks", "Dark Sprite Mask"}, {"glasses", "Shades"},
                            {"contactLenses", "Red Lens"}, {"eyebrows", "Blue Brows"}, {"neck", "Paint Scarf"},
                            {"tights", "Plain Tights"}, {"teeth", "Orc Teeth"}, {"ears", "Clown Nose"},
                            {"hairs", "Spiky Hair"}, {"familiars", "Heavy Coat"}, {"overalls", "Lightsuit"}})
    Press(list, name);
  const OutfitSummary summary = Summary();
  // Confirms that no press replaced or removed another, without which the length below would be
  // measured on a smaller outfit.
  EXPECT_EQ(summary.worn.size(), 18u);
  const std::string code = EncodeOutfitCode(summary);
  EXPECT_LE(code.size(), 64u) << code;
  EXPECT_EQ(DecodeOutfitCode(code).summary, summary);
}

TEST(OutfitCodeText, TwentyThreeRecordsOfTwoBytesTakeSeventyFourCharacters) {
  OutfitSummary full;
  // 600 does not fit in one byte, so each record takes the longer form. The fixture needs no such
  // records, since encoding and decoding work on the summary without a catalogue.
  for (int s = 0; s < outfit::kSlotCount; ++s) full.worn.push_back({s, 600});
  const std::string code = EncodeOutfitCode(full);
  EXPECT_EQ(code.size(), 74u);
  // These characters pass through links and chat unchanged, unlike the + and / of plain Base64.
  // The cast matters because isalnum is undefined for a negative char.
  for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
  EXPECT_EQ(DecodeOutfitCode("  " + code + "\r\n").summary, full) << "spaces around a pasted code are no harm";
}

TEST(OutfitCodeText, RecordsANewerCatalogueHasAreLeftOutByName) {
  OutfitSummary summary;
  // Pairs of list and record number, both counted from 0. The names in leftOut count records from
  // 1, so {0, 40} is reported as "Hats #41" and {20, 7} as "Weapons #8", while {0, 0} is the Red
  // Cap.
  summary.worn = {{0, 0}, {0, 40}, {20, 7}};
  const auto dressed = outfit::Dress(FixtureCatalogue(), kBase, *DecodeOutfitCode(EncodeOutfitCode(summary)).summary);
  EXPECT_EQ(dressed.leftOut, (std::vector<std::string>{"Hats #41", "Weapons #8"}));
  const auto* cap = FixtureCatalogue().Find(0, "Red Cap");
  EXPECT_TRUE(dressed.rules.shown[cap->baseObj.id]) << "what the catalogue has is worn";
}

// text is a std::string because several cases compute theirs from a valid code; title also names
// the test.
struct BadCode {
  const char* title;
  std::string text;
  const char* error;
};

class RefusedCode : public ::testing::TestWithParam<BadCode> {};

// A refusal leaves the summary empty and gives the exact message, so a change of wording has to be
// made here too.
TEST_P(RefusedCode, SaysWhy) {
  const auto decoded = DecodeOutfitCode(GetParam().text);
  EXPECT_FALSE(decoded.summary);
  EXPECT_EQ(decoded.error, GetParam().error);
}

// A correct code for the cases to damage, so that what they change is the sole reason for the
// refusal.
std::string ValidCode() {
  OutfitSummary summary;
  summary.female = true;
  summary.worn = {{0, 1}, {3, 2}};
  return EncodeOutfitCode(summary);
}

// Puts in 'B' when the character is already c, so the code changes for any c but 'B'. at must lie
// within the code.
std::string WithCharacter(std::string code, std::size_t at, char c) {
  code[at] = code[at] == c ? 'B' : c;
  return code;
}

// Turns hand-written bytes into code text, for contents that EncodeOutfitCode would not produce
// from a summary.
std::string CodeOfBytes(std::vector<std::uint8_t> bytes) { return outfit::CodeText(std::move(bytes)); }

// For text that is not recognised as a code at all; kDamaged is for a code that is recognised but
// does not read correctly to its end.
constexpr const char* kNoCode = "The clipboard holds no outfit code";
constexpr const char* kDamaged = "The outfit code is damaged: check that it was copied whole";

// Text of 5000 characters counts as no code. A newer version has its own message, so the user is
// not told to copy it again, while version zero counts as damaged.
INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedCode,
    ::testing::Values(BadCode{"Empty", "", kNoCode}, BadCode{"Spaces", " \n ", kNoCode},
                      BadCode{"Prose", "Red Cap and a hat", kNoCode},
                      BadCode{"PlainBase64", "AQIDBA==", kNoCode},
                      BadCode{"OneCharacter", "A", kNoCode},
                      BadCode{"ChangedCharacter", WithCharacter(ValidCode(), 3, 'x'), kDamaged},
                      BadCode{"CutShort", ValidCode().substr(0, ValidCode().size() - 3), kDamaged},
                      BadCode{"Newer", CodeOfBytes({2, 0, 0, 0, 0, 0, 0, 0}),
                              "This outfit code is from a newer version of the app"},
                      BadCode{"CountPastTheEnd", CodeOfBytes({1, 0, 1, 2, 3, 4, 9, 1}), kDamaged},
                      BadCode{"NumberThatNeverEnds", CodeOfBytes({1, 0, 1, 2, 3, 4, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
                              kDamaged},
                      BadCode{"BytesAfterTheEnd", CodeOfBytes({1, 0, 1, 2, 3, 4, 0, 0, 7}), kDamaged},
                      BadCode{"VersionZero", CodeOfBytes({0, 0, 1, 2, 3, 4, 0, 0}), kDamaged},
                      BadCode{"TooLong", std::string(5000, 'A'), kNoCode}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
