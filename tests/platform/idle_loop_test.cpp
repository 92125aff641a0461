// The loop of a window that shows frames: pictures are shown only when they
// change, and a settled loop sleeps until the engine has work, instead of
// drawing the same picture sixty times a second.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/worker_pool.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runs/app_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "support/temp_home.h"

namespace platform {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A window without a display: counts what is shown and how long it is asked to sleep.
class CountingWindow final : public Backend {
 public:
  void PumpEvents(Engine&) override {}
  double NextFrameTime() override { return 1.0 / 60; }
  bool showsFrames() const override { return true; }
  void Present(const Bitmap& frame) override {
    ++presents;
    picture = frame;
  }
  // As a window does, the other rows keep what they showed.
  void PresentRows(const Bitmap& frame, int firstRow, int endRow) override {
    ++presents;
    rows.push_back({firstRow, endRow});
    for (int y = firstRow; y < endRow; ++y)
      for (int x = 0; x < frame.width(); ++x) picture.at(x, y) = frame.at(x, y);
  }
  double WaitForEvents(double seconds) override {
    sleeps.push_back(seconds);
    return std::isinf(seconds) ? 0 : seconds;
  }
  void SetFullScreen(bool) override {}
  void SetClipboardText(const std::string&) override {}
  std::string GetClipboardText() override { return ""; }

  int presents = 0;
  std::vector<double> sleeps;
  std::vector<std::pair<int, int>> rows;  // of the frames shown in part
  Bitmap picture;  // what the window shows
};

// Changes the main camera's background two seconds after its start, so a picture becomes out of
// date while the loop has nothing else to do.
struct Blinker : Component {
  Routine Blink() {
    co_await WaitForSeconds{2};
    Camera::main()->backgroundColor = Color::Rgb(200, 0, 0);
  }
  void Start() override { StartCoroutine(Blink()); }
};

class IdleLoop : public ::testing::Test {
 protected:
  IdleLoop() {
    engine.screen = {32, 20};
    GameObject::Create("Main Camera")->AddComponent<Camera>();
  }
  // Frames without sleeping until the loop would sleep.
  void Settle() {
    // Passing the current time as the time to wake by leaves no room for a sleep. The bound of 100
    // steps turns a loop that never settles into a failed assertion instead of a hang.
    for (int i = 0; i < 100 && !loop.idle(); ++i) loop.Step(engine.time.time);
    ASSERT_TRUE(loop.idle());
  }
  testsupport::TempHome home;
  Engine engine;
  std::shared_ptr<CountingWindow> window = std::make_shared<CountingWindow>();
  // Declared after the engine and the window because it is constructed from both, and so it is
  // destroyed before them.
  AppLoop loop{engine, window};
};

TEST_F(IdleLoop, AStillPictureIsShownOnceAndTheLoopThenSleeps) {
  // Ten frames, of which the first has something new to show.
  for (int i = 0; i < 10; ++i) loop.Step(engine.time.time);
  EXPECT_EQ(window->presents, 1);
  EXPECT_TRUE(loop.idle());
  loop.Step();
  ASSERT_EQ(window->sleeps.size(), 1u);
  EXPECT_TRUE(std::isinf(window->sleeps[0])) << "nothing is due: sleep until an event";
}

TEST_F(IdleLoop, ASleepEndsWhenARoutineIsDueAndItsChangeIsShown) {
  GameObject::Create("blinker")->AddComponent<Blinker>();
  Settle();
  ASSERT_EQ(window->presents, 1);
  const double before = engine.time.time;
  loop.Step();
  ASSERT_EQ(window->sleeps.size(), 1u);
  // The wait begins in the first frame, at time 1/60, so it is over at 2 + 1/60. Time already
  // spent settling is taken off: had that been 0.05, the sleep would be about 1.967 seconds.
  EXPECT_NEAR(window->sleeps[0], 2 + 1.0 / 60 - before, 1e-6) << "until the routine's wait is over";
  EXPECT_EQ(window->presents, 2) << "the frame after the sleep shows the change";
  EXPECT_GE(engine.time.time, 2.0) << "the clock moved on by the sleep";
}

TEST_F(IdleLoop, ASleepNeverPassesTheTimeTheCallerWakesBy) {
  Settle();
  // Nothing is due, so without the caller's limit this sleep would be endless.
  loop.Step(engine.time.time + 0.5);
  ASSERT_EQ(window->sleeps.size(), 1u);
  EXPECT_NEAR(window->sleeps[0], 0.5, 1e-9);
}

// An animation steps on the clock alone: the settled loop sleeps to each
// step, shows its change without running a frame of the engine or a frame
// to check it, and runs frames again as soon as the engine has work.
TEST_F(IdleLoop, AnimationsStepWithoutFramesOfTheEngine) {
  auto* renderer = GameObject::Create("torch")->AddComponent<SpriteRenderer>();
  auto frame = [](Rgba8 colour) { return Sprite::Create(Texture::Fixed(Bitmap(4, 4, colour)), 1); };
  renderer->Animate({frame({250, 120, 0, 255}), frame({250, 220, 0, 255})}, 0.1);
  Camera::main()->orthographicSize = 4;
  // A see-through band of the interface over the torch, drawn again over each step.
  UiFactory ui;
  Canvas* canvas = ui.CreateCanvas("Canvas");
  Image* band = ui.CreatePanel("band", &canvas->transform(), Color{0.2f, 0.4f, 1, 0.5f});
  UiFactory::Place(*band->rectTransform(), {0, 0}, {0, 8}, {32, 4});
  Settle();
  const int presented = window->presents;
  const std::int64_t frames = engine.time.frameCount;
  window->sleeps.clear();
  for (int step = 1; step <= 5; ++step) {
    const double before = engine.time.time;
    loop.Step();
    EXPECT_NEAR(engine.time.time, 0.1 * std::floor(before / 0.1 + 1e-6 + 1), 1e-6) << "woken at step " << step;
    EXPECT_EQ(window->presents, presented + step) << "each step is shown";
    EXPECT_TRUE(Camera::main()->steppedAnimationsAlone()) << step;
    EXPECT_TRUE(loop.idle()) << "no frame checks the step " << step;
    ASSERT_EQ(window->rows.size(), std::size_t(step));
    EXPECT_EQ(window->rows.back(), (std::pair<int, int>{5, 15})) << "the rows of the torch's 10 pixels alone";
    const Bitmap shown = window->picture;
    EXPECT_EQ(shown, loop.DrawFrame()) << "the window shows what drawing it all gives, step " << step;
  }
  EXPECT_EQ(window->sleeps.size(), 5u);
  EXPECT_EQ(engine.time.frameCount, frames) << "no frame of the engine ran";
  engine.RequestFrame();
  loop.Step();
  EXPECT_EQ(engine.time.frameCount, frames + 1) << "work runs a frame at once";
  renderer->StopAnimating();
  Settle();
  window->sleeps.clear();
  loop.Step();
  ASSERT_EQ(window->sleeps.size(), 1u);
  EXPECT_TRUE(std::isinf(window->sleeps[0])) << "nothing animates: sleep until an event";
}

TEST(EngineWork, SaysWhenTheNextFrameHasWork) {
  Engine engine;
  EXPECT_TRUE(std::isinf(engine.SecondsUntilWork()));
  engine.RequestFrameAt(3);
  EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), 3);
  engine.RequestFrame();
  EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), 0);
  // The frame uses up the immediate request and moves the clock to 1/60, which uncovers the
  // request for time 3 that stood behind it.
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(engine.SecondsUntilWork(), 3 - 1.0 / 60, 1e-9) << "a frame asked for is the next one only";
  // Idle time moves the clock without running a frame; the request for 3 is passed here but is
  // only settled by the frame that follows.
  engine.PassIdleTime(3);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(std::isinf(engine.SecondsUntilWork()));
}

TEST(EngineWork, EveryTimeAskedForGetsItsFrameWhateverTheOrderOfAsking) {
  // The third list asks for both times twice: duplicates must not leave a request behind once
  // their frame has come.
  for (const std::vector<double>& asked : {std::vector<double>{3, 5}, {5, 3}, {5, 3, 5, 3}}) {
    Engine engine;
    for (const double at : asked) engine.RequestFrameAt(at);
    EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), 3);
    // Idling to one frame short of 3 makes the next frame land on 3 itself, which leaves 5 - 3 = 2
    // seconds.
    engine.PassIdleTime(3 - 1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(engine.SecondsUntilWork(), 2, 1e-9) << "the later time still stands once the earlier came";
    engine.PassIdleTime(2 - 1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilWork())) << "each time is shown once";
  }
}

struct Waiter : Component {
  Routine ForAFrame() { co_await NextFrame{}; }
  Routine ForSeconds() { co_await WaitForSeconds{5}; }
};

// A routine waiting for what only input can bring (a key to assign) lets the
// window sleep, and still goes on in the first frame after that input; a
// plain condition is checked frame after frame.
TEST(EngineWork, AWaitForInputIsNoWorkUntilTheInputComes) {
  for (const bool onInput : {true, false}) {
    SCOPED_TRACE(onInput ? "WaitUntilInput" : "WaitUntil");
    Engine engine;
    bool pressed = false, done = false;
    struct Asker : Component {
      // The lambda captures the pointer by value, and the flags live in the loop body outside the
      // coroutine, so a later write to pressed is seen when the condition is checked.
      Routine Ask(bool* pressed, bool* done, bool onInput) {
        if (onInput)
          co_await WaitUntilInput{[pressed] { return *pressed; }};
        else
          co_await WaitUntil{[pressed] { return *pressed; }};
        *done = true;
      }
    };
    auto* asker = GameObject::Create("a")->AddComponent<Asker>();
    asker->StartCoroutine(asker->Ask(&pressed, &done, onInput));
    engine.Frame(1.0 / 60);
    // Waiting for input gives infinity, waiting for a plain condition gives 0; the two checks
    // together rule out a finite wait in between.
    EXPECT_EQ(std::isinf(engine.SecondsUntilWork()), onInput);
    EXPECT_EQ(engine.SecondsUntilWork() == 0, !onInput);
    pressed = true;
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilWork())) << "nothing waits any more";
  }
}

TEST(EngineWork, RoutinesAndTimersAreWork) {
  Engine engine;
  auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
  engine.Frame(1.0 / 60);
  waiter->StartCoroutine(waiter->ForSeconds());
  // Counted from the current time, not from the engine's start, so the frame already run takes
  // nothing off.
  EXPECT_NEAR(engine.SecondsUntilWork(), 5, 1e-9);
  waiter->InvokeRepeating([] {}, 1, 10);
  // The nearest piece of work decides: the first call after 1 second comes before the routine's 5,
  // and the repeat interval of 10 plays no part yet.
  EXPECT_NEAR(engine.SecondsUntilWork(), 1, 1e-9);
  waiter->StartCoroutine(waiter->ForAFrame());
  EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), 0);
}

TEST(WorkerPool, EveryItemRunsExactlyOnceRoundAfterRound) {
  WorkerPool pool(3);
  for (int round = 0; round < 50; ++round) {
    // 37 is no multiple of 3, so the items cannot be shared out evenly. The counters and the task
    // are locals of the round, so ForEach must have finished with both when it returns.
    std::vector<std::atomic<int>> runs(37);
    auto task = [&](int item) { ++runs[std::size_t(item)]; };
    pool.ForEach(int(runs.size()), task);
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "round " << round << " item " << i;
  }
}

}  // namespace
}  // namespace platform
