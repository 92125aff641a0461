/*
 * Runs the encoding and writing of pictures as engine tasks and brings each result back as a
 * report. Both ways of asking wrap their work in a closure, which Start counts and posts in a lane
 * named after the path. The asker keeps the ticket in a PendingPictures and polls TakeEnded for
 * reports. The count in `writing_`, guarded by its mutex, is the state shared with the jobs.
 */
#include "export/picture_writer.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/services/atomic_file.h"
#include "storage/user_words.h"

namespace exporter {
namespace {

PictureReport WritePicture(const std::filesystem::path& path, const platform::Bitmap& picture, Format format) {
  std::string error;
  if (platform::WriteFileAtomic(path, PictureFileBytes(picture, format), &error)) return {path, {}};
  platform::Log::Error("cannot write the picture " + path.string() + ": " + error);
  // written() looks only at `reason`, so a failure has to carry a non-empty one.
  return {path, storage::SystemReason(error)};
}

}  // namespace

std::string ScreenshotNotice(const PictureReport& report) {
  if (report.written()) return "Wrote screenshot to " + report.path.string();
  return "Could not write screenshot to " + report.path.string() + ": " + report.reason;
}

PictureWriter& PictureWriter::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* writer = engine.GetService<PictureWriter>()) return *writer;
  engine.SetService(std::make_shared<PictureWriter>());
  return *engine.GetService<PictureWriter>();
}

PictureWriter::Ticket PictureWriter::Write(std::filesystem::path path, std::shared_ptr<const platform::Bitmap> picture,
                                           Format format) {
  // The closure copies `path` instead of moving it, because Start reads the same object to name
  // the lane.
  return Start(path, [path, picture = std::move(picture), format] { return WritePicture(path, *picture, format); });
}

PictureWriter::Ticket PictureWriter::DrawAndWrite(std::filesystem::path path, std::function<platform::Bitmap()> draw,
                                                  Format format) {
  return Start(path, [path, draw = std::move(draw), format] { return WritePicture(path, draw(), format); });
}

// A later picture of the same name replaces the earlier one, never mixes
// with it: writes of one file share a lane.
PictureWriter::Ticket PictureWriter::Start(const std::filesystem::path& path, std::function<PictureReport()> write) {
  {
    // Counted before posting, so StillWriting and WaitForAll also see a job that has not started
    // yet.
    std::lock_guard lock(writing_->mutex);
    ++writing_->count;
  }
  auto job = [write = std::move(write), writing = writing_] {
    // A destructor lowers the count so that it also falls when `write` throws; otherwise
    // WaitForAll would never return.
    struct Ended {
      Writing& writing;
      ~Ended() {
        std::lock_guard lock(writing.mutex);
        --writing.count;
        writing.ended.notify_all();
      }
    } ended{*writing};
    return write();
  };
  return platform::Engine::Current().tasks.Post(std::move(job), {},
                                                {.lane = "picture " + path.string(), .runToEnd = true});
}

bool PictureWriter::StillWriting() const {
  std::lock_guard lock(writing_->mutex);
  return writing_->count > 0;
}

void PictureWriter::WaitForAll() {
  std::unique_lock lock(writing_->mutex);
  writing_->ended.wait(lock, [this] { return writing_->count == 0; });
}

std::vector<PictureReport> PendingPictures::TakeEnded(const PictureWriter& writer) {
  std::vector<PictureReport> ended;
  std::erase_if(pictures_, [&](Pending& pending) {
    // The count falls just before the job itself ends, so a ticket may not be done although
    // nothing is writing any more; Wait below covers that gap. With `awaitReports` it blocks for
    // every pending picture.
    if (!writer.awaitReports && !pending.ticket.done() && writer.StillWriting()) return false;
    platform::TaskOutcome<PictureReport> outcome = pending.ticket.Wait();
    if (outcome.ok()) {
      ended.push_back(std::move(*outcome.value));
    } else {
      platform::Log::Error("cannot write the picture " + pending.path.string() + ": " + outcome.failure);
      ended.push_back({pending.path, outcome.failure});
    }
    return true;
  });
  return ended;
}

}  // namespace exporter
