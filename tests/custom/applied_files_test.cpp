/*
 * Checks how a picture file is moved into the applied folder once its block is in use. The tests
 * write real files into a temporary home, call MoveToApplied and compare names and bytes
 * afterwards. The result is the new path, or nothing with a reason in the optional error string,
 * and the source file must survive a failure.
 */
#include "custom/applied_files.h"

#include <gtest/gtest.h>

#include "picture_files.h"
#include "platform/services/atomic_file.h"
#include "support/temp_home.h"

namespace custom {
namespace {

namespace fs = std::filesystem;

// Inside namespace custom, "testing" means custom::testing, so GoogleTest's own namespace needs
// the leading colons.
class AppliedFilesTest : public ::testing::Test {
 protected:
  // Declared first because the two paths below are built from its root.
  testsupport::TempHome home;
  fs::path folder = home.root() / "Custom";
  fs::path applied = AppliedFolder(folder);
};

TEST_F(AppliedFilesTest, AFileMovesIntoTheAppliedFolderWhole) {
  const auto bytes = testing::Png(32, 32, testing::kBlue);
  testing::WriteBytes(folder / "Custom1.png", bytes);
  std::string error;
  auto moved = MoveToApplied(folder / "Custom1.png", applied, &error);
  ASSERT_TRUE(moved) << error;
  EXPECT_EQ(*moved, folder / "applied" / "Custom1.png");
  EXPECT_FALSE(fs::exists(folder / "Custom1.png"));
  EXPECT_EQ(platform::ReadFile(*moved), bytes);
}

TEST_F(AppliedFilesTest, ANameTakenInTheAppliedFolderGetsTheNextFreeNumber) {
  testing::WriteBytes(applied / "Custom1.png", testing::Png(32, 32, testing::kRed));
  testing::WriteBytes(applied / "Custom1 (2).png", testing::Png(32, 32, testing::kGreen));
  const auto bytes = testing::Png(32, 32, testing::kBlue);
  testing::WriteBytes(folder / "Custom1.png", bytes);
  auto moved = MoveToApplied(folder / "Custom1.png", applied, nullptr);
  ASSERT_TRUE(moved);
  // Both the plain name and "(2)" are taken, so the number goes on to 3, and the files already
  // there keep their contents.
  EXPECT_EQ(moved->filename(), "Custom1 (3).png");
  EXPECT_EQ(platform::ReadFile(*moved), bytes);
  EXPECT_EQ(platform::ReadFile(applied / "Custom1.png"), testing::Png(32, 32, testing::kRed));
}

TEST_F(AppliedFilesTest, AFailedMoveLeavesTheFileWhereItWasAndSaysWhy) {
  const auto bytes = testing::Png(32, 32);
  testing::WriteBytes(folder / "Custom1.png", bytes);
  // A regular file under that name keeps the folder from being created, which makes the move fail.
  testing::WriteBytes(applied, {'x'});  // a file where the folder should be
  std::string error;
  EXPECT_FALSE(MoveToApplied(folder / "Custom1.png", applied, &error));
  EXPECT_NE(error.find("applied"), std::string::npos) << error;
  EXPECT_EQ(platform::ReadFile(folder / "Custom1.png"), bytes);
}

}  // namespace
}  // namespace custom
