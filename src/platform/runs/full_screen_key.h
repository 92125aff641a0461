#pragma once
// F11 switches full-screen mode on and off, on every screen of the app: the
// run keeps one of these across scene loads.
#include "platform/core/component.h"

namespace platform {

class FullScreenKey final : public Component {
 public:
  void Update() override;
};

}  // namespace platform
