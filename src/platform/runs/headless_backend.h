#pragma once
// The backend without a window: frames stand for 1/60 s each whatever the
// real time, nothing is shown, and the clipboard is a buffer of the run.
// Runs driven by it repeat exactly.
#include "platform/services/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  void PumpEvents(Engine&) override {}
  double NextFrameTime() override { return kFrameTime; }
  bool showsFrames() const override { return false; }
  void Present(const Bitmap&) override {}
  void SetFullScreen(bool) override {}
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string GetClipboardText() override { return clipboard_; }

 private:
  std::string clipboard_;
};

}  // namespace platform
