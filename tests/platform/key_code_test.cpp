/*
 * Walks every key code and checks that its name parses back to the same key, then pins one
 * spelling, X, in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_code.h"

namespace platform {
namespace {

TEST(KeyCodeTest, EveryKeyIsNamedByItselfAndItsNameReadsBack) {
  for (KeyCode key : AllKeyCodes()) {
    const std::string name(KeyCodeName(key));
    SCOPED_TRACE(name);
    EXPECT_EQ(ParseKeyCode(name), key);
    EXPECT_EQ(name.find("QT_"), std::string::npos) << "a key named after the table's own macro";
  }
  EXPECT_EQ(KeyCodeName(KeyCode::X), "X");
  EXPECT_EQ(ParseKeyCode("X"), KeyCode::X);
}

}  // namespace
}  // namespace platform
