#pragma once
// One button of the variant bar: a click (or its digit key) makes the item
// in hand draw this button's picture and leaves remove mode. While the item
// already draws it, the button reads as pressed, except in remove mode,
// where choosing it again is the way back to placing.
#include "placement/build_system.h"
#include "platform/ui/button.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace tools {

class SwitchHandler : public platform::Component {
 public:
  platform::SpritePtr sprite;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Button> btn;
  platform::Ref<placement::BuildSystem> buildSystem;

  void Start() override;
  void Update() override;
  void ChangeSprite();
};

}  // namespace tools
