/*
 * Checks the rule that turns the text after a keystroke into the count a field should show, given
 * the text before it.
 */
#include "calc/typed_count.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

struct TypedCase {
  std::string before, after, count;
};

class TypedCountTest : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedCountTest, FollowsTheKeypadRule) {
  EXPECT_EQ(TypedCount(GetParam().before, GetParam().after), GetParam().count);
}

// A shown zero gives way to what is typed after it, so 0 then 05 gives 5. A minus survives only at
// the front, and other characters are dropped, including both bytes of a UTF-8 letter. Deleting,
// or replacing the whole text, passes through.
INSTANTIATE_TEST_SUITE_P(
    Rules, TypedCountTest,
    testing::Values(TypedCase{"0", "05", "5"}, TypedCase{"0", "00", "0"}, TypedCase{"0", "012345", "12345"},
                    TypedCase{"5", "53", "53"}, TypedCase{"", "7", "7"}, TypedCase{"0", "0-", "-"},
                    TypedCase{"", "-", "-"}, TypedCase{"-", "-4", "-4"}, TypedCase{"12", "12-", "12"},
                    TypedCase{"3", "3a9", "39"}, TypedCase{"3", "3\xC3\xA9", "3"},
                    TypedCase{"123", "12", "12"}, TypedCase{"7", "0", "0"}, TypedCase{"7", "700", "700"},
                    TypedCase{"0", "7", "7"}));

}  // namespace
}  // namespace calc
