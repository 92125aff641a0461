// Picture files written as jobs of the engine's task runner: two writes of
// one file end with the later picture, whole, however long the earlier one
// takes; a write that throws reports why; writing many pictures keeps no
// thread's stack behind.
#include "platform/services/picture_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/image_file.h"
#include "platform/services/atomic_file.h"
#include "support/temp_home.h"

namespace {

TEST(PictureWriter, ALaterPictureOfTheSameNameWinsEvenWhenTheEarlierIsSlower) {
  testsupport::TempHome home;
  platform::Engine engine;
  const std::filesystem::path path = home.root() / "Player_20240303_120509.png";
  // Noise, so the first picture is slow to encode; the second is one pixel.
  platform::Bitmap slow(1500, 1500);
  std::uint32_t seed = 7;
  for (platform::Rgba8& p : slow.pixels()) {
    seed = seed * 1664525u + 1013904223u;
    p = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), 255};
  }
  auto& writer = platform::PictureWriter::Current();
  auto first = writer.Write(path, slow, platform::ImageFormat::Png);
  auto second = writer.Write(path, platform::Bitmap(1, 1, {1, 2, 3, 255}), platform::ImageFormat::Png);
  writer.WaitForAll();
  EXPECT_TRUE(first.Wait().value->written());
  EXPECT_TRUE(second.Wait().value->written());
  auto picture = platform::DecodeImage(*platform::ReadFile(path));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 1);
  EXPECT_EQ(picture->at(0, 0), (platform::Rgba8{1, 2, 3, 255}));
}

// The thread that draws and writes a picture yields the processor to the
// frames (unless the asking thread is already further back).
TEST(PictureWriter, PicturesAreDrawnAndWrittenBehindTheFrames) {
  testsupport::TempHome home;
  platform::Engine engine;
  auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); };
  int drawingNice = 0;
  auto& writer = platform::PictureWriter::Current();
  auto ticket = writer.DrawAndWrite(
      home.root() / "Player_20240303_120510.png",
      [&] {
        drawingNice = niceOfThisThread();
        return platform::Bitmap(2, 2, {1, 2, 3, 255});
      },
      platform::ImageFormat::Png);
  writer.WaitForAll();
  EXPECT_TRUE(ticket.Wait().value->written());
  EXPECT_GE(drawingNice, std::max(10, niceOfThisThread()));
}

// The process's mapped address space, in kilobytes.
long AddressSpaceKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
  return -1;
}

// A thread that ends unjoined keeps its stack mapped (8 MB each): pictures
// written one after another must not add up to gigabytes of address space.
TEST(PictureWriter, ManyPicturesKeepNoThreadStacksBehind) {
  testsupport::TempHome home;
  platform::Engine engine;
  auto& writer = platform::PictureWriter::Current();
  const platform::Bitmap pixel(1, 1, {9, 9, 9, 255});
  auto writeOne = [&](int i) {
    auto ticket = writer.Write(home.root() / ("Player_" + std::to_string(i) + ".png"), pixel, platform::ImageFormat::Png);
    EXPECT_TRUE(ticket.Wait().value->written());
  };
  // The workers start with the first jobs; what they map stays.
  for (int i = 0; i < engine.tasks.workers() * 2; ++i) writeOne(i);
  const long before = AddressSpaceKb();
  constexpr int kPictures = 64;
  for (int i = 0; i < kPictures; ++i) writeOne(100 + i);
  const long grownMb = (AddressSpaceKb() - before) / 1024;
  EXPECT_LT(grownMb, 128) << kPictures << " pictures left " << grownMb << " MB of address space mapped";
}

// Running out of memory while drawing a picture is a failed write with its
// reason, not the end of the app.
TEST(PictureWriter, AWriteThatThrowsReportsWhyAndTheAppGoesOn) {
  testsupport::TempHome home;
  platform::Engine engine;
  auto& writer = platform::PictureWriter::Current();
  const std::filesystem::path path = home.root() / "Player_20240303_120511.png";
  platform::PendingPictures pending;
  pending.Add(path, writer.DrawAndWrite(path, []() -> platform::Bitmap { throw std::bad_alloc(); }, platform::ImageFormat::Png));
  writer.awaitReports = true;
  const std::vector<platform::PictureReport> reports = pending.TakeEnded(writer);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].written());
  EXPECT_EQ(platform::ScreenshotNotice(reports[0]),
            "Could not write screenshot to " + path.string() + ": not enough memory");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(pending.empty());
}

}  // namespace
