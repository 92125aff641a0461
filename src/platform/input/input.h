#pragma once
// Keyboard, mouse and touch state for the current frame.
//
// Backends and scripts feed events between frames; the edges (key down, key
// up, wheel, typed text) they cause are seen for exactly one frame. Screen
// positions are in window pixels with the origin at the lower left.
//
// A frame sees at most one change of each key and button: a change fed
// while the key already changed this frame waits for the next frame, and
// so does everything fed after it, in order. A press and a release within
// one frame (a touchpad tap, a quick Ctrl+Z) are then a press in one frame
// and a release in the next, as a slow click is; down, up and down again
// take three frames. The pointer moves and text fed between them wait with
// them, so a release happens where it was made.
//
// A stroke fed within one frame (press, moves, release) keeps its shape:
// pointer moves fed after a mouse button changed wait for the next frame,
// so a press is seen where it was made; and a button's release waits for
// the next frame when the pointer moved in this one, so the last place the
// pointer reached is seen with the button still held.
#include <bitset>
#include <deque>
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
  bool GetKey(KeyCode k) const { return held_[Index(k)] && !used_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return down_[Index(k)] && !used_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return up_[Index(k)] && !used_[Index(k)]; }
  // A press taken by the one it was meant for (the topmost dialog's Escape):
  // to everything else the key stays up until it is pressed again.
  void Use(KeyCode k) {
    if (held_[Index(k)]) used_[Index(k)] = true;
  }
  // Either Ctrl key, or either Shift key, is held.
  bool ControlHeld() const { return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl); }
  bool ShiftHeld() const { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
  bool anyKeyDown() const { return (down_ & ~used_).any(); }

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
  // Files dropped on the window since the last frame, as paths.
  const std::vector<std::string>& droppedFiles() const { return dropped_; }

  // The named axes "Scroll Zoom" and "Scroll LR": 1 while their modifier
  // key is held, else 0. Unknown names read 0.
  float GetAxis(std::string_view name) const;

  // Feeding, from a backend or a script.
  void SetKey(KeyCode k, bool held);
  void SetMouseButton(int b, bool held) { SetKey(MouseKey(b), held); }
  void SetMousePosition(Vector2 p);
  void AddWheel(Vector2 d);
  void AddText(std::string_view text);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void AddDroppedFile(std::string path) { dropped_.push_back(std::move(path)); }
  // Lets go of every key and button now (the window lost the focus); what
  // was waiting is dropped.
  void ReleaseAll();

  // Changes fed that wait for a later frame than the next.
  bool hasWaitingChanges() const { return !waiting_.empty(); }
  // Changes the next frame has yet to see (let in from the waiting ones
  // when the last frame ended, or still waiting): it has work.
  bool hasUnseenChanges() const {
    return !waiting_.empty() || down_.any() || up_.any() || !typed_.empty() || !(wheel_ == Vector2{}) ||
           !dropped_.empty();
  }

  // Ends the frame: clears this frame's edges and lets in what waited, up
  // to the first change that must wait for a frame of its own.
  void EndFrame();

  static constexpr KeyCode kScrollZoomKey = KeyCode::LeftControl;
  static constexpr KeyCode kScrollLRKey = KeyCode::LeftShift;

 private:
  static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
  static KeyCode MouseKey(int b) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

  struct Waiting {
    enum class Kind { Key, Pointer, Wheel, Text } kind;
    KeyCode key = KeyCode::None;
    bool held = false;
    Vector2 vector;
    std::string text;
  };
  bool ChangedThisFrame(std::size_t i) const { return down_[i] || up_[i]; }
  static bool IsMouseButton(KeyCode k) { return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse6; }
  bool MustWait(const Waiting& event) const;
  void Apply(const Waiting& event);
  void ApplyKey(std::size_t i, bool held);
  void Feed(Waiting event);

  std::bitset<kKeys> held_, down_, up_;
  // Keys whose press was used, until their release has had its frame.
  std::bitset<kKeys> used_;
  // Each key as it stands once every waiting change is in.
  std::bitset<kKeys> fedHeld_;
  std::deque<Waiting> waiting_;
  // What this frame has seen so far: a mouse button changed, the pointer
  // moved.
  bool buttonChanged_ = false;
  bool pointerMoved_ = false;
  Vector2 mouse_;
  Vector2 wheel_;
  std::string typed_;
  std::vector<std::string> dropped_;
  std::vector<Touch> touches_;
};

}  // namespace platform
