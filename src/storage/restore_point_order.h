#pragma once
// The order in which the app wrote the restore points of a folder, kept in
// the folder's "order.txt": one file name a line, oldest first. A clock set
// back or forward changes the times in the names and on the files, never
// this order, so the history and the keeping rule both follow it.
//
// New names are appended, so two runs writing restore points at once each
// add their line. The record is written whole again only now and then, to
// drop the names of deleted points. Lines that name no file (a torn line, a
// point deleted by hand, a comment) are passed over.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace storage {

inline constexpr std::string_view kRestorePointOrderFile = "order.txt";

class RestorePointOrder {
 public:
  // The record of `folder`; an empty one when there is none or it cannot be read.
  static RestorePointOrder Read(const std::filesystem::path& folder);

  // Records `fileName` as the newest restore point of `folder`.
  static bool Append(const std::filesystem::path& folder, const std::string& fileName, std::string* error);

  // Where `fileName` was last recorded (larger is newer), if it was.
  std::optional<std::size_t> PositionOf(const std::string& fileName) const;

  // Writes the record again with each name of `renamed` replaced by its new
  // name in its place, so restore points that took another name (their
  // world was renamed) keep their order.
  static bool Rename(const std::filesystem::path& folder,
                     const std::unordered_map<std::string, std::string>& renamed, std::string* error);

  // Writes the record again with only `namesOldestFirst` when it has
  // grown well past them, so it stays small.
  void Tidy(const std::filesystem::path& folder, const std::vector<std::string>& namesOldestFirst) const;

 private:
  std::unordered_map<std::string, std::size_t> positions_;
  std::size_t lines_ = 0;
};

}  // namespace storage
