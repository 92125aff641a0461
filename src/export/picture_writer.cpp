/*
 * Carries a picture from request to report across threads: Write and DrawAndWrite wrap their input
 * in a job, Start gives the job a thread and a ticket, WritePicture encodes and stores the file,
 * and PendingPictures collects the reports from the tickets. mutex_ guards threads_ and
 * lastWrite_. A thread works on what was moved or copied into it, onWritten included, so a
 * callback set later reaches only later writes.
 */
#include "export/picture_writer.h"

#include <cctype>

#include "platform/base/background_thread.h"
#include "platform/services/backend.h"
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
  auto writer = std::make_shared<PictureWriter>();
  // Set before the first write can start, because Start copies the callback into each thread.
  writer->onWritten = platform::WakerOf(engine);
  engine.SetService<PictureWriter>(writer);
  return *writer;
}

PictureWriter::Ticket PictureWriter::Write(std::filesystem::path path, std::shared_ptr<const platform::Bitmap> picture,
                                           Format format) {
  // The job shares ownership of the bitmap, so the pixels live until the thread is done even if
  // the caller lets go at once.
  return Start(std::move(path), [picture = std::move(picture), format](const std::filesystem::path& to) {
    return WritePicture(to, *picture, format);
  });
}

PictureWriter::Ticket PictureWriter::DrawAndWrite(std::filesystem::path path, std::function<platform::Bitmap()> draw,
                                                  Format format) {
  return Start(std::move(path), [draw = std::move(draw), format](const std::filesystem::path& to) {
    return WritePicture(to, draw(), format);
  });
}

PictureWriter::Ticket PictureWriter::Start(std::filesystem::path path,
                                           std::function<PictureReport(const std::filesystem::path&)> write) {
  std::promise<PictureReport> report;
  Ticket ticket = report.get_future().share();
  std::lock_guard lock(mutex_);
  // Drops the tickets of finished writes, or the map would keep an entry for each path ever
  // written.
  std::erase_if(lastWrite_, [](const auto& entry) {
    return entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // A path with no running write yields an invalid ticket, which the thread skips. Reading the old
  // ticket and storing the new one under one lock makes a chain: of three writes to one path, the
  // third waits for the second and the second for the first.
  Ticket earlier = lastWrite_[path];
  lastWrite_[path] = ticket;
  threads_.emplace_back([path = std::move(path), write = std::move(write), earlier, report = std::move(report),
                         written = onWritten]() mutable {
    platform::RunThisThreadInTheBackground();
    // A later picture of the same name replaces the earlier one, never mixes with it.
    if (earlier.valid()) earlier.wait();
    // The report is set before the callback runs, so a loop woken by it finds the ticket ready.
    report.set_value(write(path));
    if (written) written();
  });
  return ticket;
}

void PictureWriter::WaitForAll() {
  std::vector<std::jthread> running;
  {
    std::lock_guard lock(mutex_);
    // The threads are moved out so that the lock is not held during the wait; clearing the local
    // list then joins each one, as the destructor of std::jthread does.
    running.swap(threads_);
  }
  running.clear();
}

std::vector<PictureReport> PendingPictures::TakeEnded(const PictureWriter& writer) {
  std::vector<PictureReport> ended;
  std::erase_if(tickets_, [&](const PictureWriter::Ticket& ticket) {
    // A zero wait only polls, so a write that ends early is reported while an older one stays in
    // the list. With awaitReports the poll is skipped and get() blocks until the report is there.
    bool done = writer.awaitReports || ticket.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (done) ended.push_back(ticket.get());
    return done;
  });
  return ended;
}

}  // namespace exporter
