#include "platform/runs/script_runner.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>

#include "platform/runs/app_loop.h"
#include "platform/input/finger_events.h"
#include "platform/services/application.h"
#include "platform/services/atomic_file.h"
#include "platform/services/backend.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/image_file.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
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
  // The text a"b followed by a line feed comes out as "a\"b\n".
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

bool HasRectTransform(GameObject& object) { return object.GetComponent<RectTransform>() != nullptr; }

// Climbs the parent chain from object itself, so an object counts as below itself.
bool IsSelfOrBelow(const GameObject& object, const GameObject& top) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &top) return true;
  return false;
}

// The scroll views around an element, innermost first.
std::vector<ScrollRect*> ScrollViewsAround(GameObject& element) {
  std::vector<ScrollRect*> views;
  // Starts at the parent, so a scroll view is not counted as lying around itself.
  for (Transform* t = element.transform().parent(); t; t = t->parent())
    if (auto* view = t->gameObject().GetComponent<ScrollRect>()) views.push_back(view);
  return views;
}

bool Encloses(Rect outer, Rect inner) {
  constexpr float kSlack = 0.5f;  // a rounding of layout is not a pixel out of view
  // An inner left edge at -0.3 still counts as inside an outer edge at 0, one at -0.6 does not.
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMax() <= outer.yMax() + kSlack;
}

std::string Number(float v) {
  char text[32];
  // %g leaves out trailing zeros, so 3.0 is printed as 3 and 2.50 as 2.5.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

ScriptRunner::ScriptRunner(AppLoop& loop) : loop_(loop) {}

Engine& ScriptRunner::engine() { return loop_.engine(); }

std::optional<ScriptError> ScriptRunner::Run(const Script& script) {
  // This is the app's first frame, which the first step relies on.
  if (!engine().quitRequested()) StepNow();
  for (const ScriptStep& step : script.steps) {
    if (engine().quitRequested()) break;
    std::string why;
    if (!RunStep(step, why)) {
      // The note is added to whichever step fails while it is set, since an element under the
      // pointer may explain the failure.
      if (!pointerNote_.empty()) why += " (" + pointerNote_ + ")";
      return ScriptError{step.line, why};
    }
  }
  // Also the result when the app quit before the last step, so quitting is not a failure.
  return std::nullopt;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string& why) {
  Input& input = engine().input;
  switch (step.kind) {
    case StepKind::Frames: return RunFrames(static_cast<long long>(step.x));
    case StepKind::Wait: return Wait(step.x);
    case StepKind::Click: return Click(step.name, why, ClickPace::TwoFrames);
    case StepKind::Tap: return Click(step.name, why, ClickPace::OneFrame);
    case StepKind::Point: return PointAtElement(step.name, why);
    case StepKind::ScrollTo: return ScrollTo(step.name, why);
    case StepKind::Mouse:
      PointAt(ScreenPointFromWindowPixel(float(step.x), float(step.y), engine().screen.height));
      return true;
    case StepKind::World: return PointAtWorld({float(step.x), float(step.y)}, why);
    case StepKind::Down: DeliverTypedText(); input.SetMouseButton(int(step.x), true); return true;
    case StepKind::Up: input.SetMouseButton(int(step.x), false); return true;
    case StepKind::Press: Press(step.key); return true;
    case StepKind::KeyDown: DeliverTypedText(); input.SetKey(step.key, true); return true;
    case StepKind::KeyUp: input.SetKey(step.key, false); return true;
    case StepKind::Type: input.AddText(step.text); return true;
    case StepKind::Wheel: input.AddWheel({0, float(step.x)}); return true;
    case StepKind::Drop: input.AddDroppedFile(step.name); return true;
    case StepKind::TouchDown:
    case StepKind::TouchMove:
    case StepKind::TouchUp: return Finger(step, why);
    case StepKind::ExpectText: return ExpectText(step, why);
    case StepKind::WaitText: return WaitText(step, why);
    case StepKind::ExpectActive: return ExpectActive(step, why);
    case StepKind::ExpectInteractable: return ExpectInteractable(step, why);
    case StepKind::Dump: return Dump(step.name, why);
    case StepKind::Screenshot: return Screenshot(step.name, why);
    case StepKind::Quit:
      Application::Quit();
      engine().ConfirmQuit();
      return true;
  }
  why = "unknown step";
  return false;
}

bool ScriptRunner::RunFrames(long long count) {
  // The quit flag is read before each frame, so a quit during one frame prevents the next. A count
  // of 0 runs none.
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

// A headless run draws no frames, and drawing is what lays out what was made
// or shown after the frame's own layout (a list a click opened and filled):
// steps that aim at or report places see the interface as it would be drawn.
void ScriptRunner::LayOutAsDrawn() { Canvas::RebuildLayouts(); }

// A frame for text typed by earlier steps, so it reaches the field that has
// the focus before a press moves the focus elsewhere.
void ScriptRunner::DeliverTypedText() {
  if (!engine().input.inputString().empty() && !engine().quitRequested()) StepNow();
}

// A key or button changed by earlier steps and not yet seen so by a frame
// (a release just fed), or input waiting behind such changes, gets its
// frames first: the press of this step is then seen in the next frame.
// (Mouse buttons are keys too: KeyCode::Mouse0 is the primary one.)
void ScriptRunner::LetEarlierChangesIn(KeyCode key) {
  const Input& input = engine().input;
  while (!engine().quitRequested() && (input.hasWaitingChanges() || input.GetKeyDown(key) || input.GetKeyUp(key)))
    StepNow();
}

void ScriptRunner::Press(KeyCode key) {
  DeliverTypedText();
  LetEarlierChangesIn(key);
  engine().input.SetKey(key, true);
  StepNow();
  engine().input.SetKey(key, false);
}

// A finger reaches the app as the window's touch events do; only one that
// is down moves or lifts, at the place it was last moved to.
bool ScriptRunner::Finger(const ScriptStep& step, std::string& why) {
  Input& input = engine().input;
  const Touch* touch = nullptr;
  for (int i = 0; i < input.touchCount(); ++i)
    if (input.GetTouch(i).fingerId == step.finger && input.GetTouch(i).phase != TouchPhase::Ended) touch = &input.GetTouch(i);
  if (step.kind == StepKind::TouchDown) {
    DeliverTypedText();
    const Vector2 at = ScreenPointFromWindowPixel(float(step.x), float(step.y), engine().screen.height);
    ApplyFinger(input, step.finger, at, FingerAction::Down);
    return true;
  }
  if (!touch) {
    why = "finger " + std::to_string(step.finger) + " is not down";
    return false;
  }
  if (step.kind == StepKind::TouchUp) {
    ApplyFinger(input, step.finger, touch->position, FingerAction::Up);
    return true;
  }
  ApplyFinger(input, step.finger, ScreenPointFromWindowPixel(float(step.x), float(step.y), engine().screen.height),
              FingerAction::Move);
  return true;
}

void ScriptRunner::PointAt(Vector2 screenPoint) {
  engine().input.SetMousePosition(screenPoint);
  // The note describes the previous position and would mislead once the pointer has moved.
  pointerNote_.clear();
}

bool ScriptRunner::InsideWindow(Vector2 p) const {
  const Screen& screen = loop_.engine().screen;
  // The left and lower edges are inside, the right and upper ones are not: in a window 800 wide, x
  // = 799 passes and x = 800 fails.
  return p.x >= 0 && p.y >= 0 && p.x < float(screen.width) && p.y < float(screen.height);
}

// In the window's own pixels, origin top left, as `mouse X Y` takes them.
std::string ScriptRunner::WindowPixelText(Vector2 p) const {
  // Turns the y axis over: with a height of 600, y = 599 becomes row 0 and y = 0 becomes row 599.
  const float fromTop = float(loop_.engine().screen.height) - 1 - p.y;
  // Appended piece by piece: g++ 12 warns falsely on "(" + std::string.
  std::string text = "(";
  text += Number(std::floor(p.x));
  text += ", ";
  text += Number(std::floor(fromTop));
  text += ")";
  return text;
}

bool ScriptRunner::PointAtWorld(Vector2 world, std::string& why) {
  Camera* camera = Camera::main();
  if (!camera) {
    why = "there is no main camera";
    return false;
  }
  const Vector2 point = camera->WorldToScreenPoint(Vector3(world)).xy();
  const std::string where = "world (" + Number(world.x) + ", " + Number(world.y) + ")";
  // Checked before the pointer moves, so a failing step leaves it where it was.
  if (!InsideWindow(point)) {
    const Screen& screen = engine().screen;
    why = where + " is at window pixel " + WindowPixelText(point) + ", outside the window (" +
          std::to_string(screen.width) + " x " + std::to_string(screen.height) + ")";
    return false;
  }
  PointAt(point);
  // Must follow PointAt, which clears the note. Lying under an interface element does not fail
  // this step, since the script may mean to point there.
  if (EventSystem* events = EventSystem::current()) {
    const std::vector<RaycastResult> hits = events->RaycastAll(point);
    if (!hits.empty()) pointerNote_ = "the pointer at " + where + " is over the interface element " + Quoted(hits.front().gameObject->name());
  }
  return true;
}

std::string ScriptRunner::WhyNotUnderPointer(GameObject& target, Vector2 point) {
  // The results below are this prefix with a cause, or an empty string when the press would
  // arrive. Click takes an empty string as permission to go on.
  const std::string prefix = target.name() + " is not under the pointer at " + WindowPixelText(point) + ": ";
  // Scroll views first: scrolling (scroll-to) is what brings such an element
  // into the window.
  for (ScrollRect* view : ScrollViewsAround(target))
    if (!view->ViewRect().Contains(point)) return prefix + "outside its scroll view";
  if (!InsideWindow(point)) return prefix + "outside the window";
  EventSystem* events = EventSystem::current();
  // Without an event system no interface ray can be cast, so nothing is reported as covering the
  // target.
  if (!events) return {};
  const std::vector<RaycastResult> hits = events->RaycastAll(point);
  // An interface element must be hit to take the press. For a scene object an empty list is the
  // good case, since no interface lies in front of it.
  if (hits.empty()) return HasRectTransform(target) ? prefix + "nothing there takes the pointer" : std::string{};
  GameObject& top = *hits.front().gameObject;
  // The element itself, something inside it, or what holds it and catches
  // the ray for it: the press reaches the element.
  const bool reaches = HasRectTransform(target) && (IsSelfOrBelow(top, target) || IsSelfOrBelow(target, top));
  // For a target without a RectTransform, reaches is false, so whatever interface element was hit
  // counts as covering it.
  return reaches ? std::string{} : prefix + "covered by " + top.name();
}

bool ScriptRunner::AimAt(const std::string& name, std::string& why, Vector2& point) {
  LayOutAsDrawn();
  GameObject* target = SceneLookup::FindActive(engine(), name, HasRectTransform);
  if (target) {
    point = target->GetComponent<RectTransform>()->ScreenRect().center();
  } else if ((target = SceneLookup::FindActive(engine(), name))) {
    Camera* camera = Camera::main();
    if (!camera) {
      why = "there is no main camera";
      return false;
    }
    point = camera->WorldToScreenPoint(Vector3(target->transform().position().xy())).xy();
  } else {
    why = "no active object named " + Quoted(name);
    return false;
  }
  why = WhyNotUnderPointer(*target, point);
  return why.empty();
}

bool ScriptRunner::Click(const std::string& name, std::string& why, ClickPace pace) {
  Input& input = engine().input;
  Vector2 point;
  if (!AimAt(name, why, point)) return false;
  DeliverTypedText();
  LetEarlierChangesIn(KeyCode::Mouse0);
  PointAt(point);
  input.SetMouseButton(kPrimaryButton, true);
  if (pace == ClickPace::TwoFrames) StepNow();
  input.SetMouseButton(kPrimaryButton, false);
  if (!engine().quitRequested()) StepNow();
  return true;
}

bool ScriptRunner::PointAtElement(const std::string& name, std::string& why) {
  Vector2 point;
  if (!AimAt(name, why, point)) return false;
  PointAt(point);
  return true;
}

bool ScriptRunner::ScrollTo(const std::string& name, std::string& why) {
  LayOutAsDrawn();
  GameObject* element = SceneLookup::FindActive(engine(), name, HasRectTransform);
  if (!element) {
    why = "no active interface element named " + Quoted(name);
    return false;
  }
  const auto* rect = element->GetComponent<RectTransform>();
  const std::vector<ScrollRect*> views = ScrollViewsAround(*element);
  // Views are handled from the innermost outwards, and the rectangle is read anew for each one,
  // because scrolling an inner view moves the element within the outer ones.
  for (ScrollRect* view : views) view->Reveal(rect->ScreenRect());
  // A frame runs before the positions are measured again below.
  if (!engine().quitRequested()) StepNow();
  const Screen& screen = engine().screen;
  const Rect window{0, 0, float(screen.width), float(screen.height)};
  // With no scroll view around it the element cannot be moved, so it must already lie in the
  // window.
  if (views.empty() && !Encloses(window, rect->ScreenRect())) {
    why = Quoted(name) + " is not inside a scroll view and not wholly in the window";
    return false;
  }
  // Success means that the element is wholly inside each view around it. One 300 pixels high in a
  // view of 200 fails however far it is scrolled.
  for (ScrollRect* view : views)
    if (!Encloses(view->ViewRect(), rect->ScreenRect())) {
      why = Quoted(name) + " cannot be scrolled wholly into its scroll view " + Quoted(view->gameObject().name());
      return false;
    }
  return true;
}

bool ScriptRunner::ExpectText(const ScriptStep& step, std::string& why) {
  std::optional<std::string> shown;
  // The predicate stores the text as a side effect, and the object found is not needed. The search
  // ends at the first active match that shows text, even when the text is wrong, so a later object
  // of the same name is not compared.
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

bool ScriptRunner::WaitText(const ScriptStep& step, std::string& why) {
  // Measured on the steady clock and not in engine time, since what is awaited may come from
  // outside the frames.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWaitTextSeconds);
  while (!engine().quitRequested()) {
    // Tested before a frame runs, so a text already shown passes at once. Each failed try replaces
    // why, and the final message quotes the text seen last.
    if (ExpectText(step, why)) return true;
    if (std::chrono::steady_clock::now() >= until) {
      why += " after " + Number(float(kWaitTextSeconds)) + " s";
      return false;
    }
    StepNow();
    // Keeps the loop near 60 rounds a second instead of spinning, and gives other threads time to
    // work.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  // Reached when the app quits during the wait, which Run then treats as the end of the script.
  return true;
}

bool ScriptRunner::ExpectActive(const ScriptStep& step, std::string& why) {
  // A name that no object carries counts as not active, so expecting false passes for a missing
  // object too.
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
  // The fallback ignores the active flag, so a button in a hidden panel can still be checked.
  if (!object) object = SceneLookup::FindFirst(engine(), namedWithState);
  if (!object) {
    why = "no button or input named " + Quoted(step.name);
    return false;
  }
  // Both searches accept only objects with a state, so the optional holds a value here.
  bool interactable = *InteractableState(*object);
  if (interactable == step.flag) return true;
  why = Quoted(step.name) + " is " + (interactable ? "interactable" : "not interactable") + ", expected " +
        BoolText(step.flag);
  return false;
}

bool ScriptRunner::Dump(const std::string& path, std::string& why) {
  // Without this, the screen rectangles in the dump could predate what the last frame created or
  // showed.
  LayOutAsDrawn();
  std::string error;
  if (WriteTextFileAtomic(path, SceneDump::ToJson(engine()), &error)) return true;
  why = error;
  return false;
}

bool ScriptRunner::Screenshot(const std::string& path, std::string& why) {
  // Needs no LayOutAsDrawn call, because drawing the frame does the layout.
  std::vector<std::uint8_t> png = EncodeImage(loop_.DrawFrame(), ImageFormat::Png);
  std::string error;
  if (WriteFileAtomic(path, png, &error)) return true;
  why = error;
  return false;
}

}  // namespace platform
