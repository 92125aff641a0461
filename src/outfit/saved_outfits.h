#pragma once
// Outfits the user keeps: one file a name, "<folder>/NAME.json", written
// atomically (a crash leaves the old file or the new one). A file names
// its records by list and name, with their place as a tie-break, so it
// survives a catalogue that grows; a record the catalogue no longer has is
// left out and named. A file that cannot be read is listed with its reason
// and never overwritten unasked.
//
//   {"version": 1, "female": false, "breakMode": false,
//    "background": "#5C94CCFF",
//    "worn": [{"list": "hat", "position": 3, "name": "Top Hat"}],
//    "layers": []}
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outfit/outfit_summary.h"

namespace outfit {

inline constexpr int kSavedOutfitVersion = 1;
inline constexpr std::size_t kMaxOutfitNameLength = 60;

struct SavedOutfit {
  std::string name;
  std::optional<OutfitSummary> summary;
  std::string problem;               // why there is no summary
  std::vector<std::string> leftOut;  // records the catalogue lacks
};

class SavedOutfits {
 public:
  SavedOutfits(std::filesystem::path folder, const WearablesList& catalogue)
      : folder_(std::move(folder)), catalogue_(catalogue) {}

  // Every outfit file, by name; damaged ones with their problem.
  std::vector<SavedOutfit> List() const;
  // Each returns "" when done, else what went wrong in the user's words.
  std::string Save(std::string_view name, const OutfitSummary& summary) const;
  std::string Rename(std::string_view from, std::string_view to) const;
  std::string Delete(std::string_view name) const;
  bool Exists(std::string_view name) const;

  // "" for a name a file may take, else why not.
  static std::string CheckName(std::string_view name);
  std::string ToJson(const OutfitSummary& summary) const;
  SavedOutfit FromJson(std::string name, std::string_view text) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path PathOf(std::string_view name) const;

  std::filesystem::path folder_;
  const WearablesList& catalogue_;
};

}  // namespace outfit
