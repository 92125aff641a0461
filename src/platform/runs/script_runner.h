#pragma once
// Runs a parsed script against the running app: input steps feed the
// engine's Input exactly as the backend's events do, frame steps run the
// app's own loop, and expect steps read the scene without running a frame.
//
// Pointer and object lookups:
// - a UI element is an object with a RectTransform; its centre is the
//   centre of its screen rectangle;
// - `click NAME` takes the first active UI element named NAME, else the
//   first active scene object of that name seen through the main camera;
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
  explicit ScriptRunner(AppLoop& loop);

  // Runs the steps in order; the first failing one ends the run.
  std::optional<ScriptError> Run(const Script& script);

 private:
  bool RunStep(const ScriptStep& step, std::string& why);
  bool RunFrames(long long count);
  bool Wait(double seconds);
  bool Click(const std::string& name, std::string& why);
  bool PointAtWorld(Vector2 world, std::string& why);
  bool ExpectText(const ScriptStep& step, std::string& why);
  bool ExpectActive(const ScriptStep& step, std::string& why);
  bool ExpectInteractable(const ScriptStep& step, std::string& why);
  bool Dump(const std::string& path, std::string& why);
  bool Screenshot(const std::string& path, std::string& why);
  void Press(KeyCode key);
  void StepNow();
  Engine& engine();

  AppLoop& loop_;
};

}  // namespace platform
