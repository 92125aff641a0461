/*
 * Mixes colours, picks shades of a ramp by index or brightness, and turns paint descriptions into
 * ramps. ParsePaint cuts off an "@alpha" ending, has ParseBasePaint resolve the rest against the
 * palettes and then sets the alpha on the shades. On failure the paint parsers return nullopt and
 * write a message through error, which must therefore point to a string. Picking from an empty
 * ramp gives a default colour.
 */
#include "ramp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace assetgen {

Rgba8 Mix(Rgba8 a, Rgba8 b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The channels are widened to int so the difference may be negative: from 200 to 100 at t = 0.25
  // gives 175.
  auto channel = [t](int from, int to) { return std::uint8_t(std::lround(from + (to - from) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The target carries the colour's own alpha, so only the hue and brightness move, not the opacity.
Rgba8 Lighten(Rgba8 c, double amount) { return Mix(c, {255, 248, 225, c.a}, amount); }
Rgba8 Darken(Rgba8 c, double amount) { return Mix(c, {24, 14, 40, c.a}, amount); }

double DitherThreshold(int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The mask repeats the matrix every four pixels. The added 0.5 puts thresholds between 1/32 and
  // 31/32, so none is exactly 0 or 1.
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

Ramp Ramp::Around(Rgba8 colour) {
  return Ramp({Darken(colour, 0.5), Darken(colour, 0.25), colour, Lighten(colour, 0.22), Lighten(colour, 0.45)});
}

Rgba8 Ramp::Shade(int index) const {
  if (shades_.empty()) return {};
  // With five shades, -1 becomes 4; -7 becomes -2 and is then clamped to 0.
  if (index < 0) index += size();
  return shades_[std::size_t(std::clamp(index, 0, size() - 1))];
}

Rgba8 Ramp::At(double t) const {
  if (shades_.empty()) return {};
  return Shade(int(std::lround(std::clamp(t, 0.0, 1.0) * (size() - 1))));
}

Rgba8 Ramp::Dithered(double t, int x, int y) const {
  if (shades_.empty()) return {};
  const double position = std::clamp(t, 0.0, 1.0) * (size() - 1);
  const int below = int(std::floor(position));
  // A position of 2.4 gives shade 3 where the threshold is under 0.4, which is 6 pixels of each
  // 16, and shade 2 elsewhere. At t = 1 the fraction is 0, so the index does not step past the
  // last shade.
  return Shade(position - below > DitherThreshold(x, y) ? below + 1 : below);
}

Ramp Ramp::WithAlpha(std::uint8_t alpha) const {
  std::vector<Rgba8> shades = shades_;
  for (Rgba8& c : shades) c.a = alpha;
  return Ramp(std::move(shades));
}

std::optional<Rgba8> ParseHexColour(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts opaque and is overwritten only by the nine-character form, which has a fourth
  // pair of digits.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const char* begin = text.data() + 1 + i * 2;
    const auto result = std::from_chars(begin, begin + 2, channels[i], 16);
    if (result.ec != std::errc() || result.ptr != begin + 2) return std::nullopt;
  }
  return Rgba8{channels[0], channels[1], channels[2], channels[3]};
}

namespace {

std::optional<Ramp> ParseBasePaint(std::string_view text, const Palettes& palettes, std::string* error) {
  if (text == "clear") return Ramp({Rgba8{0, 0, 0, 0}});
  if (!text.empty() && text[0] == '#') {
    if (const auto colour = ParseHexColour(text)) return Ramp::Around(*colour);
    *error = "bad colour \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  // Splits at the last dot, so a palette whose name contains a dot can be reached only with a
  // shade number after it.
  const auto dot = text.rfind('.');
  const std::string_view name = dot == std::string_view::npos ? text : text.substr(0, dot);
  const auto palette = palettes.find(name);
  if (palette == palettes.end()) {
    *error = "unknown palette \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  if (dot == std::string_view::npos) return palette->second;
  int index = 0;
  const std::string_view digits = text.substr(dot + 1);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    *error = "bad shade \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  // A single shade is widened to a ramp of five, so the shading styles still have lights and darks
  // to use.
  return Ramp::Around(palette->second.Shade(index));
}

}  // namespace

std::optional<Ramp> ParsePaint(std::string_view text, const Palettes& palettes, std::string* error) {
  const auto at = text.find('@');
  auto ramp = ParseBasePaint(text.substr(0, at), palettes, error);
  if (!ramp || at == std::string_view::npos) return ramp;
  int alpha = 0;
  const std::string_view digits = text.substr(at + 1);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), alpha);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || alpha < 0 || alpha > 255) {
    *error = "bad alpha in \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  // Replaces the alpha and does not scale it: "#ff000080@255" is fully opaque.
  return ramp->WithAlpha(std::uint8_t(alpha));
}

}  // namespace assetgen
