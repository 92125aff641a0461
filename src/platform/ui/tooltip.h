#pragma once
// A tooltip: when the pointer rests kRestSeconds on an element that has
// something to say, a small box beside the pointer says it. It hides as
// soon as the pointer leaves that element or a button is pressed. What an
// element says is its TooltipText (on it or a parent), else what textFor
// gives for it (the palette's slots name their item that way).
//
// Put it on a layer that spans the screen, above what it explains; `box` is
// that layer's child and `label` the box's text.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"

namespace platform {

class GameObject;
class RectTransform;
class Text;

class Tooltip final : public Component {
 public:
  static constexpr double kRestSeconds = 0.4;
  static constexpr float kPadding = 6;
  static constexpr Vector2 kOffset{16, -20};  // from the pointer, in canvas units

  Ref<RectTransform> box;  // shown and hidden; `label` is its child
  Ref<Text> label;
  std::function<std::string(const GameObject*)> textFor;

  void Update() override;

  // What the tooltip says over `object` (or anything inside it); "" when
  // it has nothing to say.
  std::string TextFor(const GameObject* object) const;

 private:
  bool StillUnder(Vector2 pointer) const;
  void Hide();
  void ShowAt(Vector2 pointer);

  Ref<GameObject> over_;
  static constexpr Vector2 kNowhere{-1e9f, -1e9f};
  Vector2 lastPointer_ = kNowhere;
  std::vector<RaycastResult> hits_;
  double restingSince_ = 0;  // clock time the pointer came onto over_
  bool settled_ = false;     // the rest was long enough: shown, or nothing to say
  bool shown_ = false;
};

}  // namespace platform
