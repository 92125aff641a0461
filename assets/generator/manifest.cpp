/*
 * Reads manifests line by line into one Manifest. A line at the margin goes to TopLevel, which
 * opens an item, variant or template or sets a palette or folder; an indented line goes to
 * Indented, which adds it to whatever is open. block_ points at the open list of steps, and
 * inItemBase_ tells whether it is an item's own list, where settings are allowed too. Palettes,
 * templates and items pile up over all files, while the folder and the open block start afresh
 * with each one. A mistake ends the reading with an ArtError.
 */
#include "manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "art_error.h"

namespace assetgen {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  // Reading with >> skips runs of blanks, so no word is ever empty.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

namespace {

std::string Trim(const std::string& text) {
  // The files are opened in binary mode, so a line ending of CR LF leaves a "\r" to strip.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The rest of the line after its first word.
std::string RestAfterFirstWord(const std::string& line) {
  const auto space = line.find_first_of(" \t");
  // Blanks inside the rest are kept as written, so "item Red  Hat" names "Red  Hat" with both
  // spaces.
  return space == std::string::npos ? std::string() : Trim(line.substr(space));
}

int ParseInt(const std::string& word, const std::string& where) {
  int value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12px" is refused, and so are "+3" and a value too large for
  // int.
  if (result.ec != std::errc() || result.ptr != word.data() + word.size())
    throw ArtError(where + ": \"" + word + "\" is not a whole number");
  return value;
}

double ParseDouble(const std::string& word, const std::string& where) {
  try {
    std::size_t used = 0;
    const double value = std::stod(word, &used);
    // stod stops at the first character it cannot use, so "1.5x" gives 3 used out of 4 and falls
    // through to the error. Text with no number, or one out of range, makes stod throw and ends
    // there too.
    if (used == word.size()) return value;
  } catch (const std::exception&) {
  }
  throw ArtError(where + ": \"" + word + "\" is not a number");
}

}  // namespace

void ManifestReader::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError("cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  ReadText(text.str(), file.filename().string());
}

void ManifestReader::ReadText(const std::string& text, const std::string& fileName) {
  // Without this reset, steps at the start of a file would be added to the last block of the file
  // before.
  folder_.clear();
  block_ = nullptr;
  inItemBase_ = false;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = fileName + ":" + std::to_string(number);
    // The indent is gone from line, so the raw text decides.
    if (raw[0] == ' ' || raw[0] == '\t')
      Indented(line, where);
    else
      TopLevel(line, where);
  }
}

ArtItem& ManifestReader::CurrentItem(const std::string& where) {
  // A palette or folder line closes the block, and so does a new file; a variant straight after
  // one is refused even though earlier items exist.
  if (manifest_.items.empty() || !block_) throw ArtError(where + ": a variant must follow an item");
  return manifest_.items.back();
}

void ManifestReader::TopLevel(const std::string& line, const std::string& where) {
  const std::vector<std::string> words = SplitWords(line);
  const std::string& keyword = words[0];
  if (keyword == "palette") {
    if (words.size() < 3) throw ArtError(where + ": a palette needs a name and at least one colour");
    std::vector<Rgba8> shades;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto colour = ParseHexColour(words[i]);
      if (!colour) throw ArtError(where + ": bad colour \"" + words[i] + "\"");
      shades.push_back(*colour);
    }
    // A later palette with the same name replaces the earlier one.
    manifest_.palettes[words[1]] = Ramp(std::move(shades));
    block_ = nullptr;
  } else if (keyword == "folder") {
    folder_ = RestAfterFirstWord(line);
    block_ = nullptr;
  } else if (keyword == "template") {
    if (words.size() != 2) throw ArtError(where + ": a template needs one name");
    // Map entries stay where they are when others are added, so this pointer remains good. A
    // template defined again starts empty instead of growing.
    block_ = &manifest_.templates[words[1]];
    block_->clear();
    inItemBase_ = false;
  } else if (keyword == "item") {
    if (folder_.empty()) throw ArtError(where + ": an item needs a folder line before it");
    ArtItem item;
    item.folder = folder_;
    item.name = RestAfterFirstWord(line);
    item.where = where;
    if (item.name.empty()) throw ArtError(where + ": an item needs a name");
    manifest_.items.push_back(std::move(item));
    // Adding an item can move the others in memory, so block_ is set again right after each
    // push_back.
    block_ = &manifest_.items.back().ops;
    inItemBase_ = true;
  } else if (keyword == "alt") {
    StartVariant(VariantKind::Alt, words, where);
  } else if (keyword == "switch") {
    StartVariant(VariantKind::Switch, words, where);
  } else if (keyword == "frames") {
    StartVariant(VariantKind::Frame, words, where);
  } else {
    throw ArtError(where + ": unknown keyword \"" + keyword + "\"");
  }
}

void ManifestReader::StartVariant(VariantKind kind, const std::vector<std::string>& words, const std::string& where) {
  ArtItem& item = CurrentItem(where);
  bool fresh = false;
  std::vector<int> numbers;
  for (std::size_t i = 1; i < words.size(); ++i) {
    // "fresh" may stand anywhere among the numbers: "frames 0 1 2 fresh" gives one fresh variant
    // with the numbers 0, 1 and 2.
    if (words[i] == "fresh")
      fresh = true;
    else
      numbers.push_back(ParseInt(words[i], where));
  }
  if (kind == VariantKind::Alt) {
    if (!numbers.empty()) throw ArtError(where + ": alt takes no number");
    // One number, 0, makes DrawItem's loop over the numbers run once for an alternative.
    numbers.push_back(0);
  }
  if (numbers.empty()) throw ArtError(where + ": " + words[0] + " needs a number");
  for (int number : numbers) {
    // One bad number refuses the whole line, before anything is added to the item.
    if (kind == VariantKind::Switch && (number < 1 || number > 5))
      throw ArtError(where + ": switch variants are numbered 1 to 5");
    if (kind == VariantKind::Frame && number < 0) throw ArtError(where + ": frames are numbered from 0");
  }
  item.variants.push_back({kind, std::move(numbers), fresh, {}, where});
  block_ = &item.variants.back().ops;
  // From here on, size, ppu and pivot are no longer settings of the item; Indented stores such
  // lines as steps.
  inItemBase_ = false;
}

void ManifestReader::Indented(const std::string& line, const std::string& where) {
  if (!block_) throw ArtError(where + ": a drawing step outside an item, variant or template");
  const std::vector<std::string> words = SplitWords(line);
  if (inItemBase_ && (words[0] == "size" || words[0] == "ppu" || words[0] == "pivot")) {
    ArtItem& item = manifest_.items.back();
    if (words[0] == "size" && words.size() == 3) {
      item.width = ParseInt(words[1], where);
      item.height = ParseInt(words[2], where);
      if (item.width < 1 || item.height < 1 || item.width > 1024 || item.height > 1024)
        throw ArtError(where + ": sizes run from 1 to 1024");
    } else if (words[0] == "ppu" && words.size() == 2) {
      item.pixelsPerUnit = ParseDouble(words[1], where);
    } else if (words[0] == "pivot" && words.size() == 3) {
      item.pivot = std::make_pair(ParseDouble(words[1], where), ParseDouble(words[2], where));
    } else {
      // Reached when the number of words is wrong, as in "size 32".
      throw ArtError(where + ": use \"size W H\", \"ppu N\" or \"pivot X Y\"");
    }
    return;
  }
  // The step is stored without a look at its words, in file order, which is the order it is drawn
  // in.
  block_->push_back({line, where});
}

}  // namespace assetgen
