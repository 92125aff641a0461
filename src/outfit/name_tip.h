#pragma once
// The name shown above the control under the pointer (an item's icon, a
// section's button), or below it at the window's top edge, always whole
// inside the window and as wide as the name. Controls are added with their
// names; every frame the tip follows the one the pointer is over, and hides
// when there is none.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

#include "platform/base/math.h"

namespace platform {
class GameObject;
class RectTransform;
class Selectable;
class Text;
}  // namespace platform

namespace outfit {

class NameTip final : public platform::Component {
 public:
  // The tip's box, placed and shown, and its text inside it.
  platform::GameObject* box = nullptr;
  platform::Text* label = nullptr;

  void Add(platform::Selectable& control, std::string name);
  void Update() override;
  bool shown() const;
  const std::string& text() const;

 private:
  static constexpr float kMinWidth = 80, kTextMargin = 24;

  static platform::Vector2 Placement(const platform::Rect& control, const platform::RectTransform& area,
                                     platform::Vector2 size);
  void ShowOver(const platform::Selectable& control, const std::string& name);

  std::vector<std::pair<platform::Ref<platform::Selectable>, std::string>> controls_;
  const platform::Selectable* over_ = nullptr;
};

}  // namespace outfit
