#pragma once
// Writes picture files as jobs of the engine's task runner: each job gets
// the path and the picture's pixels (which nothing changes while it holds
// them), or what draws them (a world picture, too big to draw between two
// frames), encodes, writes and reports how it went, touching nothing else.
// A job runs to its end, so the app's end waits for pictures still being
// written. Writes of the same file follow each other in the order they
// were asked. A job that throws (out of memory) reports that it could not
// write the picture, with why.
//
// The report comes back to the main thread through PendingPictures, which
// the component that asked for the picture asks every frame; only then does
// it say "Wrote screenshot to ..." (or why it could not).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/picture_file.h"
#include "platform/core/task_runner.h"

namespace platform {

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
  using Ticket = Task<PictureReport>;

  // The writer of the current engine, made on first use.
  static PictureWriter& Current();

  Ticket Write(std::filesystem::path path, std::shared_ptr<const Bitmap> picture, ImageFormat format);
  Ticket Write(std::filesystem::path path, Bitmap picture, ImageFormat format) {
    return Write(std::move(path), std::make_shared<const Bitmap>(std::move(picture)), format);
  }
  // `draw` runs on the writing job and gives the picture.
  Ticket DrawAndWrite(std::filesystem::path path, std::function<Bitmap()> draw, ImageFormat format);
  // Blocks until every picture asked for so far is written (or failed).
  void WaitForAll();
  // Simulated runs (scripts without a window) take every report in the frame
  // after its request, waiting for the job, so they repeat exactly.
  bool awaitReports = false;

 private:
  Ticket Start(const std::filesystem::path& path, std::function<PictureReport()> write);

  // The writes asked for and not seen ending yet.
  std::vector<TaskWatch> writing_;
};

// The pictures one component has asked for and not yet heard back about.
class PendingPictures {
 public:
  void Add(std::filesystem::path path, PictureWriter::Ticket ticket) {
    pictures_.push_back({std::move(path), std::move(ticket)});
  }
  // The reports of the writes that have ended, oldest first (all of them
  // when the writer awaits reports).
  std::vector<PictureReport> TakeEnded(const PictureWriter& writer);
  bool empty() const { return pictures_.empty(); }

 private:
  struct Pending {
    std::filesystem::path path;
    PictureWriter::Ticket ticket;
  };
  std::vector<Pending> pictures_;
};

}  // namespace platform
