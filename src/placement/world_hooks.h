#pragma once
// What the world keeper asks of the planner's other parts when it saves and
// loads: a thumbnail of the world and the world background; and what the
// planner menu asks of the picture exporter: a picture of the world, taken
// in the next frame. The picture exporter and the background changer
// implement these; a planner without them saves an empty thumbnail and
// keeps the background index itself.
#include <cstdint>
#include <functional>
#include <vector>

namespace placement {

// A thumbnail taken on the main thread, to be drawn and encoded on the
// save's thread: the encoder holds all it needs by value, and nothing it
// holds changes meanwhile.
struct TakenThumbnail {
  std::function<std::vector<std::uint8_t>()> encode;

  std::vector<std::uint8_t> Encode() const { return encode ? encode() : std::vector<std::uint8_t>{}; }
};

class ThumbnailSource {
 public:
  virtual ~ThumbnailSource() = default;
  // The whole world as it is now, with the encoder of the bytes the world
  // file stores.
  virtual TakenThumbnail MakeThumbnail() = 0;
};

class WorldBackground {
 public:
  virtual ~WorldBackground() = default;
  virtual int currentBackground() const = 0;
  virtual void ApplyBackground(int index) = 0;
};

class PictureRequest {
 public:
  virtual ~PictureRequest() = default;
  virtual void CaptureScreenshot() = 0;
};

}  // namespace placement
