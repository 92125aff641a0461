#pragma once
// Runs a parsed script against the running app: input steps feed the
// engine's Input exactly as the backend's events do, frame steps run the
// app's own loop, and expect steps read the scene without running a frame.
//
// The first step runs after the app's first frame, so it sees the screen
// the user sees. Typed text still waiting for a frame is delivered before a
// step that presses anything, so input arrives in the order of the steps;
// a `press` or `click` of a key or button that an earlier step changed
// (and no frame has seen so yet) first runs the frames that see that change.
//
// Pointer and object lookups:
// - a UI element is an object with a RectTransform; its centre is the
//   centre of its screen rectangle;
// - `click NAME` takes the first active UI element named NAME, else the
//   first active scene object of that name seen through the main camera,
//   and fails unless the interface ray at that point reaches the element
//   (not outside the window or its scroll views, not covered by another);
//   `tap NAME` does the same with the press and the release fed within one
//   frame, as a touchpad tap comes;
// - `wait-text NAME TEXT` runs frames in real time, headless too, until the
//   element shows TEXT (what threads and outside services bring arrives
//   in real time), and fails after kWaitTextSeconds;
// - `scroll-to NAME` scrolls the scroll views around an element until it is
//   wholly inside them;
// - `world X Y` fails when the point is outside the window; when it lies
//   under an interface element, a later failing step says so;
// - `expect-text` reads the first active object named NAME that shows text
//   itself or through a text element inside it.
// A run whose app quits (a clicked quit button, a `quit` step) stops there.
#include <optional>
#include <string>

#include "platform/base/math.h"
#include "platform/runs/script.h"

namespace platform {

class AppLoop;
class Engine;
class GameObject;

class ScriptRunner {
 public:
  static constexpr double kWaitTextSeconds = 10;

  explicit ScriptRunner(AppLoop& loop);

  // Runs the steps in order; the first failing one ends the run.
  std::optional<ScriptError> Run(const Script& script);

 private:
  bool RunStep(const ScriptStep& step, std::string& why);
  bool RunFrames(long long count);
  bool Wait(double seconds);
  // A click's press and release over two frames, or within one (a tap).
  enum class ClickPace { TwoFrames, OneFrame };
  bool Click(const std::string& name, std::string& why, ClickPace pace);
  // Where a click on `name` lands (see Click); false, with why, when a press
  // there would not reach it.
  bool AimAt(const std::string& name, std::string& why, Vector2& point);
  bool PointAtElement(const std::string& name, std::string& why);
  bool ScrollTo(const std::string& name, std::string& why);
  bool PointAtWorld(Vector2 world, std::string& why);
  bool Finger(const ScriptStep& step, std::string& why);
  void PointAt(Vector2 screenPoint);
  // Why a press at `point` would not reach `target`, or empty when it would.
  std::string WhyNotUnderPointer(GameObject& target, Vector2 point);
  bool InsideWindow(Vector2 screenPoint) const;
  std::string WindowPixelText(Vector2 screenPoint) const;
  void DeliverTypedText();
  void LetEarlierChangesIn(KeyCode key);
  bool ExpectText(const ScriptStep& step, std::string& why);
  bool WaitText(const ScriptStep& step, std::string& why);
  bool ExpectActive(const ScriptStep& step, std::string& why);
  bool ExpectInteractable(const ScriptStep& step, std::string& why);
  bool Dump(const std::string& path, std::string& why);
  bool Screenshot(const std::string& path, std::string& why);
  void Press(KeyCode key);
  void StepNow();
  void LayOutAsDrawn();
  Engine& engine();

  AppLoop& loop_;
  // Where the pointer was last put over an interface element by `world`,
  // for the message of a step that then fails.
  std::string pointerNote_;
};

}  // namespace platform
