#pragma once
// One event of the interface's event stream for a frame: a key going down
// or up (with its key code), a typed character, a mouse button, the wheel.
// Mouse buttons are never key events, so a key capture that starts with a
// click waits for a real key.
#include "platform/input/key_code.h"
#include "platform/base/math.h"

namespace platform {

struct InterfaceEvent {
  enum class Type { KeyDown, KeyUp, Character, MouseDown, MouseUp, ScrollWheel };

  Type type = Type::KeyDown;
  KeyCode keyCode = KeyCode::None;
  char32_t character = 0;
  int button = 0;
  Vector2 position;  // of the pointer, screen pixels
  Vector2 delta;     // wheel notches

  bool isKey() const { return type == Type::KeyDown || type == Type::KeyUp; }
  bool isMouse() const { return type == Type::MouseDown || type == Type::MouseUp || type == Type::ScrollWheel; }
  bool operator==(const InterfaceEvent&) const = default;
};

}  // namespace platform
