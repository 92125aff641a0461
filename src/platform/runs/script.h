#pragma once
// A script of the scripted mode: one step per line, parsed whole before any
// step runs so a typing error is reported before the app has done anything.
//
//   frames N | wait SECONDS | click NAME | tap NAME | point NAME | scroll-to NAME | mouse X Y | world X Y
//   down B | up B | press KEY | keydown KEY | keyup KEY | type TEXT
//   touch-down ID X Y | touch-move ID X Y | touch-up ID
//   wheel DY | expect-text NAME TEXT | wait-text NAME TEXT | expect-active NAME true|false
//   expect-interactable NAME true|false | dump PATH | screenshot PATH | quit
//
// Blank lines and lines starting with '#' are skipped. A NAME is one word or
// text in double quotes ("Soil Block"; \" and \\ inside). TEXT is the rest of
// the line after the blank that ends NAME, kept exactly; in expect-text, \n
// stands for a line feed. PATH is the rest of the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"

namespace platform {

enum class StepKind {
  Frames, Wait, Click, Tap, Point, ScrollTo, Mouse, World, Down, Up, Press, KeyDown, KeyUp, Type, Wheel, Drop,
  TouchDown, TouchMove, TouchUp,
  ExpectText, WaitText, ExpectActive, ExpectInteractable, Dump, Screenshot, Quit
};

struct ScriptStep {
  StepKind kind = StepKind::Quit;
  int line = 0;
  std::string name;  // NAME, or PATH
  std::string text;  // TEXT
  double x = 0, y = 0;  // N, SECONDS, X Y, B, DY
  int finger = 0;       // ID
  KeyCode key = KeyCode::None;
  bool flag = false;
};

struct ScriptError {
  int line = 0;
  std::string why;
  // "script:LINE: why", as the scripted mode reports a failure.
  std::string Message() const { return "script:" + std::to_string(line) + ": " + why; }
};

struct Script {
  std::vector<ScriptStep> steps;
};

// The steps of `text`, or the first line that is not a step.
std::optional<Script> ParseScript(std::string_view text, ScriptError* error);

}  // namespace platform
