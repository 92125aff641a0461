#pragma once
// The cover that plays when a menu panel gives way: see-through when
// restarted, it fades in over the panel being left until, at the end of the
// closing time, it covers it in the background's colour, so the old content
// fades out.
#include "platform/core/component.h"

namespace platform {
class Image;
}

namespace shell {

class ClosingOverlay : public platform::Component {
 public:
  platform::Image* image = nullptr;
  float seconds = 0.25f;

  void Restart();
  void Update() override;

 private:
  double restartedAt_ = 0;
};

}  // namespace shell
