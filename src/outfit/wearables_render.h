#pragma once
// The outfit picture: on request, the next frame renders the picture
// camera (which frames the character) off screen at a fixed size, and a
// thread of its own writes it into the pictures folder as
// "Player_yyyyMMdd_HHmmss.<format>". A notice under `animationObj` says,
// for two seconds, where the picture was written, or why it could not be,
// once the writing thread has reported. On Android the gallery is told of
// the new file.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/picture_file.h"
#include "platform/services/picture_writer.h"
#include "platform/base/transient.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/render/bitmap.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
}  // namespace platform

namespace outfit {

class WearablesRender final : public platform::Component {
 public:
  static constexpr const char* kStem = "Player";
  static constexpr double kNoticeSeconds = 2;

  int captureWidth = 2880;
  int captureHeight = 2160;
  platform::Camera* thisCam = nullptr;
  platform::GameObject* hideObject = nullptr;
  bool optimizeForManyScreenshots = true;
  platform::ImageFormat format = platform::ImageFormat::Ppm;
  std::string folder;
  platform::Rect rect;
  bool captureScreenshot = false;
  platform::Transform* animationObj = nullptr;
  // Makes one notice (with a text label inside) under `animationObj`.
  std::function<platform::GameObject*(platform::Transform& parent)> noticeTemplate;
  std::function<void(const std::string& path)> mediaScanner;
  std::function<std::time_t()> clock = [] { return std::time(nullptr); };

  // Asks for the frame that takes it too: a window that sleeps takes it
  // at once, not at whatever wakes it next.
  void CaptureScreenshot();
  std::filesystem::path uniqueFilename(int width, int height);
  void Update() override;

  // The picture as the next capture takes it, on the main thread.
  const platform::Bitmap& RenderPicture();

 private:
  void Capture();
  void AnnounceWrittenPictures();
  void ShowNotice(const std::string& text);

  platform::Bitmap screenShot_;
  platform::Transient<platform::PendingPictures> pending_;
};

}  // namespace outfit
