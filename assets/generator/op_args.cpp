/*
 * Sorts the words of a step into a name, positional arguments and options, then converts them when
 * a getter asks. A malformed number, point or list is therefore reported only by the step that
 * reads it, as an ArtError. The option getters note in used_ each key they find, and CheckAllUsed
 * compares that record with options_, so it has to run after the step has done its reading.
 */
#include "op_args.h"

#include <charconv>
#include <sstream>

#include "art_error.h"

namespace assetgen {

namespace {

// The end pointer must reach the end of the text, so "1.5x" throws instead of giving 1.5. An empty
// word or a leading blank throws too, since from_chars skips nothing.
double ParseNumber(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw ArtError("\"" + std::string(text) + "\" is not a number");
  return value;
}

// A fraction is refused, not cut: for "2.5" parsing stops at the point, short of the end. Values
// beyond the range of int throw as well.
int ParseWhole(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    throw ArtError("\"" + std::string(text) + "\" is not a whole number");
  return value;
}

// The parts are views into text, so the string must outlive them. Empty parts are kept: "1,,2"
// gives three and "" gives one, which the number parsers then reject.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

OpArgs::OpArgs(const std::vector<std::string>& words) {
  if (words.empty()) throw ArtError("an empty step");
  name_ = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) {
    // Only the first = splits the word, so a value may contain more of them. A repeated key keeps
    // its last value.
    const auto equals = words[i].find('=');
    if (equals == std::string::npos)
      positional_.push_back(words[i]);
    else
      options_[words[i].substr(0, equals)] = words[i].substr(equals + 1);
  }
}

const std::string& OpArgs::Text(std::size_t i) const {
  if (i >= positional_.size())
    throw ArtError("\"" + name_ + "\" needs at least " + std::to_string(i + 1) + " arguments");
  return positional_[i];
}

double OpArgs::Number(std::size_t i) const { return ParseNumber(Text(i)); }
int OpArgs::Int(std::size_t i) const { return ParseWhole(Text(i)); }

Point OpArgs::PointAt(std::size_t i) const {
  const auto parts = SplitCommas(Text(i));
  if (parts.size() != 2) throw ArtError("\"" + Text(i) + "\" is not a point x,y");
  return {ParseNumber(parts[0]), ParseNumber(parts[1])};
}

std::vector<Point> OpArgs::PointsFrom(std::size_t i) const {
  std::vector<Point> points;
  for (; i < positional_.size(); ++i) points.push_back(PointAt(i));
  return points;
}

void OpArgs::RequireCount(std::size_t least, std::size_t most) const {
  if (positional_.size() < least || positional_.size() > most)
    throw ArtError("\"" + name_ + "\" takes " + std::to_string(least) +
                   (least == most ? "" : " to " + std::to_string(most)) + " arguments, not " +
                   std::to_string(positional_.size()));
}

bool OpArgs::Has(std::string_view key) const { return options_.find(key) != options_.end(); }

std::string OpArgs::TextOr(std::string_view key, std::string_view fallback) const {
  const auto found = options_.find(key);
  if (found == options_.end()) return std::string(fallback);
  used_.insert(found->first);
  return found->second;
}

// Has guards the parse, so the empty fallback never reaches ParseNumber; reading through TextOr is
// what marks the key as used, as Has alone does not.
double OpArgs::NumberOr(std::string_view key, double fallback) const {
  return Has(key) ? ParseNumber(TextOr(key, "")) : fallback;
}

int OpArgs::IntOr(std::string_view key, int fallback) const { return Has(key) ? ParseWhole(TextOr(key, "")) : fallback; }

std::vector<int> OpArgs::IntListOr(std::string_view key, std::vector<int> fallback) const {
  if (!Has(key)) return fallback;
  // Kept in a named string because the views from SplitCommas point into it throughout the loop.
  const std::string text = TextOr(key, "");
  std::vector<int> values;
  for (std::string_view part : SplitCommas(text)) values.push_back(ParseWhole(part));
  return values;
}

void OpArgs::CheckAllUsed() const {
  for (const auto& [key, value] : options_)
    if (!used_.count(key)) throw ArtError("\"" + name_ + "\" has no option \"" + key + "\"");
}

}  // namespace assetgen
