/*
 * Checks that a storage error becomes one sentence for the user, with the world's name and the
 * cause after the colon but without the path.
 */
#include "storage/user_words.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

TEST(UserWordsTest, LinesNameTheWorld) {
  EXPECT_EQ(CouldNotSave("CASTLE", "cannot create /d/.CASTLE.qrv.tmp-1-2: Permission denied"),
            "CASTLE could not be saved: permission denied.");
  EXPECT_EQ(RestorePointNotWritten("CASTLE", "cannot replace /d/x.qrv: No space left on device"),
            "CASTLE was saved, but its restore point could not be written: no space left on device.");
}

}  // namespace
}  // namespace storage
