/*
 * Joins the engine to a real SDL window: SDL events go into the engine's Input, finished frames go
 * out as pixels, and measured time paces the loop. Open starts SDL, makes the window and hands
 * over an object whose destructor undoes both. PumpEvents refreshes the screen size and then
 * passes each queued event to HandleEvent, which scales pointer positions by that size.
 * WaitForEvents and NextFrameTime share slept_, so that time spent waiting is not counted twice.
 * Present and PresentRows meet in CopyAndShow, which copies rows with CopyFrameRows and then has
 * SDL show them.
 */
#include "platform/runs/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/core/engine.h"
#include "platform/input/finger_events.h"
#include "platform/runs/end_signals.h"

namespace platform {
namespace {

// The table is built on the first call and kept for the rest of the run. Keys missing from it come
// out of KeyCodeFromSdlKey as KeyCode::None, which HandleEvent drops.
const std::unordered_map<SDL_Keycode, KeyCode>& KeyTable() {
  static const std::unordered_map<SDL_Keycode, KeyCode> table = [] {
    std::unordered_map<SDL_Keycode, KeyCode> t = {
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab}, {SDLK_CLEAR, KeyCode::Clear},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_PAUSE, KeyCode::Pause}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_EXCLAIM, KeyCode::Exclaim}, {SDLK_QUOTEDBL, KeyCode::DoubleQuote},
        {SDLK_HASH, KeyCode::Hash}, {SDLK_DOLLAR, KeyCode::Dollar}, {SDLK_PERCENT, KeyCode::Percent},
        {SDLK_AMPERSAND, KeyCode::Ampersand}, {SDLK_QUOTE, KeyCode::Quote}, {SDLK_LEFTPAREN, KeyCode::LeftParen},
        {SDLK_RIGHTPAREN, KeyCode::RightParen}, {SDLK_ASTERISK, KeyCode::Asterisk}, {SDLK_PLUS, KeyCode::Plus},
        {SDLK_COMMA, KeyCode::Comma}, {SDLK_MINUS, KeyCode::Minus}, {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash}, {SDLK_COLON, KeyCode::Colon}, {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_LESS, KeyCode::Less}, {SDLK_EQUALS, KeyCode::Equals}, {SDLK_GREATER, KeyCode::Greater},
        {SDLK_QUESTION, KeyCode::Question}, {SDLK_AT, KeyCode::At}, {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash}, {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_CARET, KeyCode::Caret}, {SDLK_UNDERSCORE, KeyCode::Underscore}, {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {'{', KeyCode::LeftCurlyBracket}, {'|', KeyCode::Pipe}, {'}', KeyCode::RightCurlyBracket},
        {'~', KeyCode::Tilde}, {SDLK_DELETE, KeyCode::Delete},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod}, {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply}, {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus}, {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home}, {SDLK_END, KeyCode::End}, {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock}, {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
        {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt}, {SDLK_LALT, KeyCode::LeftAlt}, {SDLK_RGUI, KeyCode::RightCommand},
        {SDLK_LGUI, KeyCode::LeftCommand}, {SDLK_MENU, KeyCode::Menu}, {SDLK_APPLICATION, KeyCode::Menu},
        {SDLK_PRINTSCREEN, KeyCode::Print},
    };
    // Maps a run of keys whose codes rise by one on both sides: with SDLK_a and KeyCode::A, i = 2
    // maps SDLK_c to the code two after A. A run must not cross a gap in either numbering.
    auto addRun = [&t](SDL_Keycode first, KeyCode firstCode, int count) {
      for (int i = 0; i < count; ++i)
        t[first + i] = static_cast<KeyCode>(static_cast<int>(firstCode) + i);
    };
    addRun(SDLK_a, KeyCode::A, 26);
    addRun(SDLK_0, KeyCode::Alpha0, 10);
    addRun(SDLK_F1, KeyCode::F1, 12);
    // SDL's code for F13 does not follow the one for F12, so F13 to F15 need a run of their own.
    addRun(SDLK_F13, KeyCode::F13, 3);
    // SDL numbers the keypad 1 to 9 and then 0, so 0 cannot start the run.
    t[SDLK_KP_0] = KeyCode::Keypad0;
    addRun(SDLK_KP_1, KeyCode::Keypad1, 9);
    return t;
  }();
  return table;
}

// Frames are drawn in memory by our own rasterizer, so the window only needs
// their pixels copied into its own picture. Without this SDL may put a GL
// renderer behind that picture, which alone costs some 200 ms of start-up
// on a machine without a GPU. The environment variable of the same hint
// still wins.
void PreferSoftwarePresent() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

// Without a display SDL falls back to a driver that shows nothing, and the
// app would run on unseen. Such a driver serves only a run that asked for
// it by name (SDL_VIDEODRIVER, as the tests do).
bool ShowsNothingUnasked(const char* driver) {
  // Setting the variable to any value counts as asking, since only its presence is tested. A null
  // driver name is not treated as a silent driver.
  if (!driver || std::getenv("SDL_VIDEODRIVER")) return false;
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Our pixels hold their bytes as R, G, B, A; the common window formats
// (XRGB8888 and ARGB8888 on a little-endian machine) as B, G, R, A. This
// loop takes half the time SDL_ConvertPixels does for the same rows.
void SwapRedAndBlue(const Rgba8* from, std::uint8_t* to, int count) {
  // `to` needs room for 4 * count bytes. A pixel with the bytes 10, 20, 30, 255 is written as 30,
  // 20, 10, 255.
  for (int i = 0; i < count; ++i) {
    to[4 * i] = from[i].b;
    to[4 * i + 1] = from[i].g;
    to[4 * i + 2] = from[i].r;
    to[4 * i + 3] = from[i].a;
  }
}

// The usable area of every display (less the desktop's panels), the main
// one first.
std::vector<DisplayArea> UsableDisplayAreas() {
  std::vector<DisplayArea> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    // A display that gives no bounds or an empty area is left out, so the list can be empty, and
    // its first entry is the main display only if that one was usable.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

bool IsFullScreen(SDL_Window* window) {
  // SDL's desktop full-screen flag contains the plain full-screen bit, so the test is for any
  // shared bit and holds for both modes.
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace

KeyCode KeyCodeFromSdlKey(std::int32_t sdlKey) {
  auto it = KeyTable().find(sdlKey);
  return it == KeyTable().end() ? KeyCode::None : it->second;
}

std::optional<int> MouseButtonFromSdl(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return std::nullopt;
  }
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string* error) {
  // Has to come before the window's picture is first asked for, as SDL has chosen how to back it
  // by then.
  PreferSoftwarePresent();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start the display: ") + SDL_GetError();
    return nullptr;
  }
  if (ShowsNothingUnasked(SDL_GetCurrentVideoDriver())) {
    // No SdlBackend exists yet whose destructor would balance the SDL_InitSubSystem above, so it
    // is done by hand here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = SdlBackend::kNoDisplay;
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique. From here on an early return
  // runs the destructor, which closes the window if there is one and quits the subsystems.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  // Without fitDisplay the position stays unset, and value_or below turns that into a centred
  // window of exactly the size asked for.
  PlacedWindow placed{std::nullopt, std::nullopt, options.width, options.height};
  if (options.fitDisplay) placed = PlaceWindow(options.kept, UsableDisplayAreas(), options.width, options.height);
  backend->window_ = SDL_CreateWindow(kWindowTitle, placed.x.value_or(SDL_WINDOWPOS_CENTERED),
                                      placed.y.value_or(SDL_WINDOWPOS_CENTERED), placed.width, placed.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  // Asks for the picture now, so that a window that cannot be drawn into fails in Open, with a
  // reason, and not at the first frame.
  if (!SDL_GetWindowSurface(backend->window_)) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL returns the largest 32-bit value when it has no event numbers left; Wake tests for it.
  backend->wakeEvent_ = SDL_RegisterEvents(1);
  NoteEndSignalsBeforeSdl();
  SDL_StartTextInput();
  return backend;
}

// The window goes before the video subsystem it belongs to. window_ is null when Open failed to
// create it.
SdlBackend::~SdlBackend() {
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The window's picture has the size frames are drawn at; asking for it
// makes it anew after a resize.
void SdlBackend::GetPixelSize(int& width, int& height) const {
  // The surface belongs to SDL and a resize makes it invalid, so it is fetched at each use and not
  // stored. Without one, the size in points stands in for the size in pixels.
  if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    width = surface->w;
    height = surface->h;
  } else {
    SDL_GetWindowSize(window_, &width, &height);
  }
}

void SdlBackend::UpdateScreenSize(Engine& engine) {
  GetPixelSize(engine.screen.width, engine.screen.height);
}

// SDL reports the mouse in points while the engine counts pixels. With a window of 1280 x 800
// points and a picture of 2560 x 1600 pixels both scales are 2, so point (10, 20) becomes pixel
// (20, 40). floor keeps fractional scales on whole pixels, and a window size of zero gives scale 1
// instead of a division by zero.
Vector2 SdlBackend::WindowPointToScreen(float x, float y, const Engine& engine) const {
  int pointsWide = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  float scaleX = pointsWide > 0 ? float(engine.screen.width) / float(pointsWide) : 1.f;
  float scaleY = pointsHigh > 0 ? float(engine.screen.height) / float(pointsHigh) : 1.f;
  return ScreenPointFromWindowPixel(std::floor(x * scaleX), std::floor(y * scaleY), engine.screen.height);
}

void SdlBackend::PumpEvents(Engine& engine) {
  // Comes before the events, because pointer and finger positions are scaled by engine.screen.
  UpdateScreenSize(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, engine);
}

double SdlBackend::WaitForEvents(double seconds) {
  // Written as a negation so that NaN returns at once too, like zero and negative times.
  if (!(seconds > 0)) return 0;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const double longest = double(std::numeric_limits<int>::max()) / 1000;
  // The null pointer leaves the event in the queue for PumpEvents. Rounding up turns 0.0004 s into
  // 1 ms; rounding down would give 0 and make a caller that waits in a loop spin. The cap keeps
  // very long waits within what SDL's int of milliseconds can hold.
  SDL_WaitEventTimeout(nullptr, int(std::ceil(std::min(seconds, longest) * 1000)));
  const double slept = double(SDL_GetPerformanceCounter() - start) / frequency;
  // Adds up, since there may be several waits between two frames; NextFrameTime subtracts the sum
  // and clears it.
  slept_ += slept;
  return slept;
}

// Pushes an event that HandleEvent ignores in its default case; its only effect is to end the
// sleep in WaitForEvents. SDL allows pushing from any thread.
void SdlBackend::Wake() {
  if (wakeEvent_ == std::uint32_t(-1)) return;
  SDL_Event wake{};
  wake.type = wakeEvent_;
  SDL_PushEvent(&wake);
}

void SdlBackend::HandleEvent(const SDL_Event& event, Engine& engine) {
  Input& input = engine.input;
  switch (event.type) {
    case SDL_QUIT:
      // SDL reports a termination signal and a closed window as the same SDL_QUIT, so
      // EndedFromOutside decides which of the two requests is made.
      if (EndedFromOutside())
        engine.RequestTermination();
      else
        engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      // Done within the pump, so that pointer events later in the same queue are scaled by the new
      // size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize(engine);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) ShowAgain();
      // A key or button let go while another window has the focus may send no release here, and
      // would otherwise stay held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The key is looked up by its meaning in the current keyboard layout, not by its place.
      // Auto-repeat arrives as further SDL_KEYDOWN events and is passed on, so SetKey can be told
      // again of a key already down.
      if (KeyCode key = KeyCodeFromSdlKey(event.key.keysym.sym); key != KeyCode::None)
        input.SetKey(key, event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      input.AddText(event.text.text);
      break;
    case SDL_DROPFILE:
      // SDL leaves the file name to the receiver, so it is freed here, once AddDroppedFile has
      // returned; freeing null does nothing.
      if (event.drop.file) input.AddDroppedFile(event.drop.file);
      SDL_free(event.drop.file);
      break;
    // The pointer SDL makes of a finger: the finger's own events work the
    // mouse already (ApplyFinger).
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.SetMousePosition(WindowPointToScreen(float(event.motion.x), float(event.motion.y), engine));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes in before the button, so the press counts where it happened even if no
      // motion event came first. A button we do not name still moves the pointer.
      input.SetMousePosition(WindowPointToScreen(float(event.button.x), float(event.button.y), engine));
      if (auto button = MouseButtonFromSdl(event.button.button))
        input.SetMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      // With flipped scrolling SDL hands over negated amounts; a y of -1 becomes 1 again here.
      float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.AddWheel({float(event.wheel.x) * direction, float(event.wheel.y) * direction});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event, engine);
      break;
    default:
      break;
  }
}

void SdlBackend::HandleFinger(const SDL_Event& event, Engine& engine) {
  // SDL gives finger positions as fractions of the window, so they are multiplied by the pixel
  // size directly, without the point scale the mouse needs: 0.25 of 1280 pixels is 320.
  const Vector2 position = ScreenPointFromWindowPixel(event.tfinger.x * float(engine.screen.width),
                                                      event.tfinger.y * float(engine.screen.height), engine.screen.height);
  const FingerAction action = event.type == SDL_FINGERDOWN ? FingerAction::Down
                              : event.type == SDL_FINGERUP ? FingerAction::Up
                                                           : FingerAction::Move;
  ApplyFinger(engine.input, static_cast<int>(event.tfinger.fingerId), position, action);
}

// Returns the seconds the app's clock should advance for this frame. The first call has nothing to
// measure from and returns one frame budget; lastFrame_ == 0 marks that case.
double SdlBackend::NextFrameTime() {
  const double frequency = double(SDL_GetPerformanceFrequency());
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrame_ == 0) {
    lastFrame_ = now;
    return kFrameBudget;
  }
  double elapsed = double(now - lastFrame_) / frequency;
  // The time slept in WaitForEvents counts towards the budget, so a frame after a long wait is not
  // delayed again. After 5 ms about 11.7 ms are left, cut to 11 for SDL_Delay. The clock is then
  // read anew, since a delay can run longer than asked.
  if (elapsed < kFrameBudget) {
    SDL_Delay(static_cast<Uint32>((kFrameBudget - elapsed) * 1000));
    now = SDL_GetPerformanceCounter();
    elapsed = double(now - lastFrame_) / frequency;
  }
  lastFrame_ = now;
  // The time slept was passed to the clock already (WaitForEvents).
  const double worked = std::max(0.0, elapsed - slept_);
  slept_ = 0;
  // With 0.5 s elapsed and 0.45 s of it slept, 0.05 s is returned; 2 s of work without sleep is
  // cut to kLongestFrame, 0.1 s.
  return std::min(worked, kLongestFrame);
}

bool CopyFrameRows(const Bitmap& frame, void* pixels, int pitch, std::uint32_t format, int width, int height,
                   std::optional<FrameRows> only) {
  const int columns = std::min(width, frame.width()), rows = std::min(height, frame.height());
  // Nothing to copy counts as success; false is kept for a format SDL cannot write.
  if (columns <= 0 || rows <= 0) return true;
  // Window row y shows frame row height - 1 - y.
  const int top = only ? std::max(0, frame.height() - only->end) : 0;
  // In a frame 800 rows high, rows 100 up to 150 give top 650 and bottom 700: window row 650 shows
  // frame row 149 and row 699 shows row 100. If the window has only 600 rows, bottom is 600, below
  // top, and the loop copies nothing.
  const int bottom = only ? std::min(rows, frame.height() - std::max(only->first, 0)) : rows;
  // Frame rows lie width() pixels apart without gaps, while window rows lie `pitch` bytes apart,
  // which may be more than their pixels fill. The products are formed in size_t so that large
  // pictures do not overflow int.
  auto source = [&](int y) { return frame.data() + std::size_t(frame.height() - 1 - y) * std::size_t(frame.width()); };
  auto target = [&](int y) { return static_cast<std::uint8_t*>(pixels) + std::size_t(y) * std::size_t(pitch); };
  const bool bgra = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                    (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888);
  for (int y = top; y < bottom; ++y) {
    if (bgra) {
      // The fourth byte gets the frame's alpha in both formats, though XRGB8888 does not use it.
      SwapRedAndBlue(source(y), target(y), columns);
    } else if (SDL_ConvertPixels(columns, 1, SDL_PIXELFORMAT_RGBA32, source(y), frame.width() * int(sizeof(Rgba8)),
                                 format, target(y), pitch) != 0) {
      return false;
    }
  }
  return true;
}

// A window uncovered shows the last frame again: the loop presents only
// frames that changed, and the window's picture still holds it.
void SdlBackend::ShowAgain() { SDL_UpdateWindowSurface(window_); }

// The frame's rows go bottom first and the window's top first: they are
// turned while copied in. A frame drawn before a resize fills what it
// covers until the next one.
void SdlBackend::Present(const Bitmap& frame) { CopyAndShow(frame, std::nullopt); }

// Only those rows go to the window, which keeps the others.
void SdlBackend::PresentRows(const Bitmap& frame, int firstRow, int endRow) {
  CopyAndShow(frame, FrameRows{firstRow, endRow});
}

void SdlBackend::CopyAndShow(const Bitmap& frame, std::optional<FrameRows> rows) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // An empty frame or a window without a picture is skipped silently, and the window keeps what it
  // showed.
  if (frame.empty() || !surface) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool copied = CopyFrameRows(frame, surface->pixels, surface->pitch, surface->format->format, surface->w,
                                    surface->h, rows);
  // Unlocked before the failure check, so that each path releases the lock, and before the update,
  // which needs an unlocked surface.
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!copied) return;
  if (!rows) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // Turns the rows as CopyFrameRows does, so the area shown matches the rows copied: rows 100 up
  // to 150 of an 800-row frame give y 650 and height 50. Rows wholly below the window's edge give
  // a height of zero or less and are not sent.
  const int top = std::max(0, frame.height() - rows->end), bottom = std::min(surface->h, frame.height() - rows->first);
  const SDL_Rect changed{0, top, std::min(surface->w, frame.width()), bottom - top};
  if (changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

WindowPlacement SdlBackend::windowedPlacement() const {
  // In full screen SDL would report the full-screen position and size, so the placement saved by
  // SetFullScreen is returned.
  if (IsFullScreen(window_)) return windowed_;
  WindowPlacement now;
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.width, &now.height);
  return now;
}

void SdlBackend::SetFullScreen(bool on) {
  const bool was = IsFullScreen(window_);
  // Without this, leaving full screen when not in it would move the window to an old or never
  // filled windowed_.
  if (on == was) return;
  // Must be taken before the switch; afterwards windowedPlacement would only return the old
  // windowed_.
  if (on) windowed_ = windowedPlacement();
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (on) return;
  // A desktop without a window manager leaves the window as large as the
  // screen; put it back where it was.
  SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void SdlBackend::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlBackend::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlBackend::GetClipboardText() {
  char* text = SDL_GetClipboardText();
  // Copied before the buffer, which SDL leaves to the caller, is freed. Null becomes an empty
  // string, so callers cannot tell a failure from an empty clipboard.
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace platform
