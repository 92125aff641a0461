/*
 * Reads the clothes catalogue from JSON into a WearablesList, or stops at the first problem with a
 * message that names file and line. The text is gone through twice: the JSON parser supplies the
 * values, and a small scanner notes the lines where lists and records start. The two results are
 * matched purely by position, so the JSON type must keep document order and repeated lists must be
 * refused before the matching begins. A failed load returns no list at all, even if earlier
 * records were good.
 */
#include "outfit/catalogue_file.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace outfit {

namespace {

using Json = nlohmann::ordered_json;

// Thrown while a record is read and caught in ReadCatalogue, which adds the file, line and record
// name.
struct LoadError {
  std::string message;
};

// Where things start in the text, in document order, for messages: the top
// level's member names and every object standing in a top-level array.
struct TextPlaces {
  std::vector<std::pair<std::string, int>> lists;  // member name, line
  std::vector<int> records;                        // line of each record, all lists in order
};

// Expects text that has already parsed as JSON, since it checks no syntax itself. Depth is 1
// inside the top object and 2 inside one of its arrays.
TextPlaces FindPlaces(std::string_view text) {
  TextPlaces places;
  int line = 1, depth = 0;
  bool inString = false, escaped = false, expectKey = false;
  std::string key;
  for (char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote doesn't end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') {
        inString = false;
        // Only a string at the top level where a member name is due counts as a list; names inside
        // records are deeper.
        if (depth == 1 && expectKey) places.lists.emplace_back(key, line);
        expectKey = false;
      } else key += c;
      continue;
    }
    if (c == '"') {
      inString = true;
      key.clear();
    } else if (c == '{' || c == '[') {
      // Tested before depth goes up: in {"x": [{ the braces and bracket open at depths 0, 1 and 2,
      // so only the last one is a record.
      if (c == '{' && depth == 2) places.records.push_back(line);
      ++depth;
      expectKey = depth == 1;
    } else if (c == '}' || c == ']') {
      --depth;
    } else if (c == ',' && depth == 1) {
      // At depth 1 a comma separates members, so the next string is a name again.
      expectKey = true;
    }
  }
  return places;
}

int LineOfByte(std::string_view text, std::size_t byte) {
  int line = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Fills one record from one JSON object. It keeps references only, so the JSON, the record and the
// check must outlive it. After a failure the record is left partly filled.
class RecordReader {
 public:
  RecordReader(const Json& json, WearablesData& wd, const PictureCheck& check)
      : json_(json), wd_(wd), check_(check) {}

  void Read() {
    if (!json_.is_object()) Fail("a record should be an object {...}");
    // The name is read ahead of the other members, wherever it stands in the object, so that a
    // later failure can say which record it concerns.
    const auto name = json_.find("name");
    if (name == json_.end() || !name->is_string() || name->get<std::string>().empty())
      Fail("the record has no \"name\"");
    wd_.name = name->get<std::string>();
    for (const auto& [key, value] : json_.items()) ReadMember(key, value);
    // Checked after the loop because members may come in any order.
    if (wd_.icon.empty()) Fail("no \"icon\"");
    if (wd_.baseObj.picture.empty()) Fail("no \"baseObj\"");
  }

 private:
  [[noreturn]] static void Fail(const std::string& message) { throw LoadError{message}; }

  // Finds the member's target by name and lets the target decide which kind of value is accepted.
  // A name that matches nothing is an error, so a misspelt flag is reported instead of being
  // ignored.
  void ReadMember(const std::string& key, const Json& value) {
    if (key == "name") return;
    if (key == "icon") return ReadPicture(key, value, wd_.icon);
    if (key == "parts") return ReadParts(value);
    if (Visual* visual = VisualNamed(key)) return ReadPicture(key, value, visual->picture);
    if (auto* material = MaterialNamed(key)) return ReadMaterial(key, value, *material);
    if (bool* flag = FlagNamed(key)) {
      if (!value.is_boolean()) Fail("\"" + key + "\" should be true or false");
      *flag = value.get<bool>();
      return;
    }
    Fail("unknown member \"" + key + "\"");
  }

  void ReadPicture(const std::string& key, const Json& value, std::string& out) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail("\"" + key + "\" should be a picture path");
    out = value.get<std::string>();
    // The check returns a description of the problem, or an empty string if the picture will do.
    if (std::string problem = check_(out); !problem.empty()) Fail("\"" + key + "\": " + problem);
  }

  void ReadParts(const Json& value) {
    if (!value.is_object()) Fail("\"parts\" should map part names to pictures");
    for (const auto& [name, picture] : value.items()) {
      NamedPart part;
      part.name = name;
      // The prefix makes messages say "parts.<name>", which tells a part from a member of the
      // record itself.
      ReadPicture("parts." + name, picture, part.visual.picture);
      wd_.parts.push_back(std::move(part));
    }
  }

  void ReadMaterial(const std::string& key, const Json& value, std::optional<platform::Material>& out) {
    // The order of the tests matters: on a const JSON value, [] may only be used for a member that
    // exists. The size test refuses extra members.
    const bool shaped = value.is_object() && value.size() == 2 && value.contains("name") &&
                        value["name"].is_string() && value.contains("color") && value["color"].is_string();
    if (!shaped) Fail("\"" + key + "\" should be {\"name\": ..., \"color\": \"#rrggbb\"}");
    const auto color = ParseHexColor(value["color"].get<std::string>());
    if (!color) Fail("\"" + key + "\": \"" + value["color"].get<std::string>() + "\" is not #rrggbb or #rrggbbaa");
    out = platform::Material{value["name"].get<std::string>(), *color};
  }

  static std::optional<platform::Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so #rrggbb is opaque and only the nine-character form changes it.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Steps over the digits in pairs: for "#ff8000", i = 1, 3, 5 fill bytes 0, 1, 2 with 255, 128,
    // 0.
    for (std::size_t i = 1; i < text.size(); i += 2) {
      const std::string pair = text.substr(i, 2);
      // std::stoi alone would accept a sign or a leading space and would throw on other text, so
      // both characters are checked first.
      if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
      bytes[i / 2] = std::uint8_t(std::stoi(pair, nullptr, 16));
    }
    return platform::Color::Rgb(bytes[0], bytes[1], bytes[2], bytes[3]);
  }

  // The table holds member pointers, not addresses, so one static table serves every record; the
  // result points into the current one.
  Visual* VisualNamed(const std::string& key) {
    static const std::map<std::string, Visual WearablesData::*, std::less<>> kVisuals = {
        {"baseObj", &WearablesData::baseObj}, {"idle", &WearablesData::idle},       {"shoot", &WearablesData::shoot},
        {"fIdle", &WearablesData::fIdle},     {"fShoot", &WearablesData::fShoot},   {"hairHat", &WearablesData::hairHat},
        {"fhairHat", &WearablesData::fhairHat}, {"ewpr", &WearablesData::ewpr},     {"dumb", &WearablesData::dumb}};
    const auto it = kVisuals.find(key);
    return it == kVisuals.end() ? nullptr : &(wd_.*it->second);
  }

  std::optional<platform::Material>* MaterialNamed(const std::string& key) {
    if (key == "colorSkin") return &wd_.colorSkin;
    if (key == "colorEyebrows") return &wd_.colorEyebrows;
    if (key == "skinOnly") return &wd_.skinOnly;
    return nullptr;
  }

  // Tries the slots, then the covers, then the remaining flags. The first two take their names
  // from SlotName and CoverName, so those keys aren't spelled out here.
  bool* FlagNamed(const std::string& key) {
    for (int i = 0; i < kSlotCount; ++i)
      if (key == SlotName(Slot(i))) return &(wd_.*kSlotFlags[i]);
    for (int i = 0; i < kCoverCount; ++i)
      if (key == CoverName(Cover(i))) return &(wd_.*kCoverFlags[i]);
    static const std::map<std::string, bool WearablesData::*, std::less<>> kFlags = {
        {"canBeTextured", &WearablesData::canBeTextured}, {"isEKestra", &WearablesData::isEKestra},
        {"gun", &WearablesData::gun},           {"diffHead", &WearablesData::diffHead},
        {"hbHead", &WearablesData::hbHead},     {"dumbHead", &WearablesData::dumbHead},
        {"noRemove", &WearablesData::noRemove}, {"legitHair", &WearablesData::legitHair},
        {"mount", &WearablesData::mount}};
    const auto it = kFlags.find(key);
    return it == kFlags.end() ? nullptr : &(wd_.*it->second);
  }

  const Json& json_;
  WearablesData& wd_;
  const PictureCheck& check_;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

CatalogueLoad ReadCatalogue(std::string_view text, std::string_view fileName, const PictureCheck& check) {
  const std::string file(fileName);
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1 and LineOfByte from 0. The test keeps a count of 0 from
    // wrapping round to a huge unsigned number.
    return {std::nullopt, file + ":" + std::to_string(LineOfByte(text, e.byte > 0 ? e.byte - 1 : 0)) +
                              ": not valid JSON (" + e.what() + ")"};
  }
  if (!json.is_object()) return {std::nullopt, file + ":1: the catalogue should be one object of lists"};

  const TextPlaces places = FindPlaces(text);
  std::set<std::string> seenLists;
  // A repeated name can be seen only in the text, because the parsed object holds each name once.
  // Left in, it would also shift the line of every list after it.
  for (const auto& [name, line] : places.lists)
    if (!seenLists.insert(name).second)
      return {std::nullopt, file + ":" + std::to_string(line) + ": the list " + Quoted(name) + " is given twice"};

  WearablesList list;
  // Runs on across all lists, since the scanner keeps the record lines in one flat sequence.
  std::size_t recordIndex = 0;
  std::size_t listIndex = 0;
  for (const auto& [member, records] : json.items()) {
    const int listLine = listIndex < places.lists.size() ? places.lists[listIndex].second : 1;
    ++listIndex;
    const int index = WearablesList::IndexOfMember(member);
    if (index < 0) return {std::nullopt, file + ":" + std::to_string(listLine) + ": unknown list " + Quoted(member)};
    if (!records.is_array())
      return {std::nullopt, file + ":" + std::to_string(listLine) + ": the list " + Quoted(member) +
                                " should be an array of records"};
    std::vector<WearablesData>& out = list.List(index);
    // Made anew for each list: a name must be unique within its list but may occur again in
    // another.
    std::set<std::string> names;
    for (const Json& record : records) {
      const int line = recordIndex < places.records.size() ? places.records[recordIndex] : listLine;
      ++recordIndex;
      const std::string where = file + ":" + std::to_string(line) + ": ";
      // Declared outside the try block so the handler can still read the name if the record got
      // that far.
      WearablesData wd;
      try {
        RecordReader(record, wd, check).Read();
      } catch (const LoadError& e) {
        const std::string who = wd.name.empty() ? "a record" : "record " + Quoted(wd.name);
        return {std::nullopt, where + who + " in " + Quoted(member) + ": " + e.message};
      }
      if (!names.insert(wd.name).second)
        return {std::nullopt, where + "record " + Quoted(wd.name) + " in " + Quoted(member) +
                                  ": the name is given twice in this list"};
      out.push_back(std::move(wd));
    }
  }
  // Waits until every list is filled, so the numbering covers the complete catalogue.
  list.NumberVisuals();
  return {std::move(list), {}};
}

}  // namespace outfit
