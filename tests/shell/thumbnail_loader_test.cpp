// The thumbnail loader hands back what was asked for and drops what the
// asker no longer wants, whether it was still waiting or already read.
#include <gtest/gtest.h>

#include "shell/thumbnail_loader.h"
#include "support/temp_home.h"
#include "support/wait_for.h"

namespace shell {
namespace {

constexpr platform::PixelSize kBox = {64, 48};

std::optional<storage::WorldThumbnail> TakeWithin(ThumbnailLoader& loader, ThumbnailLoader::Ticket ticket) {
  std::optional<storage::WorldThumbnail> read;
  testsupport::WaitFor([&] { return bool(read = loader.Take(ticket)); });
  return read;
}

TEST(ThumbnailLoaderTest, AForgottenRequestNeverComesBack) {
  testsupport::TempHome home;
  platform::TaskRunner runner;
  ThumbnailLoader loader(runner);
  auto forgottenAtOnce = loader.RequestRestorePoint("/nonexistent/CASTLE_20240303_140509.qrv", kBox);
  loader.Forget(forgottenAtOnce);
  auto kept = loader.RequestRestorePoint("/nonexistent/CASTLE_20240303_140510.qrv", kBox);
  auto read = TakeWithin(loader, kept);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->damaged) << "a missing restore point cannot be opened";
  EXPECT_FALSE(loader.Take(forgottenAtOnce));

  auto forgottenOnceRead = loader.RequestRestorePoint("/nonexistent/CASTLE_20240303_140511.qrv", kBox);
  auto last = loader.RequestRestorePoint("/nonexistent/CASTLE_20240303_140512.qrv", kBox);
  ASSERT_TRUE(TakeWithin(loader, last));
  loader.Forget(forgottenOnceRead);
  EXPECT_FALSE(loader.Take(forgottenOnceRead));
}

}  // namespace
}  // namespace shell
