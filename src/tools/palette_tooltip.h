#pragma once
// A tooltip for the palette: when the pointer rests 0.4 s on an item slot
// or a variant button, a small box beside the pointer names the item (and,
// on the variant bar, which variant and its digit key). It hides as soon as
// the pointer leaves that button or a button is pressed.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/event_system.h"
#include "platform/base/math.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace tools {

class PaletteTooltip : public platform::Component {
 public:
  static constexpr double kRestSeconds = 0.4;
  static constexpr float kPadding = 6;
  static constexpr platform::Vector2 kOffset{16, -20};  // from the pointer, in canvas units

  platform::Ref<platform::RectTransform> box;  // shown and hidden; `label` is its child
  platform::Ref<platform::Text> label;

  void Update() override;

  // What the tooltip says over `object` (a slot, a variant button or
  // anything inside one); "" over anything else.
  static std::string TextFor(const platform::GameObject* object);

 private:
  bool StillUnder(platform::Vector2 pointer) const;
  void Hide();
  void ShowAt(platform::Vector2 pointer);

  platform::Ref<platform::GameObject> over_;
  static constexpr platform::Vector2 kNowhere{-1e9f, -1e9f};
  platform::Vector2 lastPointer_ = kNowhere;
  std::vector<platform::RaycastResult> hits_;
  double restingSince_ = 0;  // clock time the pointer came onto over_
  bool settled_ = false;  // the rest was long enough: shown, or nothing to say
  bool shown_ = false;
};

}  // namespace tools
