/*
 * Advances coroutines and fills in what they wait for. An await stores a time, a frame or a
 * condition in the promise, and Step resumes the coroutine once that holds. A routine awaiting
 * another keeps it as its child, and steps pass down to the innermost one. The waits read the
 * current engine's clock.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace platform {
namespace {

// A little slack so that waits summed from 1/60 s frames end on the frame
// they are meant to.
constexpr double kClockSlack = 1e-6;

// Cleared fields count as satisfied, and the condition is called only once the time and frame have
// come.
bool WaitIsOver(Routine::promise_type& p, double now, std::int64_t frame) {
  if (Routine::Asleep(p.wakeTime, now) || frame < p.wakeFrame) return false;
  return !p.wakeWhen || p.wakeWhen();
}

void ClearWait(Routine::promise_type& p) {
  p.wakeTime = 0;
  p.wakeFrame = 0;
  p.wakeWhen = nullptr;
  p.wakeWhenOnInput = false;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown error");
  }
}

bool Routine::Step(double now, std::int64_t frame) {
  if (done()) return false;
  auto& p = handle_.promise();
  if (p.child) {
    // The handle has one holder at a time: this local takes it for the step and gives it back if
    // the child has more to do. Otherwise the parent resumes within the same step.
    Routine child(p.child);
    p.child = {};
    bool more = child.Step(now, frame);
    if (more) {
      p.child = std::exchange(child.handle_, {});
      return true;
    }
    handle_.resume();
    return !handle_.done();
  }
  if (!WaitIsOver(p, now, frame)) return true;
  // Cleared before resuming, because the coroutine may store its next wait during the resume.
  ClearWait(p);
  handle_.resume();
  return !handle_.done();
}

bool Routine::Asleep(double wakeTime, double now) { return now + kClockSlack < wakeTime; }

// The innermost child decides, since its parents cannot go on before it ends. A frame wait or an
// ordinary condition has no known clock time, so it answers `now`.
double Routine::WakeTime(double now) const {
  if (done()) return now;
  Handle waiting = handle_;
  while (waiting.promise().child) waiting = waiting.promise().child;
  const promise_type& p = waiting.promise();
  if (p.wakeWhen && p.wakeWhenOnInput) return kWhenAFrameRuns;
  if (p.wakeWhen || p.wakeFrame > 0) return now;
  return std::max(now, p.wakeTime);
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  // The parent takes the child over; the child's first step runs at once,
  // as when a routine is started.
  Handle child = std::exchange(handle_, {});
  child.resume();
  if (child.done()) {
    child.destroy();
    parent.promise().wakeFrame = 0;
    parent.promise().child = {};
    // Resumed by the scheduler in this frame's next pass or the next frame.
    return;
  }
  parent.promise().child = child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeTime = Engine::Current().time.time + seconds;
}

void WaitForTick::await_suspend(Routine::Handle h) const noexcept {
  const double now = Engine::Current().time.time;
  // The next multiple of the period: at 1.2 with period 0.5, floor(2.4) + 1 = 3 gives 1.5. The
  // slack makes 0.9999995 count as 1.0, so it also gives 1.5.
  h.promise().wakeTime = period > 0 ? (std::floor((now + kClockSlack) / period) + 1) * period : now;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wakeFrame = Engine::Current().time.frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const { h.promise().wakeWhen = condition; }

void WaitUntilInput::await_suspend(Routine::Handle h) const {
  h.promise().wakeWhen = condition;
  h.promise().wakeWhenOnInput = true;
}

}  // namespace platform
