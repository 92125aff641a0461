/*
 * Reads a legacy XML world into block entries and moves their positions into the converted form.
 * ReadDocument parses the text with pugixml, counts the entries, then lets one EntryReader turn
 * each element into a BlockEntry; a value that cannot be read throws NotALegacyWorld, which
 * ReadDocument catches and stores as the error text. DecodeLegacyXml gives out a world only if
 * that text is empty, while ReadLegacyXml also hands over the partial world. ConvertLegacyWorld is
 * a separate step on entries already read.
 */
#include "storage/legacy_xml.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

#include "storage/utf8_text.h"

namespace storage {
namespace {

// Internal to the reading of one document: it carries the failure from a nested value up to
// ReadDocument, past the entry being filled, so a half-read entry is never added.
class NotALegacyWorld : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::string_view kXmlWhitespace = " \t\r\n";

// The result is a view into the argument, so callers keep the text in a named local for as long as
// they use the trimmed part.
std::string_view Trimmed(std::string_view text) {
  auto first = text.find_first_not_of(kXmlWhitespace);
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(kXmlWhitespace);
  return text.substr(first, last - first + 1);
}

// xsi:nil="true" marks a null value, whatever prefix the namespace got.
bool IsNil(const pugi::xml_node& element) {
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    std::string_view name = attribute.name();
    // The size test asks for a prefix of at least one character before the colon, so xsi:nil
    // counts and a bare :nil does not.
    bool nilName = name == "nil" || (name.size() > 4 && name.substr(name.size() - 4) == ":nil");
    if (nilName && (Trimmed(attribute.value()) == "true" || Trimmed(attribute.value()) == "1")) return true;
  }
  return false;
}

// All text and CDATA directly inside the element.
std::string ElementText(const pugi::xml_node& element) {
  // CDATA sections split the content into several nodes, so the pieces are joined in document
  // order: a, then CDATA b, then c reads as abc.
  std::string text;
  for (const pugi::xml_node& child : element.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

class EntryReader {
 public:
  // The element is held by reference and must outlive the reader; the number is used only to name
  // the entry in error messages and counts from 1.
  EntryReader(const pugi::xml_node& element, std::size_t number) : element_(element), number_(number) {}

  BlockEntry Read() {
    BlockEntry entry;
    // A child that is missing leaves the field's default, and when one is repeated the last one
    // counts.
    for (const pugi::xml_node& child : element_.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.name();
      if (name == "name") entry.name = Text(child);
      else if (name == "sprite") entry.sprite = Text(child);
      else if (name == "type") entry.type = Type(child);
      else if (name == "zIndex") entry.zIndex = Int32(child);
      else if (name == "x") entry.x = Float(child);
      else if (name == "y") entry.y = Float(child);
      else if (name == "z") entry.z = Float(child);
      else if (name == "pos") entry.pos = Position(child);
      else if (name == "bg") entry.bg = Int32(child);
    }
    return entry;
  }

 private:
  [[noreturn]] void Fail(const pugi::xml_node& element, const std::string& why) const {
    throw NotALegacyWorld("entry " + std::to_string(number_) + ": " + element.name() + " " + why);
  }

  static std::string Text(const pugi::xml_node& element) { return IsNil(element) ? std::string() : ValidUtf8(ElementText(element)); }

  ItemType Type(const pugi::xml_node& element) const {
    std::string text = ElementText(element);
    auto type = ItemTypeFromName(Trimmed(text));
    if (!type) Fail(element, "\"" + ValidUtf8(text) + "\" is not a category");
    return *type;
  }

  std::int32_t Int32(const pugi::xml_node& element) const {
    std::string text = ElementText(element);
    std::string_view digits = WithoutPlus(Trimmed(text));
    std::int32_t value = 0;
    bool plain = !digits.empty() && digits.find_first_not_of("-0123456789") == std::string_view::npos;
    // from_chars stops at the first character it cannot use, so the end must also be checked: 12-3
    // would otherwise read as 12. A value beyond 32 bits comes back as an error status.
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!plain || status != std::errc() || end != digits.data() + digits.size())
      Fail(element, "\"" + ValidUtf8(text) + "\" is not a 32-bit whole number");
    return value;
  }

  float Float(const pugi::xml_node& element) const {
    std::string text = ElementText(element);
    std::string_view number = Trimmed(text);
    // These three spellings are matched exactly, case included. Others that from_chars would take,
    // such as inf or nan, fail the character check below.
    if (number == "INF") return std::numeric_limits<float>::infinity();
    if (number == "-INF") return -std::numeric_limits<float>::infinity();
    if (number == "NaN") return std::numeric_limits<float>::quiet_NaN();
    number = WithoutPlus(number);
    bool plain = !number.empty() && number.find_first_not_of("-+.0123456789eE") == std::string_view::npos;
    const char* last = number.data() + number.size();
    float value = 0;
    auto [end, status] = std::from_chars(number.data(), last, value, std::chars_format::general);
    if (!plain || end != last) Fail(element, "\"" + ValidUtf8(text) + "\" is not a number");
    // Reached only when the whole text has the form of a number, so the range is the one thing
    // left to settle.
    if (status == std::errc::result_out_of_range) value = Underflowed(number, element, text);
    return value;
  }

  // A number too small for a float reads as the nearest float, zero or not;
  // one too large is refused.
  float Underflowed(std::string_view number, const pugi::xml_node& element, const std::string& text) const {
    double wide = 0;
    auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), wide, std::chars_format::general);
    // The double tells the two directions apart: 1e-50 is below 1 and becomes the float 0, while
    // 1e39 is not and is refused.
    if (status != std::errc() || std::fabs(wide) >= 1) Fail(element, "\"" + ValidUtf8(text) + "\" is out of range");
    return static_cast<float>(wide);
  }

  static std::string_view WithoutPlus(std::string_view number) {
    // from_chars accepts no leading plus, so +5 is passed on as 5. A lone plus or +-5 keeps its
    // sign and is then refused as a number.
    if (number.size() > 1 && number[0] == '+' && number[1] != '-' && number[1] != '+') number.remove_prefix(1);
    return number;
  }

  std::optional<PosVector3> Position(const pugi::xml_node& element) const {
    // Null and empty differ: a nil position stays absent and later stops the conversion, while an
    // element without coordinates is the point 0, 0, 0.
    if (IsNil(element)) return std::nullopt;
    PosVector3 pos;
    for (const pugi::xml_node& child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.name();
      if (name == "x") pos.x = Float(child);
      else if (name == "y") pos.y = Float(child);
      else if (name == "z") pos.z = Float(child);
    }
    return pos;
  }

  const pugi::xml_node& element_;
  std::size_t number_;
};

// Reads as far as it can: a document that breaks off keeps the entries
// parsed before the break, and an entry that cannot be read ends the reading.
LegacyXmlRead ReadDocument(std::string_view document) {
  LegacyXmlRead read;
  pugi::xml_document xml;
  pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
  // A parse error does not end the reading, because pugixml keeps the tree built up to the break.
  if (!parsed)
    read.error = "not a legacy world: " + std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
  pugi::xml_node root = xml.document_element();
  if (!root) return read;
  if (std::string_view(root.name()) != "BlockList") {
    read.error = "not a legacy world: the root element is \"" + ValidUtf8(root.name()) + "\", not \"BlockList\"";
    return read;
  }
  for (const pugi::xml_node& list : root.children("list"))
    for ([[maybe_unused]] const pugi::xml_node& element : list.children("BlockEntry")) ++read.entries;
  // The last entry of a document that breaks off may be cut short, so it is left out.
  const std::size_t usable = parsed ? read.entries : (read.entries == 0 ? 0 : read.entries - 1);
  std::size_t number = 0;
  try {
    for (const pugi::xml_node& list : root.children("list"))
      for (const pugi::xml_node& element : list.children("BlockEntry")) {
        // With three entries in a document that breaks off, usable is 2, so reading stops here
        // before the third; the parse error set above stays in the result.
        if (number == usable) return read;
        read.world.list.Add(EntryReader(element, ++number).Read());
      }
  } catch (const NotALegacyWorld& error) {
    // This replaces an earlier parse error, as the unreadable entry comes first in the document.
    read.error = std::string("not a legacy world: ") + error.what();
  }
  return read;
}

}  // namespace

Result<BlockList> DecodeLegacyXml(std::string_view document) {
  LegacyXmlRead read = ReadDocument(document);
  if (!read.error.empty()) return Result<BlockList>::Failure(read.error);
  return Result<BlockList>::Success(std::move(read.world));
}

LegacyXmlRead ReadLegacyXml(std::string_view document) { return ReadDocument(document); }

LegacyConversion ConvertLegacyWorld(const BlockList& legacy) {
  LegacyConversion conversion;
  for (std::size_t i = 0; i < legacy.list.size(); ++i) {
    const BlockEntry& entry = legacy.list[i];
    if (!entry.pos) {
      conversion.error = "entry " + std::to_string(i + 1) + " has no position";
      break;
    }
    // The values follow the field order of BlockEntry, so a field added or moved there must be
    // matched here.
    conversion.world.list.Add({entry.name, entry.sprite, entry.type, entry.zIndex, entry.pos->x, entry.pos->y,
                               entry.pos->z, std::nullopt, entry.bg});
  }
  return conversion;
}

}  // namespace storage
