#pragma once
// Colours a drop-down entry's label by its toggle: `selected` while the
// entry is the chosen one, `ori` otherwise.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace tools {

class DropdownCheck : public platform::Component {
 public:
  platform::Ref<platform::Toggle> itemToggle;  // none: the toggle on this object
  platform::Ref<platform::Text> text;          // none: the first label below this object
  platform::Color ori = platform::Color::White();
  platform::Color selected = platform::Color::White();

  void Start() override;
  void Update() override;
};

}  // namespace tools
