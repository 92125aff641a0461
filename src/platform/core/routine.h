#pragma once
// Resumable routines: work that spans frames, written as C++20 coroutines.
//
//   Routine Blink(GameObject* g) {
//     g->SetActive(false);
//     co_await WaitForSeconds{0.25};
//     g->SetActive(true);
//   }
//
// A routine started from a component runs at once up to its first wait, is
// resumed by the engine once per frame after the updates, and is stopped when
// its component is destroyed or its object stops being active. A routine may
// wait for another routine with co_await.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace platform {

using RoutineId = std::uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    double wakeTime = 0;              // resume once the clock reaches this
    std::int64_t wakeFrame = 0;       // ... and the frame count reaches this
    std::function<bool()> wakeWhen;   // ... and this holds, when set
    bool wakeWhenOnInput = false;     // only input can make wakeWhen hold
    Handle child;                     // a routine this one waits for

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Runs the routine (or the innermost routine it waits for) if its wait is
  // over. Returns true while the routine has more to do.
  bool Step(double now, std::int64_t frame);

  // The clock time from which the routine's wait may be over: its timed
  // wait's end, `now` while it waits for a frame or a condition (which
  // only a frame can check), or kWhenAFrameRuns while it waits for a
  // condition that only input can make hold.
  double WakeTime(double now) const;
  static constexpr double kWhenAFrameRuns = -std::numeric_limits<double>::infinity();
  // Whether a wait until `wakeTime` is still on at `now`, with the slack
  // every wait allows.
  static bool Asleep(double wakeTime, double now);

  // Lets a routine wait for another: `co_await Other();`.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits until at least this many seconds of the frame clock have passed.
struct WaitForSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the condition holds where only input can make it hold (a key
// the user is asked to press): checked in every frame that runs, it asks
// for none, so a window sleeps until an event comes.
struct WaitUntilInput {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the frame clock next reaches a whole multiple of `period`
// seconds. Routines that repeat on the same period step in the same frames
// however far apart they began, so a window that sleeps between steps wakes
// once a step for all of them; a late frame does not push the steps after it.
struct WaitForTick {
  double period = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits (checked once per frame) until the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
