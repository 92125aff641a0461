#pragma once
// Where the app's window opens: at most kLargestShare of the usable area of
// the display it opens on (the screen less the desktop's panels), so its
// title bar and its bottom row are on the screen, centred there; or where
// and as large as the user left it in the run before, as long as that is
// still on a display: moved wholly onto the display that shows the most of
// it (a display since unplugged moves it to the first one).
// Positions are the window's top left corner in desktop pixels, y down.
//
// The run before's place is kept in Paths::ConfigFolder()/window.json.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

inline constexpr double kLargestShare = 0.9;

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// A display's usable area, in the same pixels.
using DisplayArea = WindowPlacement;

// The window to open, wanting wantedWidth x wantedHeight, on `displays`
// (the first is the main one). Without a display the wanted size, with no
// position (nullopt: let the desktop place it).
struct PlacedWindow {
  std::optional<int> x, y;
  int width = 0, height = 0;
};
PlacedWindow PlaceWindow(const std::optional<WindowPlacement>& kept, std::span<const DisplayArea> displays,
                         int wantedWidth, int wantedHeight);

// The place the run before kept in `file`; nothing when there is none or it
// does not read as one.
std::optional<WindowPlacement> ReadKeptPlacement(const std::filesystem::path& file);
// Keeps `placement` in `file` for the next run; false, with the reason in
// `error`, when it cannot.
bool KeepPlacement(const std::filesystem::path& file, const WindowPlacement& placement, std::string* error = nullptr);

// Paths::ConfigFolder()/window.json.
std::filesystem::path KeptPlacementFile();

}  // namespace platform
