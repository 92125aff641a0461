#pragma once
// Keyboard, mouse and touch state for the current frame.
//
// Backends and scripts feed events between frames; the edges (key down, key
// up, wheel, typed text) they cause are seen for exactly one frame. Screen
// positions are in window pixels with the origin at the lower left.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/base/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  bool GetKey(KeyCode k) const { return held_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
  bool anyKeyDown() const { return down_.any(); }

  bool GetMouseButton(int b) const { return GetKey(MouseKey(b)); }
  bool GetMouseButtonDown(int b) const { return GetKeyDown(MouseKey(b)); }
  bool GetMouseButtonUp(int b) const { return GetKeyUp(MouseKey(b)); }
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseScrollDelta() const { return wheel_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[i]; }

  // The primary pointer: the first touch when the screen is touched, else
  // the mouse with its primary button.
  bool PrimaryHeld() const { return !touches_.empty() || GetMouseButton(0); }
  bool PrimaryDown() const {
    return (!touches_.empty() && touches_[0].phase == TouchPhase::Began) || GetMouseButtonDown(0);
  }
  Vector2 primaryPosition() const { return touches_.empty() ? mouse_ : touches_[0].position; }

  // Text typed this frame.
  const std::string& inputString() const { return typed_; }

  // The named axes "Scroll Zoom" and "Scroll LR": 1 while their modifier
  // key is held, else 0. Unknown names read 0.
  float GetAxis(std::string_view name) const;

  // Feeding, from a backend or a script.
  void SetKey(KeyCode k, bool held);
  void SetMouseButton(int b, bool held) { SetKey(MouseKey(b), held); }
  void SetMousePosition(Vector2 p) { mouse_ = p; }
  void AddWheel(Vector2 d) { wheel_ = wheel_ + d; }
  void AddText(std::string_view text) { typed_ += text; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void ReleaseAll();

  // Ends the frame: clears this frame's edges.
  void EndFrame();

  static constexpr KeyCode kScrollZoomKey = KeyCode::LeftControl;
  static constexpr KeyCode kScrollLRKey = KeyCode::LeftShift;

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static KeyCode MouseKey(int b) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

  std::bitset<kKeys> held_, down_, up_;
  Vector2 mouse_;
  Vector2 wheel_;
  std::string typed_;
  std::vector<Touch> touches_;
};

}  // namespace platform
