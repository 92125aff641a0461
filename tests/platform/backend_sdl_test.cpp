/*
 * Drives the SDL backend from its small translation functions up to the pixels it puts in a
 * window. Key and button mapping and the row copy are called directly, with no window open. The
 * window tests push SDL events, let PumpEvents carry them into an Engine, and read the result from
 * the engine's input, screen or quit state. Edges such as a key going down last for one frame, so
 * a test ends the frame before it pumps the next step. The copy tests take SDL's own pixel
 * conversion, or known row values, as the measure.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/services/clipboard.h"
#include "platform/core/engine.h"
#include "platform/runs/sdl_backend.h"

namespace platform {
namespace {

struct KeyCase {
  SDL_Keycode sdl;
  KeyCode key;
};

class SdlKeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMap, TranslatesTheKey) { EXPECT_EQ(KeyCodeFromSdlKey(GetParam().sdl), GetParam().key); }

// The tilde is given as a character because SDL's key codes for printable keys are the characters
// themselves. The volume key stands for keys without a counterpart, which must come out as None.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMap,
    ::testing::Values(KeyCase{SDLK_a, KeyCode::A}, KeyCase{SDLK_m, KeyCode::M}, KeyCase{SDLK_z, KeyCode::Z},
                      KeyCase{SDLK_0, KeyCode::Alpha0}, KeyCase{SDLK_9, KeyCode::Alpha9},
                      KeyCase{SDLK_EQUALS, KeyCode::Equals}, KeyCase{SDLK_MINUS, KeyCode::Minus},
                      KeyCase{SDLK_LEFT, KeyCode::LeftArrow}, KeyCase{SDLK_UP, KeyCode::UpArrow},
                      KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_RETURN, KeyCode::Return},
                      KeyCase{SDLK_KP_ENTER, KeyCode::KeypadEnter}, KeyCase{SDLK_KP_0, KeyCode::Keypad0},
                      KeyCase{SDLK_KP_9, KeyCode::Keypad9}, KeyCase{SDLK_F1, KeyCode::F1},
                      KeyCase{SDLK_F12, KeyCode::F12}, KeyCase{SDLK_F15, KeyCode::F15},
                      KeyCase{SDLK_LCTRL, KeyCode::LeftControl}, KeyCase{SDLK_RSHIFT, KeyCode::RightShift},
                      KeyCase{SDLK_LGUI, KeyCode::LeftCommand}, KeyCase{SDLK_DELETE, KeyCode::Delete},
                      KeyCase{'~', KeyCode::Tilde}, KeyCase{SDLK_VOLUMEUP, KeyCode::None}));

// SDL counts left 1, middle 2, right 3, X1 4 and X2 5, so subtracting one is not enough: right (3)
// must become 1 and middle (2) stays 2, while X2 (5) becomes 4. A number outside SDL's buttons
// gives no value.
TEST(SdlMouseButtons, RightIsSecondaryAndMiddleIsMiddle) {
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X2), 4);
  EXPECT_EQ(MouseButtonFromSdl(9), std::nullopt);
}

// The tests run with SDL's dummy video driver: a window without a display,
// whose event queue takes pushed events like real ones.
class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = SdlBackend::Open({.width = 320, .height = 200}, &error);
    // Skipping in SetUp also keeps the test body from running, so the tests may use backend
    // without a null check.
    if (!backend) GTEST_SKIP() << error;
    // The lookup relies on the backend's window having id 1; SDL returns null for an id no window
    // has.
    window = SDL_GetWindowFromID(1);
    // Takes in what opening the window queued before a test pushes its own events. The screen size
    // test does no pump of its own and reads what this one left.
    backend->PumpEvents(engine);
  }

  // The event is taken by value, so the timestamp goes into a copy and callers can alter and push
  // theirs again. SDL_PushEvent returns 1 only when the event was queued; a failed assertion here
  // leaves this helper, not the calling test.
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  // The position is in SDL's window coordinates, with y counted down from the top.
  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  Engine engine;
  std::unique_ptr<SdlBackend> backend;
  // Not owned by the fixture, which only looks it up.
  SDL_Window* window = nullptr;
};

TEST_F(SdlWindow, ScreenIsTheWindowsPixelSize) {
  EXPECT_EQ(engine.screen.width, 320);
  EXPECT_EQ(engine.screen.height, 200);
}

TEST_F(SdlWindow, KeysGiveOneDownEdgeAndHeldState) {
  PushKey(SDL_KEYDOWN, SDLK_z);
  backend->PumpEvents(engine);
  EXPECT_TRUE(engine.input.GetKeyDown(KeyCode::Z));
  EXPECT_TRUE(engine.input.GetKey(KeyCode::Z));
  // Ends the input frame, so the down edge seen above is over while the key stays held.
  engine.Frame(1.0 / 60);
  // PushKey leaves the event's repeat flag at 0, so the edge must be withheld because the key is
  // already held.
  PushKey(SDL_KEYDOWN, SDLK_z);  // key repeat
  backend->PumpEvents(engine);
  EXPECT_FALSE(engine.input.GetKeyDown(KeyCode::Z));
  PushKey(SDL_KEYUP, SDLK_z);
  backend->PumpEvents(engine);
  EXPECT_TRUE(engine.input.GetKeyUp(KeyCode::Z));
  EXPECT_FALSE(engine.input.GetKey(KeyCode::Z));
}

TEST_F(SdlWindow, MouseIsFlippedToALowerLeftOriginAndButtonsAreMapped) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0);
  backend->PumpEvents(engine);
  // Row 0 from the top of 200 rows is row 200 - 1 - 0 = 199 from the bottom.
  EXPECT_EQ(engine.input.mousePosition(), (Vector2{10, 199}));
  EXPECT_TRUE(engine.input.GetMouseButtonDown(1));
  engine.input.EndFrame();  // a move after a press is the next frame's
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 319;
  motion.motion.y = 199;
  Push(motion);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 319, 199);
  backend->PumpEvents(engine);
  EXPECT_EQ(engine.input.mousePosition(), (Vector2{319, 0}));
  EXPECT_FALSE(engine.input.GetMouseButtonDown(2)) << "middle was never down";
}

TEST_F(SdlWindow, WheelAndTextInput) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  // A flipped wheel reports the opposite sign, so this 1 counts as -1. Both events arrive in one
  // pump and add up: -2 - 1 = -3.
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(wheel);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The accented letter is two bytes in UTF-8; both must come through unchanged.
  SDL_strlcpy(text.text.text, "W\xc3\xa9", sizeof text.text.text);
  Push(text);
  backend->PumpEvents(engine);
  EXPECT_EQ(engine.input.mouseScrollDelta(), (Vector2{0, -3}));
  EXPECT_EQ(engine.input.inputString(), "W\xc3\xa9");
}

TEST_F(SdlWindow, FingersBecomeTouchesWithPhases) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window from its top left: 0.5 * 320 = 160
  // across and 0.25 * 200 = 50 down, which is 199 - 50 = 149 from the bottom.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  backend->PumpEvents(engine);
  ASSERT_EQ(engine.input.touchCount(), 1);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(engine.input.GetTouch(0).position, (Vector2{160, 149}));
  engine.Frame(1.0 / 60);
  finger.type = SDL_FINGERMOTION;
  // 0.75 * 320 = 240, which is 80 pixels on from 160; y stays, so the delta is (80, 0).
  finger.tfinger.x = 0.75f;
  Push(finger);
  backend->PumpEvents(engine);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(engine.input.GetTouch(0).deltaPosition, (Vector2{80, 0}));
  engine.Frame(1.0 / 60);
  finger.type = SDL_FINGERUP;
  Push(finger);
  backend->PumpEvents(engine);
  EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is still listed in the frame it ended in and is gone after that frame.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.input.touchCount(), 0);
}

TEST_F(SdlWindow, ClosingTheWindowAsksToQuit) {
  // SDL sends this event when the last window is closed; here it is pushed directly.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  backend->PumpEvents(engine);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlWindow, ClockIsPacedAndCapped) {
  // The first call has no earlier frame to measure from, so it gives the budget exactly.
  EXPECT_DOUBLE_EQ(backend->NextFrameTime(), SdlBackend::kFrameBudget);
  double second = backend->NextFrameTime();
  EXPECT_GT(second, 0);
  EXPECT_LE(second, SdlBackend::kLongestFrame);
  // Must outlast kLongestFrame, or the next step would not reach the cap.
  SDL_Delay(150);
  EXPECT_DOUBLE_EQ(backend->NextFrameTime(), SdlBackend::kLongestFrame);
}

// A sleep goes to the clock once: the frame after it stands for the rest of
// the time since the frame before.
TEST_F(SdlWindow, TimeSleptIsCountedOnce) {
  // Sets the moment the next frame time is measured from.
  backend->NextFrameTime();
  const auto start = std::chrono::steady_clock::now();
  const double slept = backend->WaitForEvents(0.05);
  const double frame = backend->NextFrameTime();
  const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(frame, 0);
  // Counting the sleep twice would give about 0.1 for 0.05 seconds passed, far outside the
  // tolerance. The sum also holds if the wait ends early.
  EXPECT_NEAR(slept + frame, passed, 0.005);
}

// The window shows the top row at its top although bitmaps store the
// bottom row first, in its own colours.
TEST_F(SdlWindow, PresentShowsTheFrameTopRowFirst) {
  Bitmap frame(320, 200, {0, 0, 255, 255});
  for (int x = 0; x < 320; ++x) {
    frame.at(x, 0) = {255, 0, 0, 255};
    frame.at(x, 199) = {0, 255, 0, 255};
  }
  // A frame smaller than the window goes first; the full one after it must replace whatever it
  // left.
  backend->Present(Bitmap(16, 16));
  backend->Present(frame);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 320);
  auto pixel = [&](int x, int yFromTop) {
    Uint32 value = 0;
    // Rows are pitch bytes apart, which may be more than width * 4. The four-byte read needs a
    // four-byte format, which is asserted before the first call.
    std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + std::size_t(yFromTop) * surface->pitch + x * 4, 4);
    Rgba8 c;
    SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
    c.a = 255;
    return c;
  };
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  EXPECT_EQ(pixel(5, 0), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(pixel(5, 199), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(pixel(5, 100), (Rgba8{0, 0, 255, 255}));
}

// What a picture in an SDL format shows, as RGB (alpha left out: windows
// show none, and formats with padding leave it as it was).
std::vector<Rgba8> ShownColours(const std::vector<std::uint8_t>& picture, std::uint32_t format, int width, int height,
                                int pitch) {
  std::vector<Rgba8> colours(std::size_t(width) * height);
  // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(SDL_ConvertPixels(width, height, format, picture.data(), pitch, SDL_PIXELFORMAT_RGBA32, colours.data(),
                              width * 4),
            0);
  for (Rgba8& c : colours) c.a = 0;
  return colours;
}

// Whatever the window's pixel format, a frame arrives as SDL itself would
// convert it, its rows turned; a window smaller or larger than the frame
// gets what both cover and keeps the rest.
TEST(FrameCopy, EveryWindowFormatGetsTheFrameAsSdlConvertsIt) {
  Bitmap frame(7, 5);
  // Each channel changes with the position and stays within a byte, so misplaced columns or rows
  // show up as wrong colours.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      frame.at(x, y) = {std::uint8_t(30 * x + 5), std::uint8_t(40 * y + 3), std::uint8_t(200 - 9 * x - 7 * y),
                        std::uint8_t(255 - 11 * x)};
  struct Case {
    std::uint32_t format;
    int width, height;
  };
  // The sizes cover a window equal to the frame, smaller, larger, and one narrower but taller
  // (5x6).
  const Case cases[] = {{SDL_PIXELFORMAT_XRGB8888, 7, 5}, {SDL_PIXELFORMAT_ARGB8888, 7, 5},
                        {SDL_PIXELFORMAT_RGBA32, 7, 5},   {SDL_PIXELFORMAT_BGR24, 7, 5},
                        {SDL_PIXELFORMAT_RGB565, 7, 5},   {SDL_PIXELFORMAT_XRGB8888, 4, 3},
                        {SDL_PIXELFORMAT_RGBA32, 9, 8},   {SDL_PIXELFORMAT_RGB565, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SDL_GetPixelFormatName(c.format)) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    const int bytes = SDL_BYTESPERPIXEL(c.format);
    // Three spare bytes a row make the pitch differ from the row's own length: 7 pixels of RGB565
    // take 14 bytes, the pitch is 17.
    const int pitch = c.width * bytes + 3;
    const int columns = std::min(7, c.width), rows = std::min(5, c.height);
    std::vector<std::uint8_t> window(std::size_t(pitch) * c.height, 0xAB);
    std::vector<std::uint8_t> expected = window;
    // Window row y shows frame row 4 - y, so a window of three rows gets frame rows 4, 3 and 2,
    // the top of the picture.
    for (int y = 0; y < rows; ++y)
      ASSERT_EQ(SDL_ConvertPixels(columns, 1, SDL_PIXELFORMAT_RGBA32, &frame.at(0, 4 - y), 7 * 4, c.format,
                                  expected.data() + std::size_t(y) * pitch, pitch),
                0);
    ASSERT_TRUE(CopyFrameRows(frame, window.data(), pitch, c.format, c.width, c.height));
    EXPECT_EQ(ShownColours(window, c.format, c.width, c.height, pitch),
              ShownColours(expected, c.format, c.width, c.height, pitch));
    // In copied rows the check starts after the last copied pixel, in the rest at byte 0. For the
    // 9x8 RGBA32 window that is bytes 28 to 38 of rows 0 to 4 and all of rows 5 to 7.
    for (int y = 0; y < c.height; ++y)
      for (int x = y < rows ? columns * bytes : 0; x < pitch; ++x)
        ASSERT_EQ(window[std::size_t(y) * pitch + x], 0xAB) << "written outside the frame: byte " << x << ", row " << y;
  }
}

// Rows asked for by the frame's numbering, from the bottom, land in the
// window's rows from the top; the others keep what they had.
TEST(FrameCopy, OnlyTheRowsAskedForAreCopied) {
  Bitmap frame(3, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 3; ++x) frame.at(x, y) = {std::uint8_t(40 * y), 10, std::uint8_t(x), 255};
  const int pitch = 3 * 4;
  std::vector<std::uint8_t> window(std::size_t(pitch) * 6, 0xAB);
  // The range leaves out its end: {1, 3} means frame rows 1 and 2.
  ASSERT_TRUE(CopyFrameRows(frame, window.data(), pitch, SDL_PIXELFORMAT_RGBA32, 3, 6, FrameRows{1, 3}));
  for (int y = 0; y < 6; ++y) {
    const bool copied = y == 3 || y == 4;  // frame rows 2 and 1
    // The first byte is the red of column 0: window row 3 holds 40 * 2 = 80 and row 4 holds 40. No
    // frame row's red equals the filler, so an unwanted copy can't pass for an untouched row.
    EXPECT_EQ(window[std::size_t(y) * pitch], copied ? std::uint8_t(40 * (5 - y)) : 0xAB) << "window row " << y;
  }
}

}  // namespace
}  // namespace platform
