// Names that differ only in their blanks must never look alike on a label.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "storage/utf8_text.h"

namespace storage {
namespace {

TEST(WithVisibleBlanksTest, ShowsEveryBlankThatWouldNotBeSeenOrToldApart) {
  struct Case {
    const char* name;
    const char* shown;
  };
  const Case cases[] = {
      {"CASTLE", "CASTLE"},
      {"MY CASTLE", "MY CASTLE"},
      {"MY  CASTLE", "MY\u2423\u2423CASTLE"},
      {" CASTLE", "\u2423CASTLE"},
      {"CASTLE ", "CASTLE\u2423"},
      {" ", "\u2423"},
      {"MY\tCASTLE", "MY[U+0009]CASTLE"},
      {"MY\u00A0CASTLE", "MY[U+00A0]CASTLE"},
      {"MY \u200BCASTLE", "MY\u2423[U+200B]CASTLE"},
      {"CAST\u3000LE", "CAST[U+3000]LE"},
      {"CAFÉ ÑANDÚ", "CAFÉ ÑANDÚ"},
      {"A B C", "A B C"},
  };
  std::set<std::string> labels;
  for (const Case& c : cases) {
    EXPECT_EQ(WithVisibleBlanks(c.name), c.shown) << c.name;
    labels.insert(WithVisibleBlanks(c.name));
  }
  // The set drops repeats, so two names with the same label would make it smaller.
  EXPECT_EQ(labels.size(), std::size(cases)) << "no two names look alike";
}

}  // namespace
}  // namespace storage
