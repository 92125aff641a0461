#pragma once
// Writes picture files on threads of their own: each thread gets the path
// and the picture's pixels (which nothing changes while it holds them), or
// what draws them (a world picture, too big to draw between two frames),
// encodes, writes, reports how it went, wakes the main loop and ends,
// touching nothing else. The engine's service keeps the
// threads so the app waits for pictures still being written when it ends.
// Writes of the same file follow each other in the order they were asked.
//
// The report comes back to the main thread through PendingPictures, which
// the component that asked for the picture asks every frame; only then does
// it say "Wrote screenshot to ..." (or why it could not).
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "export/picture_file.h"

namespace exporter {

struct PictureReport {
  std::filesystem::path path;
  std::string reason;  // why it was not written, in the user's words; empty when written
  bool written() const { return reason.empty(); }
};

// The notice for a report: "Wrote screenshot to PATH", or "Could not write
// screenshot to PATH: REASON".
std::string ScreenshotNotice(const PictureReport& report);

class PictureWriter {
 public:
  using Ticket = std::shared_future<PictureReport>;

  // The writer of the current engine, made on first use.
  static PictureWriter& Current();

  ~PictureWriter() { WaitForAll(); }

  Ticket Write(std::filesystem::path path, std::shared_ptr<const platform::Bitmap> picture, Format format);
  Ticket Write(std::filesystem::path path, platform::Bitmap picture, Format format) {
    return Write(std::move(path), std::make_shared<const platform::Bitmap>(std::move(picture)), format);
  }
  // `draw` runs on the writing thread and gives the picture.
  Ticket DrawAndWrite(std::filesystem::path path, std::function<platform::Bitmap()> draw, Format format);
  void WaitForAll();

  // Simulated runs (scripts without a window) take every report in the frame
  // after its request, waiting for the thread, so they repeat exactly.
  bool awaitReports = false;
  // Called on the writing thread once a report is ready, so a window that
  // sleeps while nothing changes shows it.
  std::function<void()> onWritten;

 private:
  Ticket Start(std::filesystem::path path, std::function<PictureReport(const std::filesystem::path&)> write);

  std::mutex mutex_;
  std::vector<std::jthread> threads_;
  // The newest write of each file still running: a write of the same file
  // waits for it, so two pictures of one name never write at once.
  std::map<std::filesystem::path, Ticket> lastWrite_;
};

// The pictures one component has asked for and not yet heard back about.
class PendingPictures {
 public:
  void Add(PictureWriter::Ticket ticket) { tickets_.push_back(std::move(ticket)); }
  // The reports of the writes that have ended, oldest first (all of them
  // when the writer awaits reports).
  std::vector<PictureReport> TakeEnded(const PictureWriter& writer);
  bool empty() const { return tickets_.empty(); }

 private:
  std::vector<PictureWriter::Ticket> tickets_;
};

}  // namespace exporter
