#include "storage/restore_point_order.h"

#include <fstream>

#include "platform/base/log.h"
#include "platform/services/atomic_file.h"

namespace storage {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "# The order in which Quorvel Tools wrote these restore points, oldest first.\n";
// Tidied once it holds this many lines more than there are points to name.
constexpr std::size_t kSpareLines = 64;

fs::path RecordPath(const fs::path& folder) { return folder / kRestorePointOrderFile; }

// Whether the record ends inside a line (a write cut short), which the next
// name must not be joined to.
bool EndsInsideALine(const fs::path& record) {
  std::ifstream in(record, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() != '\n';
}

}  // namespace

RestorePointOrder RestorePointOrder::Read(const fs::path& folder) {
  RestorePointOrder order;
  std::error_code ec;
  if (!fs::exists(RecordPath(folder), ec)) return order;
  std::string error;
  auto text = platform::ReadTextFile(RecordPath(folder), &error);
  if (!text) {
    platform::Log::Error("the order of the restore points cannot be read, so they go by their names: " + error);
    return order;
  }
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line[0] != '#') order.positions_[line] = order.lines_;
    ++order.lines_;
    start = end + 1;
  }
  return order;
}

bool RestorePointOrder::Append(const fs::path& folder, const std::string& fileName, std::string* error) {
  std::error_code ec;
  const bool isNew = !fs::exists(RecordPath(folder), ec);
  std::ofstream out(RecordPath(folder), std::ios::binary | std::ios::app);
  if (isNew) out << kHeader;
  if (!isNew && EndsInsideALine(RecordPath(folder))) out << '\n';
  out << fileName << '\n';
  out.flush();
  if (out) return true;
  if (error) *error = "cannot record the order of the restore points in " + RecordPath(folder).string() +
                      ": it cannot be written";
  return false;
}

std::optional<std::size_t> RestorePointOrder::PositionOf(const std::string& fileName) const {
  auto found = positions_.find(fileName);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

bool RestorePointOrder::Rename(const fs::path& folder, const std::unordered_map<std::string, std::string>& renamed,
                               std::string* error) {
  std::error_code ec;
  if (renamed.empty() || !fs::exists(RecordPath(folder), ec)) return true;
  auto text = platform::ReadTextFile(RecordPath(folder), error);
  if (!text) return false;
  std::string written;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const std::string line = text->substr(start, end - start);
    auto name = renamed.find(line);
    written += (name == renamed.end() ? line : name->second) + '\n';
    start = end + 1;
  }
  return platform::WriteTextFileAtomic(RecordPath(folder), written, error);
}

void RestorePointOrder::Tidy(const fs::path& folder, const std::vector<std::string>& namesOldestFirst) const {
  if (lines_ <= namesOldestFirst.size() + kSpareLines) return;
  std::string text(kHeader);
  for (const std::string& name : namesOldestFirst) text += name + '\n';
  std::string error;
  if (!platform::WriteTextFileAtomic(RecordPath(folder), text, &error))
    platform::Log::Error("the order of the restore points could not be tidied: " + error);
}

}  // namespace storage
