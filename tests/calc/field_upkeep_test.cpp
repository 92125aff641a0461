/*
 * Runs the two repairs in sequence on one field: InputReset turns an empty text into "0", then
 * InputCap cuts a text to five characters. Neither asks whether the text is a number, so "abc"
 * passes through both.
 */
#include "calc/field_upkeep.h"

#include <gtest/gtest.h>

#include "plain_fields.h"

namespace calc {
namespace {

struct UpkeepCase {
  std::string typed;
  std::string afterReset;
  std::string afterCap;
};

class FieldUpkeepTest : public testing::TestWithParam<UpkeepCase> {};

TEST_P(FieldUpkeepTest, MendsTextsBeforeTheyAreRead) {
  PlainFields fields{kMiningValues};
  fields["emerald4"].text = GetParam().typed;
  InputReset(fields);
  EXPECT_EQ(fields["emerald4"].text, GetParam().afterReset);
  InputCap(fields);
  EXPECT_EQ(fields["emerald4"].text, GetParam().afterCap);
  // A neighbouring field shows that the repairs leave other texts alone.
  EXPECT_EQ(fields["emerald3"].text, "0");
}

// The text of six two-byte characters is cut from 12 bytes to 10, so the cap counts characters,
// not bytes.
INSTANTIATE_TEST_SUITE_P(Texts, FieldUpkeepTest,
                         testing::Values(UpkeepCase{"", "0", "0"}, UpkeepCase{"12345", "12345", "12345"},
                                         UpkeepCase{"123456", "123456", "12345"},
                                         UpkeepCase{"9999999999", "9999999999", "99999"},
                                         UpkeepCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                                    "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                                                    "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
                                         UpkeepCase{"abc", "abc", "abc"}));

}  // namespace
}  // namespace calc
