#pragma once
// The backend of the real window, on SDL2: one resizable, high-DPI aware
// window "Quorvel Tools"; its events become engine input; each frame is
// copied straight into the window's own picture, its rows turned top first
// and its channels put in the window's order on the way. The clock is real time, capped so a
// stall does not jump the app forward, and frames are paced by measured
// time: renderers may claim to wait for the display and not do it (SDL's
// software renderer does). Closing the window asks the engine to quit; a
// termination signal (SIGTERM, SIGINT) ends the run (Engine::RequestTermination).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/backend.h"
#include "platform/input/key_code.h"
#include "platform/base/math.h"
#include "platform/runs/window_placement.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// Rows of a frame, from `first` up to `end`, counted from the bottom.
struct FrameRows {
  int first, end;
};

struct WindowOptions {
  int width = 1280;
  int height = 800;
  // Opens the window as PlaceWindow says (at most 90% of the display, or
  // where `kept` was) instead of exactly width x height, centred.
  bool fitDisplay = false;
  std::optional<WindowPlacement> kept = std::nullopt;
};

class SdlBackend final : public Backend {
 public:
  static constexpr const char* kWindowTitle = "Quorvel Tools";
  static constexpr double kLongestFrame = 0.1;
  static constexpr const char* kNoDisplay = "no display: set DISPLAY or use --headless";
  static constexpr double kFrameBudget = 1.0 / 60.0;

  // Opens the window; nullptr and a reason in `error` when there is no display.
  static std::unique_ptr<SdlBackend> Open(const WindowOptions& options, std::string* error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PumpEvents(Engine& engine) override;
  double NextFrameTime() override;
  bool showsFrames() const override { return true; }
  void Present(const Bitmap& frame) override;
  void PresentRows(const Bitmap& frame, int firstRow, int endRow) override;
  double WaitForEvents(double seconds) override;
  void Wake() override;
  void SetFullScreen(bool on) override;
  void SetTitle(const std::string& title) override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;

  // Where the window is and how large, out of full screen: while it is full
  // screen, where it was before.
  WindowPlacement windowedPlacement() const;

  // The drawable size in pixels (larger than the window's size in points on
  // high-DPI screens).
  void GetPixelSize(int& width, int& height) const;

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& event, Engine& engine);
  void HandleFinger(const SDL_Event& event, Engine& engine);
  Vector2 WindowPointToScreen(float x, float y, const Engine& engine) const;
  void UpdateScreenSize(Engine& engine);
  void ShowAgain();
  void CopyAndShow(const Bitmap& frame, std::optional<FrameRows> rows);

  SDL_Window* window_ = nullptr;
  std::uint64_t lastFrame_ = 0;
  double slept_ = 0;  // in WaitForEvents since the last frame
  std::uint32_t wakeEvent_ = 0;
  WindowPlacement windowed_;  // taken when it goes full screen
};

// Copies `frame` into the rows of a picture of `width` x `height` in the
// SDL pixel format `format`, top row first, `pitch` bytes apart, as far as
// both reach; false when SDL cannot write that format. With `rows`, only
// those rows of the frame.
bool CopyFrameRows(const Bitmap& frame, void* pixels, int pitch, std::uint32_t format, int width, int height,
                   std::optional<FrameRows> rows = std::nullopt);

// SDL's key code to ours; KeyCode::None for keys we do not name.
KeyCode KeyCodeFromSdlKey(std::int32_t sdlKey);
// SDL's mouse button (1 left, 2 middle, 3 right, 4/5 extra) to ours (0
// primary, 1 secondary, 2 middle, 3/4 extra); nullopt for others.
std::optional<int> MouseButtonFromSdl(std::uint8_t sdlButton);

}  // namespace platform
