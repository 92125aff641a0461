/*
 * Writes a selection as lines of tab-separated fields and reads it back. The text holds a header
 * line, a size line, then item and custom lines, with pictures in Base64 and names escaped.
 * Reading is strict: SelectionFromText splits the text into lines and fields, hands them to
 * SizeFrom, ItemFrom and CustomFrom, and gives up on the whole text at the first line one of them
 * refuses, so a caller gets a complete selection or nothing.
 */
#include "placement/selection_text.h"

#include <charconv>
#include <vector>

#include "placement/custom_sprite.h"
#include "placement/grid.h"
#include "storage/base64.h"

namespace placement {

using storage::CustomData;

namespace {

constexpr int kGridWidth = kMaxCellX - kMinCellX + 1;
constexpr int kGridHeight = kMaxCellY - kMinCellY + 1;
// Fills the last field of a block without an alternative picture, so that a custom line has five
// fields either way.
constexpr std::string_view kNoAlternative = "-";

// Keeps tabs and line breaks inside a name from being read as separators. The backslash is doubled
// so that a name really containing a backslash and a "t" does not come back as a tab.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// Empty parts are kept and there is at least one part even for empty text, so callers may read the
// first without a check. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// The whole field must be a number that fits an int: "12x", " 12", "+12" and an empty field are
// refused.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A known name is tried first; otherwise a plain number is taken as the category without checking
// that it is a known one.
std::optional<storage::ItemType> Category(std::string_view text) {
  if (auto named = storage::ItemTypeFromName(text)) return named;
  if (auto number = Number(text)) return static_cast<storage::ItemType>(*number);
  return std::nullopt;
}

std::optional<SelectedItem> ItemFrom(const std::vector<std::string_view>& f, const Selection& selection) {
  if (f.size() != 7) return std::nullopt;
  auto dx = Number(f[1]), dy = Number(f[2]), z = Number(f[4]);
  auto type = Category(f[3]);
  auto name = Unescaped(f[5]), sprite = Unescaped(f[6]);
  if (!dx || !dy || !z || !type || !name || !sprite) return std::nullopt;
  // Offsets run from 0 to one less than the size, so the size line must have been read before
  // this.
  if (*dx < 0 || *dx >= selection.width || *dy < 0 || *dy >= selection.height) return std::nullopt;
  return SelectedItem{std::move(*name), std::move(*sprite), *type, *z, *dx, *dy};
}

std::optional<CustomData> CustomFrom(const std::vector<std::string_view>& f) {
  if (f.size() != 5) return std::nullopt;
  auto name = Unescaped(f[1]);
  auto type = Number(f[2]);
  auto normal = storage::DecodeBase64(f[3]);
  if (!name || !IsCustomName(*name) || !type || !normal) return std::nullopt;
  CustomData block{std::move(*name), *type, std::move(*normal), std::nullopt};
  if (f[4] != kNoAlternative) {
    block.alt = storage::DecodeBase64(f[4]);
    // A damaged alternative picture refuses the block instead of passing for a block that has
    // none.
    if (!block.alt) return std::nullopt;
  }
  return block;
}

bool SizeFrom(const std::vector<std::string_view>& f, Selection& selection) {
  if (f.size() != 3 || f[0] != "size") return false;
  auto width = Number(f[1]), height = Number(f[2]);
  // A selection larger than the grid is refused, which also bounds the offsets of its items.
  if (!width || !height || *width < 1 || *height < 1 || *width > kGridWidth || *height > kGridHeight) return false;
  selection.width = *width;
  selection.height = *height;
  return true;
}

// Lets text with Windows line endings read the same. A carriage return belonging to a name is
// written escaped, so it is not lost here.
std::string_view WithoutCarriageReturn(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

std::string SelectionToText(const Selection& selection) {
  std::string text(kSelectionHeader);
  text += "\nsize\t" + std::to_string(selection.width) + "\t" + std::to_string(selection.height) + "\n";
  for (const SelectedItem& item : selection.items)
    text += "item\t" + std::to_string(item.dx) + "\t" + std::to_string(item.dy) + "\t" + storage::ItemTypeName(item.type) +
            "\t" + std::to_string(item.zIndex) + "\t" + Escaped(item.name) + "\t" + Escaped(item.sprite) + "\n";
  for (const CustomData& block : selection.custom)
    text += "custom\t" + Escaped(block.name) + "\t" + std::to_string(block.type) + "\t" +
            storage::EncodeBase64(block.normal) + "\t" +
            (block.alt ? storage::EncodeBase64(*block.alt) : std::string(kNoAlternative)) + "\n";
  return text;
}

std::optional<Selection> SelectionFromText(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // The newline after the last line leaves one empty part. Just that one is dropped; an empty line
  // elsewhere is refused as an unknown kind.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.size() < 2 || WithoutCarriageReturn(lines[0]) != kSelectionHeader) return std::nullopt;
  Selection selection;
  if (!SizeFrom(Split(WithoutCarriageReturn(lines[1]), '\t'), selection)) return std::nullopt;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> fields = Split(WithoutCarriageReturn(lines[i]), '\t');
    if (fields[0] == "item") {
      auto item = ItemFrom(fields, selection);
      if (!item) return std::nullopt;
      selection.items.push_back(std::move(*item));
    } else if (fields[0] == "custom") {
      auto block = CustomFrom(fields);
      if (!block) return std::nullopt;
      selection.custom.push_back(std::move(*block));
    } else {
      return std::nullopt;
    }
  }
  return selection;
}

}  // namespace placement
