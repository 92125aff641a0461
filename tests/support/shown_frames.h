#pragma once
// A window's backend without a window: frames are shown, so saves and
// restore points finish while frames go on, as in the app.
#include <string>

#include "platform/services/backend.h"

namespace testsupport {

class ShownFrames final : public platform::Backend {
 public:
  void PumpEvents(platform::Engine&) override {}
  double NextFrameTime() override { return 1.0 / 60; }
  bool showsFrames() const override { return true; }
  void Present(const platform::Bitmap&) override {}
  void SetFullScreen(bool) override {}
  void SetClipboardText(const std::string&) override {}
  std::string GetClipboardText() override { return ""; }
};

}  // namespace testsupport
