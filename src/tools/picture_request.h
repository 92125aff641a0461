#pragma once
// What the planner menu asks of the picture exporter: a picture of the
// world, taken in the next frame. The exporter implements it; the menu
// knows nothing else of it.
namespace tools {

class PictureRequest {
 public:
  virtual ~PictureRequest() = default;
  virtual void CaptureScreenshot() = 0;
};

}  // namespace tools
