#pragma once
// The overlay that plays when one menu panel gives way to another: it shows
// at full strength when restarted and fades out over the closing time.
#include "platform/core/component.h"

namespace platform {
class Image;
}

namespace shell {

class ClosingOverlay : public platform::Component {
 public:
  platform::Image* image = nullptr;
  float seconds = 0.25f;
  float startAlpha = 0.85f;

  void Restart();
  void Update() override;

 private:
  double restartedAt_ = 0;
};

}  // namespace shell
