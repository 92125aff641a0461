/*
 * Checks how SystemReason turns an error's detail into words for a user: the action and path in
 * front are dropped, the capital is lowered, and an empty detail gets a fixed sentence.
 */
#include "platform/services/user_words.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ReasonCase {
  std::string detail, reason;
};

class SystemReasonTest : public testing::TestWithParam<ReasonCase> {};

// A detail without a path, such as "Read-only file system", keeps its words.
TEST_P(SystemReasonTest, KeepsTheSystemsWordsWithoutPaths) {
  EXPECT_EQ(SystemReason(GetParam().detail), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Details, SystemReasonTest,
    testing::Values(ReasonCase{"cannot create /d/.LOCKED.qrv.tmp-31258-4: Permission denied", "permission denied"},
                    ReasonCase{"cannot replace /d/CASTLE.qrv: No space left on device", "no space left on device"},
                    ReasonCase{"Read-only file system", "read-only file system"},
                    ReasonCase{"", "the file could not be written"}));

}  // namespace
}  // namespace platform
