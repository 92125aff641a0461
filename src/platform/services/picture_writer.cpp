/*
 * Runs picture writes as background tasks and brings their results back to whoever asked. Each
 * request becomes a closure that yields a report; it is posted on a lane named after the path, and
 * the caller keeps the ticket while the writer keeps only a watch on it. The watches serve to wait
 * for outstanding writes, whereas the reports are collected separately, through the pending list.
 */
#include "platform/services/picture_writer.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/services/atomic_file.h"
#include "platform/services/user_words.h"

namespace platform {
namespace {

// The report counts as written exactly when its reason is empty, so success returns an empty one.
PictureReport WritePicture(const std::filesystem::path& path, const Bitmap& picture, ImageFormat format) {
  std::string error;
  if (WriteFileAtomic(path, PictureFileBytes(picture, format), &error)) return {path, {}};
  Log::Error("cannot write the picture " + path.string() + ": " + error);
  return {path, SystemReason(error)};
}

}  // namespace

std::string ScreenshotNotice(const PictureReport& report) {
  if (report.written()) return "Wrote screenshot to " + report.path.string();
  return "Could not write screenshot to " + report.path.string() + ": " + report.reason;
}

PictureWriter& PictureWriter::Current() {
  auto& engine = Engine::Current();
  if (auto* writer = engine.GetService<PictureWriter>()) return *writer;
  engine.SetService(std::make_shared<PictureWriter>());
  return *engine.GetService<PictureWriter>();
}

PictureWriter::Ticket PictureWriter::Write(std::filesystem::path path, std::shared_ptr<const Bitmap> picture,
                                           ImageFormat format) {
  // The path is copied into the job because Start still needs it to name the lane; sharing the
  // pixels keeps them alive until the job lets go of them.
  return Start(path, [path, picture = std::move(picture), format] { return WritePicture(path, *picture, format); });
}

PictureWriter::Ticket PictureWriter::DrawAndWrite(std::filesystem::path path, std::function<Bitmap()> draw,
                                                  ImageFormat format) {
  return Start(path, [path, draw = std::move(draw), format] { return WritePicture(path, draw(), format); });
}

// A later picture of the same name replaces the earlier one, never mixes
// with it: writes of one file share a lane.
PictureWriter::Ticket PictureWriter::Start(const std::filesystem::path& path, std::function<PictureReport()> write) {
  // Ended watches are dropped at each new request, so the list doesn't grow with every picture of
  // a long session.
  std::erase_if(writing_, [](const TaskWatch& watch) { return watch.done(); });
  Ticket ticket = Engine::Current().tasks.Post(std::move(write), {},
                                                         {.lane = "picture " + path.string(), .runToEnd = true});
  writing_.push_back(ticket.Watch());
  return ticket;
}

void PictureWriter::WaitForAll() {
  // This takes no reports: the tickets stay with their holders, who can still collect the outcomes
  // afterwards.
  for (const TaskWatch& watch : writing_) watch.Wait();
  writing_.clear();
}

std::vector<PictureReport> PendingPictures::TakeEnded(const PictureWriter& writer) {
  std::vector<PictureReport> ended;
  std::erase_if(pictures_, [&](Pending& pending) {
    // With awaitReports set, the done test is skipped and the Wait below blocks; otherwise an
    // unfinished write stays in the list for a later call.
    if (!writer.awaitReports && !pending.ticket.done()) return false;
    TaskOutcome<PictureReport> outcome = pending.ticket.Wait();
    if (outcome.ok()) {
      ended.push_back(std::move(*outcome.value));
    } else {
      Log::Error("cannot write the picture " + pending.path.string() + ": " + outcome.failure);
      ended.push_back({pending.path, outcome.failure});
    }
    return true;
  });
  return ended;
}

}  // namespace platform
