// World names are upper-cased letter by letter in every script the app's
// font draws, so a name typed in small letters meets the same name in
// capitals.
#include <gtest/gtest.h>

#include "storage/utf8_text.h"

namespace storage {
namespace {

struct UpperCase {
  const char* typed;
  const char* upper;
};

TEST(UpperCasedTest, EveryScriptTheFontDrawsHasItsCapitals) {
  const UpperCase cases[] = {
      {"castle", "CASTLE"},
      {"caf\u00e9 \u00f1and\u00fa", "CAF\u00c9 \u00d1AND\u00da"},
      {"\u00e0\u00f6\u00f8\u00fe \u00f7 \u00ff", "\u00c0\u00d6\u00d8\u00de \u00f7 \u0178"},
      {"stra\u00dfe", "STRA\u00dfE"},                                     // one character for one
      {"\u0142\u00f3d\u017a \u0161\u010d\u0111\u017e", "\u0141\u00d3D\u0179 \u0160\u010c\u0110\u017d"},  // Polish, Croatian
      {"\u0131\u0130i", "I\u0130I"},                                        // Turkish dotless and dotted
      {"\u01c6\u01c5 \u01ce\u01dd", "\u01c4\u01c4 \u01cd\u018e"},
      {"\u03ba\u03ac\u03c3\u03c4\u03c1\u03bf\u03c2 \u03ce", "\u039a\u0386\u03a3\u03a4\u03a1\u039f\u03a3 \u038f"},  // Greek
      {"\u0437\u0430\u043c\u043e\u043a \u0451\u0457", "\u0417\u0410\u041c\u041e\u041a \u0401\u0407"},        // Cyrillic
      {"\u04d1\u04c2\u04cf", "\u04d0\u04c1\u04c0"},
      {"\u0561\u0586", "\u0531\u0556"},                                      // Armenian
      {"vi\u1ec7t", "VI\u1ec6T"},                                            // Vietnamese
      {"\uff41\uff5a", "\uff21\uff3a"},                                      // full width
      {"CAF\u00c9 42 \u2022 \u65e5\u672c", "CAF\u00c9 42 \u2022 \u65e5\u672c"},  // capitals, digits and the rest stay
  };
  for (const UpperCase& c : cases) EXPECT_EQ(UpperCased(c.typed), c.upper) << c.typed;
}

TEST(UpperCasedTest, MalformedBytesBecomeTheReplacementCharacter) {
  EXPECT_EQ(UpperCased("a\xff" "b"), "A\uFFFDB");
  EXPECT_EQ(UpperCased(""), "");
}

}  // namespace
}  // namespace storage
