// Picture files written on threads of their own: two writes of one file
// end with the later picture, whole, however long the earlier one takes.
#include "export/picture_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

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
  auto& writer = exporter::PictureWriter::Current();
  auto first = writer.Write(path, slow, exporter::Format::Png);
  auto second = writer.Write(path, platform::Bitmap(1, 1, {1, 2, 3, 255}), exporter::Format::Png);
  writer.WaitForAll();
  EXPECT_TRUE(first.get().written());
  EXPECT_TRUE(second.get().written());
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
  auto& writer = exporter::PictureWriter::Current();
  auto ticket = writer.DrawAndWrite(
      home.root() / "Player_20240303_120510.png",
      [&] {
        drawingNice = niceOfThisThread();
        return platform::Bitmap(2, 2, {1, 2, 3, 255});
      },
      exporter::Format::Png);
  writer.WaitForAll();
  EXPECT_TRUE(ticket.get().written());
  EXPECT_GE(drawingNice, std::max(10, niceOfThisThread()));
}

}  // namespace
