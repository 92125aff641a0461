/*
 * Works out the rectangle a window opens with, and keeps one such rectangle in a preferences file
 * between runs. Placing uses nothing but its arguments: the display is picked by overlap, then the
 * window is either centred or cut and shifted to fit. Reading and writing the file share the same
 * four keys, so a renamed key would lose the places already kept.
 */
#include "platform/runs/window_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/services/paths.h"
#include "platform/services/player_prefs.h"

namespace platform {
namespace {

constexpr const char* kX = "x";
constexpr const char* kY = "y";
constexpr const char* kWidth = "width";
constexpr const char* kHeight = "height";

// The area the two rectangles share, in pixels. Both sides are tested because a window off past a
// corner gives two negative ones, whose product would be positive.
long long Overlap(const WindowPlacement& window, const DisplayArea& area) {
  const long long w = std::min(window.x + window.width, area.x + area.width) - std::max(window.x, area.x);
  const long long h = std::min(window.y + window.height, area.y + area.height) - std::max(window.y, area.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// The display that shows the most of the window; nullptr when none shows
// any of it.
const DisplayArea* DisplayShowingMost(const WindowPlacement& window, std::span<const DisplayArea> displays) {
  const DisplayArea* best = nullptr;
  long long most = 0;
  for (const DisplayArea& area : displays)
    if (const long long shown = Overlap(window, area); shown > most) {
      most = shown;
      best = &area;
    }
  return best;
}

int Largest(int length, double share) { return std::max(1, static_cast<int>(std::floor(length * share))); }

PlacedWindow Centred(int width, int height, const DisplayArea& area) {
  // The size is cut before the position is worked out from it: 1200 x 1000 wanted on a 1920 x 1080
  // area at 0, 0 becomes 1200 x 972, at 360, 54.
  width = std::min(width, Largest(area.width, kLargestShare));
  height = std::min(height, Largest(area.height, kLargestShare));
  return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

}  // namespace

PlacedWindow PlaceWindow(const std::optional<WindowPlacement>& kept, std::span<const DisplayArea> displays,
                         int wantedWidth, int wantedHeight) {
  if (displays.empty()) return {std::nullopt, std::nullopt, wantedWidth, wantedHeight};
  if (!kept || kept->width <= 0 || kept->height <= 0) return Centred(wantedWidth, wantedHeight, displays.front());
  const DisplayArea* area = DisplayShowingMost(*kept, displays);
  if (!area) return Centred(kept->width, kept->height, displays.front());
  // As the user left it, but wholly inside that display's usable area.
  const int width = std::min(kept->width, area->width), height = std::min(kept->height, area->height);
  // The size was cut first, so the upper bound cannot fall below the lower one, which std::clamp
  // requires. A kept x of 1800 with width 800, on a 1920 wide area at 0, becomes 1120.
  const int x = std::clamp(kept->x, area->x, area->x + area->width - width);
  const int y = std::clamp(kept->y, area->y, area->y + area->height - height);
  return {x, y, width, height};
}

std::optional<WindowPlacement> ReadKeptPlacement(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  PreferencesFile kept(file);
  const auto x = kept.GetInt(kX), y = kept.GetInt(kY), width = kept.GetInt(kWidth), height = kept.GetInt(kHeight);
  // One missing value voids the whole place, as does a size of zero or less.
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return WindowPlacement{*x, *y, *width, *height};
}

bool KeepPlacement(const std::filesystem::path& file, const WindowPlacement& placement, std::string* error) {
  PreferencesFile kept(file);
  kept.SetInt(kX, placement.x);
  kept.SetInt(kY, placement.y);
  kept.SetInt(kWidth, placement.width);
  kept.SetInt(kHeight, placement.height);
  return kept.Save(error);
}

std::filesystem::path KeptPlacementFile() { return Paths::ConfigFolder() / "window.json"; }

}  // namespace platform
