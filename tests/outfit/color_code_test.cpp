// Colour codes typed for the background, and the hint that shows the code.
#include <gtest/gtest.h>

#include "outfit/color_code.h"

namespace {

using platform::Color;

// typed is the text just as a user would enter it, with stray hashes, short forms and mixed case
// left in.
struct CodeCase {
  const char* typed;
  Color expected;
};

class ColorInput : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ColorInput, GivesTheColour) {
  const auto color = outfit::ColorFromInput(GetParam().typed);
  // ASSERT ends the test here, so the next line never dereferences an empty optional.
  ASSERT_TRUE(color);
  EXPECT_EQ(*color, GetParam().expected) << GetParam().typed;
}

// Hashes are dropped wherever they stand, and a name may have one too. Three digits are doubled,
// so f0a gives ff, 00, aa; with eight digits the last pair is alpha, so 80 gives 128.
INSTANTIATE_TEST_SUITE_P(
    Codes, ColorInput,
    ::testing::Values(CodeCase{"3366cc", Color::Rgb(0x33, 0x66, 0xcc)}, CodeCase{"#3366CC", Color::Rgb(0x33, 0x66, 0xcc)},
                      CodeCase{"##33#66cc#", Color::Rgb(0x33, 0x66, 0xcc)}, CodeCase{"ff000080", Color::Rgb(255, 0, 0, 128)},
                      CodeCase{"f0a", Color::Rgb(0xff, 0x00, 0xaa)}, CodeCase{"red", Color::Rgb(255, 0, 0)},
                      CodeCase{"#RebeccaPurple", Color::Rgb(0x66, 0x33, 0x99)},
                      CodeCase{"deadbeef", Color::Rgb(0xde, 0xad, 0xbe, 0xef)},
                      CodeCase{"white", Color::White()}));

// The background stays, rather than turning white.
TEST(ColorInput, EmptyTextAndTextThatIsNoColourGiveNone) {
  // Five digits fit no accepted length, g is no hex digit, and "reddish" shows that a name must
  // match whole.
  for (const char* typed : {"", "not a colour", "12345", "#", "gg0000", "reddish"})
    EXPECT_FALSE(outfit::ColorFromInput(typed)) << typed;
}

// ColorFromInput accepts the bare digits that ParseHtmlColor refuses here; names pass without a
// hash in both.
TEST(ColorCode, HtmlColoursNeedTheirHashForDigits) {
  EXPECT_FALSE(outfit::ParseHtmlColor("3366cc"));
  EXPECT_TRUE(outfit::ParseHtmlColor("#3366cc"));
  EXPECT_TRUE(outfit::ParseHtmlColor("LightGoldenRodYellow"));
  EXPECT_FALSE(outfit::ParseHtmlColor("#"));
}

TEST(ColorCode, ThePlaceholderShowsSixUppercaseDigitsWithoutAlpha) {
  EXPECT_EQ(outfit::ColorPlaceholder(Color::Rgb(0x1a, 0x2b, 0xfc, 0x40)), "#1A2BFC");
  EXPECT_EQ(outfit::ColorPlaceholder(Color::White()), "#FFFFFF");
}

}  // namespace
