/*
 * Reads and writes outfits as JSON files in one folder. Saving checks the name, makes the folder
 * and writes the text from ToJson; listing reads each file back through FromJson, which turns
 * entries into places in the present catalogue. Nothing is cached, so List shows what is on disk
 * at that moment. Failures to read, save, rename or delete come back as text, and the file system
 * calls use error codes in place of exceptions.
 */
#include "outfit/saved_outfits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "outfit/color_code.h"
#include "platform/services/atomic_file.h"
#include "platform/services/file_names.h"

namespace outfit {

namespace {

using nlohmann::json;

constexpr std::string_view kExtension = ".json";
// Far more than an outfit of every record in break mode.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Alpha is appended as two hex digits: 0.5 gives 127.5, rounds to 128 and prints 80. The clamp
// keeps the value within 255, so it fits the three bytes with the terminator.
std::string BackgroundText(platform::Color c) {
  char alpha[3];
  std::snprintf(alpha, sizeof alpha, "%02X", unsigned(std::lround(std::clamp(c.a, 0.f, 1.f) * 255)));
  return ColorPlaceholder(c) + alpha;
}

json RecordsJson(const WearablesList& catalogue, const std::vector<RecordRef>& refs) {
  json out = json::array();
  for (RecordRef ref : refs) {
    const WearablesData* wd = RecordOf(catalogue, ref);
    out.push_back({{"list", std::string(WearablesList::MemberName(ref.list))},
                   {"position", ref.position},
                   {"name", wd ? wd->name : std::string()}});
  }
  return out;
}

// The record a file names: at its place when the name still matches, else
// the first of that name in its list.
std::optional<RecordRef> FindRecord(const WearablesList& catalogue, const json& entry) {
  // Reading a missing key of a const object is undefined in this JSON library, so contains comes
  // before each lookup.
  if (!entry.is_object() || !entry.contains("list") || !entry["list"].is_string() || !entry.contains("name") ||
      !entry["name"].is_string())
    return std::nullopt;
  const int list = WearablesList::IndexOfMember(entry["list"].get<std::string>());
  if (list < 0) return std::nullopt;
  const std::string name = entry["name"].get<std::string>();
  const auto& records = catalogue.List(list);
  if (entry.contains("position") && entry["position"].is_number_integer()) {
    // Range-checked before narrowing to int, so a huge value falls through to the search by name.
    // If the file says position 3 but that record now stands at 5, the names differ at 3 and the
    // loop finds 5. Where two records share a name, the position tells them apart.
    const auto position = entry["position"].get<long long>();
    if (position >= 0 && position < (long long)records.size() && records[position].name == name)
      return RecordRef{list, int(position)};
  }
  for (int i = 0; i < int(records.size()); ++i)
    if (records[i].name == name) return RecordRef{list, i};
  return std::nullopt;
}

std::string EntryName(const json& entry) {
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
    return entry["name"].get<std::string>();
  return "an unnamed record";
}

}  // namespace

std::string SavedOutfits::CheckName(std::string_view name) {
  if (name.empty()) return "Give the outfit a name";
  if (name.size() > kMaxOutfitNameLength)
    return "The name is too long (at most " + std::to_string(kMaxOutfitNameLength) + " characters)";
  if (name == "." || name == "..") return "\"" + std::string(name) + "\" cannot be a name";
  // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, are not taken for control
  // characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return "A name may not hold / or \\ or control characters";
  if (name.front() == ' ' || name.back() == ' ') return "A name may not begin or end with a space";
  if (auto refusal = platform::FileNameRefusal(name)) return "A name " + *refusal;
  return {};
}

std::filesystem::path SavedOutfits::PathOf(std::string_view name) const {
  // The extension is joined on as text: "v1.2" becomes "v1.2.json", and List gets "v1.2" back from
  // the stem.
  return folder_ / (std::string(name) + std::string(kExtension));
}

bool SavedOutfits::Exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::exists(PathOf(name), error);
}

std::string SavedOutfits::ToJson(const OutfitSummary& summary) const {
  const json out = {{"version", kSavedOutfitVersion},
                    {"female", summary.female},
                    {"breakMode", summary.breakMode},
                    {"background", BackgroundText(summary.background)},
                    {"worn", RecordsJson(catalogue_, summary.worn)},
                    {"layers", RecordsJson(catalogue_, summary.layers)}};
  return out.dump(2) + "\n";
}

SavedOutfit SavedOutfits::FromJson(std::string name, std::string_view text) const {
  SavedOutfit saved{std::move(name), std::nullopt, {}, {}};
  // With exceptions off, broken text gives a discarded value instead of a throw.
  const json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    saved.problem = "not an outfit file (no JSON object)";
    return saved;
  }
  if (!in.contains("version") || !in["version"].is_number_integer()) {
    saved.problem = "not an outfit file (no version)";
    return saved;
  }
  // Comes before the other fields are read, so a later format is refused rather than half
  // understood.
  if (in["version"].get<long long>() > kSavedOutfitVersion) {
    saved.problem = "saved by a newer version of the app";
    return saved;
  }
  OutfitSummary summary;
  // A missing flag, or one that is not a boolean, counts as false; the background below is
  // required.
  auto flag = [&in](const char* key) { return in.contains(key) && in[key].is_boolean() && in[key].get<bool>(); };
  summary.female = flag("female");
  summary.breakMode = flag("breakMode");
  const auto colour = in.contains("background") && in["background"].is_string()
                          ? ParseHtmlColor(in["background"].get<std::string>())
                          : std::nullopt;
  if (!colour) {
    saved.problem = "its background is not a colour";
    return saved;
  }
  summary.background = *colour;
  for (auto [key, refs] : {std::pair{"worn", &summary.worn}, {"layers", &summary.layers}}) {
    // A missing list counts as empty, while one of the wrong type refuses the whole file.
    if (!in.contains(key)) continue;
    if (!in[key].is_array()) {
      saved.problem = std::string("its \"") + key + "\" is not a list";
      return saved;
    }
    for (const json& entry : in[key]) {
      if (auto ref = FindRecord(catalogue_, entry)) refs->push_back(*ref);
      else saved.leftOut.push_back(EntryName(entry));
    }
  }
  // Set last, so every early return above leaves the summary empty with a problem to explain it.
  saved.summary = std::move(summary);
  return saved;
}

std::vector<SavedOutfit> SavedOutfits::List() const {
  std::vector<SavedOutfit> out;
  std::error_code error;
  // A folder that does not exist yet sets the error at once and gives an empty list.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() != kExtension) continue;
    std::string name = path.stem().string();
    std::string readError;
    const auto text = platform::ReadTextFile(path, &readError, kMaxFileBytes);
    if (!text) out.push_back({std::move(name), std::nullopt, "cannot be read: " + readError, {}});
    else out.push_back(FromJson(std::move(name), *text));
  }
  // Directory order is unspecified; the sort is by bytes, so "Z" comes before "a".
  std::sort(out.begin(), out.end(), [](const SavedOutfit& a, const SavedOutfit& b) { return a.name < b.name; });
  return out;
}

std::string SavedOutfits::Save(std::string_view name, const OutfitSummary& summary) const {
  if (std::string problem = CheckName(name); !problem.empty()) return problem;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return "The outfits folder could not be made: " + error.message();
  std::string why;
  if (!platform::WriteTextFileAtomic(PathOf(name), ToJson(summary), &why)) return "The outfit was not saved: " + why;
  return {};
}

std::string SavedOutfits::Rename(std::string_view from, std::string_view to) const {
  if (std::string problem = CheckName(to); !problem.empty()) return problem;
  if (from == to) return {};
  if (Exists(to)) return "An outfit named \"" + std::string(to) + "\" exists already";
  // A link takes the new name only if no file holds it, so an outfit saved
  // meanwhile under that name is never replaced.
  std::error_code error;
  std::filesystem::create_hard_link(PathOf(from), PathOf(to), error);
  if (error) return "The outfit was not renamed: " + error.message();
  // Both names now lead to the same file, so removing the old one leaves the contents under the
  // new.
  std::filesystem::remove(PathOf(from), error);
  return {};
}

std::string SavedOutfits::Delete(std::string_view name) const {
  std::error_code error;
  // remove returns false without an error when there was no such file, so both results are tested.
  if (!std::filesystem::remove(PathOf(name), error) || error)
    return "The outfit was not deleted" + (error ? ": " + error.message() : std::string());
  return {};
}

}  // namespace outfit
