#include "platform/runs/script_runner.h"

#include <cmath>

#include "platform/runs/app_loop.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/backend.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/ui/rect_transform.h"
#include "platform/runs/scene_dump.h"
#include "platform/runs/scene_lookup.h"
#include "platform/ui/ui_probe.h"

namespace platform {
namespace {

constexpr int kPrimaryButton = 0;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Texts in messages are quoted, with line feeds and quotes escaped so the
// message stays on one line.
std::string Visible(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

bool HasRectTransform(GameObject& object) { return object.GetComponent<RectTransform>() != nullptr; }

}  // namespace

ScriptRunner::ScriptRunner(AppLoop& loop) : loop_(loop) {}

Engine& ScriptRunner::engine() { return loop_.engine(); }

std::optional<ScriptError> ScriptRunner::Run(const Script& script) {
  for (const ScriptStep& step : script.steps) {
    if (engine().quitRequested()) break;
    std::string why;
    if (!RunStep(step, why)) return ScriptError{step.line, why};
  }
  return std::nullopt;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string& why) {
  Input& input = engine().input;
  switch (step.kind) {
    case StepKind::Frames: return RunFrames(static_cast<long long>(step.x));
    case StepKind::Wait: return Wait(step.x);
    case StepKind::Click: return Click(step.name, why);
    case StepKind::Mouse:
      input.SetMousePosition(ScreenPointFromWindowPixel(float(step.x), float(step.y), engine().screen.height));
      return true;
    case StepKind::World: return PointAtWorld({float(step.x), float(step.y)}, why);
    case StepKind::Down: input.SetMouseButton(int(step.x), true); return true;
    case StepKind::Up: input.SetMouseButton(int(step.x), false); return true;
    case StepKind::Press: Press(step.key); return true;
    case StepKind::KeyDown: input.SetKey(step.key, true); return true;
    case StepKind::KeyUp: input.SetKey(step.key, false); return true;
    case StepKind::Type: input.AddText(step.text); return true;
    case StepKind::Wheel: input.AddWheel({0, float(step.x)}); return true;
    case StepKind::ExpectText: return ExpectText(step, why);
    case StepKind::ExpectActive: return ExpectActive(step, why);
    case StepKind::ExpectInteractable: return ExpectInteractable(step, why);
    case StepKind::Dump: return Dump(step.name, why);
    case StepKind::Screenshot: return Screenshot(step.name, why);
    case StepKind::Quit: Application::Quit(); return true;
  }
  why = "unknown step";
  return false;
}

bool ScriptRunner::RunFrames(long long count) {
  for (long long i = 0; i < count && !engine().quitRequested(); ++i) StepNow();
  return true;
}

// Frames run until the clock has moved on by `seconds`; a tiny tolerance
// keeps 1/60 s steps from running one frame too many by rounding.
bool ScriptRunner::Wait(double seconds) {
  const double until = engine().time.time + seconds - 1e-9;
  while (engine().time.time < until && !engine().quitRequested()) loop_.Step(until);
  return true;
}

// A script's frames run one after the other: the loop does not sleep
// between them as an idle window would.
void ScriptRunner::StepNow() { loop_.Step(engine().time.time); }

void ScriptRunner::Press(KeyCode key) {
  engine().input.SetKey(key, true);
  StepNow();
  engine().input.SetKey(key, false);
}

bool ScriptRunner::PointAtWorld(Vector2 world, std::string& why) {
  Camera* camera = Camera::main();
  if (!camera) {
    why = "there is no main camera";
    return false;
  }
  engine().input.SetMousePosition(camera->WorldToScreenPoint(Vector3(world)).xy());
  return true;
}

bool ScriptRunner::Click(const std::string& name, std::string& why) {
  Input& input = engine().input;
  if (GameObject* element = SceneLookup::FindActive(engine(), name, HasRectTransform)) {
    input.SetMousePosition(element->GetComponent<RectTransform>()->ScreenRect().center());
  } else if (GameObject* object = SceneLookup::FindActive(engine(), name)) {
    if (!PointAtWorld(object->transform().position().xy(), why)) return false;
  } else {
    why = "no active object named " + Quoted(name);
    return false;
  }
  input.SetMouseButton(kPrimaryButton, true);
  StepNow();
  input.SetMouseButton(kPrimaryButton, false);
  if (!engine().quitRequested()) StepNow();
  return true;
}

bool ScriptRunner::ExpectText(const ScriptStep& step, std::string& why) {
  std::optional<std::string> shown;
  SceneLookup::FindActive(engine(), step.name, [&shown](GameObject& object) {
    shown = ShownText(object);
    return shown.has_value();
  });
  if (!shown) {
    why = "no active text element named " + Quoted(step.name);
    return false;
  }
  if (*shown == step.text) return true;
  why = Quoted(step.name) + " shows " + Visible(*shown) + ", expected " + Visible(step.text);
  return false;
}

bool ScriptRunner::ExpectActive(const ScriptStep& step, std::string& why) {
  bool active = SceneLookup::AnyActive(engine(), step.name);
  if (active == step.flag) return true;
  why = Quoted(step.name) + " is " + (active ? "active" : "not active") + ", expected " + BoolText(step.flag);
  return false;
}

bool ScriptRunner::ExpectInteractable(const ScriptStep& step, std::string& why) {
  // An inactive control still has a state; an active one of the name wins.
  auto hasState = [](GameObject& object) { return InteractableState(object).has_value(); };
  auto namedWithState = [&](GameObject& object) { return object.name() == step.name && hasState(object); };
  GameObject* object = SceneLookup::FindActive(engine(), step.name, hasState);
  if (!object) object = SceneLookup::FindFirst(engine(), namedWithState);
  if (!object) {
    why = "no button or input named " + Quoted(step.name);
    return false;
  }
  bool interactable = *InteractableState(*object);
  if (interactable == step.flag) return true;
  why = Quoted(step.name) + " is " + (interactable ? "interactable" : "not interactable") + ", expected " +
        BoolText(step.flag);
  return false;
}

bool ScriptRunner::Dump(const std::string& path, std::string& why) {
  std::string error;
  if (WriteTextFileAtomic(path, SceneDump::ToJson(engine()), &error)) return true;
  why = error;
  return false;
}

bool ScriptRunner::Screenshot(const std::string& path, std::string& why) {
  std::vector<std::uint8_t> png = EncodeImage(loop_.DrawFrame(), ImageFormat::Png);
  std::string error;
  if (WriteFileAtomic(path, png, &error)) return true;
  why = error;
  return false;
}

}  // namespace platform
