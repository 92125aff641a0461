/*
 * Checks how a system error becomes words for the user: any leading action and path are dropped,
 * the first letter becomes small, and an empty detail gets a fixed phrase. CouldNotSave puts the
 * world's name before that reason.
 */
#include "storage/user_words.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

struct ReasonCase {
  std::string detail, reason;
};

class SystemReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(SystemReasonTest, KeepsTheSystemsWordsWithoutPaths) {
  EXPECT_EQ(SystemReason(GetParam().detail), GetParam().reason);
}

// The third case has no path or colon, so its text is kept apart from the capital.
INSTANTIATE_TEST_SUITE_P(
    Details, SystemReasonTest,
    testing::Values(ReasonCase{"cannot create /d/.LOCKED.qrv.tmp-31258-4: Permission denied", "permission denied"},
                    ReasonCase{"cannot replace /d/CASTLE.qrv: No space left on device", "no space left on device"},
                    ReasonCase{"Read-only file system", "read-only file system"},
                    ReasonCase{"", "the file could not be written"}));

TEST(UserWordsTest, LinesNameTheWorld) {
  EXPECT_EQ(CouldNotSave("CASTLE", "cannot create /d/.CASTLE.qrv.tmp-1-2: Permission denied"),
            "CASTLE could not be saved: permission denied.");
}

}  // namespace
}  // namespace storage
