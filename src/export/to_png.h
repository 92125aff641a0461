#pragma once
// Renders the planner's world off screen through its own camera: the
// thumbnail stored with every save (the whole grid at 18 pixels a cell),
// and the world picture the user asks for (36 pixels a cell), written into
// the pictures folder on a thread of its own and announced on screen once
// the thread reports that it was written (or why it was not).
//
// The frame that asks for a world picture, and a save asking for its
// thumbnail, only take a snapshot of what the camera shows: the thread that
// writes the picture, or the save worker, draws and encodes it, so the
// planner's frames go on meanwhile. Drawn at once (the command line), one
// render target per size is kept, so a world picture taken after a
// thumbnail is still full size and a thumbnail after a world picture still
// a thumbnail.
//
// The key "s" also asks for a world picture, unless a hot key is bound to S
// (the statistics key of a first run): one press never does both.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/picture_file.h"
#include "platform/services/picture_writer.h"
#include "platform/base/transient.h"
#include "placement/world_hooks.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/input/key_code.h"
#include "platform/services/file_clock.h"

namespace platform {
class GameObject;
class InputField;
class Transform;
}  // namespace platform

namespace placement {
class XMLManager;
}

namespace exporter {

class ToPNG : public platform::Component, public placement::ThumbnailSource, public placement::PictureRequest {
 public:
  static constexpr float kNormalHalfHeight = 30;
  static constexpr platform::Vector3 kNormalPosition{0.5f, 0.5f, -10};
  static constexpr float kNoticeSeconds = 2;
  // Of `bg`, the flat background pictures' parent, in the thumbnail.
  static constexpr float kBackgroundScale = kNormalHalfHeight / 10 * 2;

  int captureWidth = 2880;
  int captureHeight = 2160;
  int captureWidthTemp = 1440;
  int captureHeightTemp = 1080;
  platform::Camera* thisCam = nullptr;
  platform::GameObject* hiddenObject = nullptr;
  bool optimizeForManyScreenshots = true;
  platform::ImageFormat format = platform::ImageFormat::Ppm;
  std::string folder;
  bool captureScreenshot = false;
  // Makes the notice under `canvas` (its text is set by the caller).
  std::function<platform::GameObject*(platform::Transform& canvas)> noticeTemplate;
  platform::Transform* canvas = nullptr;
  placement::XMLManager* manager = nullptr;
  platform::GameObject* bg = nullptr;
  placement::WorldBackground* bgc = nullptr;
  std::vector<platform::GameObject*> backgrounds;
  platform::InputField* searchField = nullptr;
  // Whether a hot key is bound to a key, which the picture key then leaves
  // to it; unset: none is.
  std::function<bool(platform::KeyCode)> hotKeyOn;
  platform::GameObject* blockPlacement = nullptr;
  platform::GameObject* baseArea = nullptr;
  // Narrows the world picture's camera (to what the planner shows, when
  // the user asks for that); thumbnails always show the whole world.
  std::function<void(platform::Camera&)> narrowWorldPicture;
  // Android's gallery learns of new files through this; nothing elsewhere.
  std::function<void(const std::string& path)> mediaScanner;
  std::function<std::time_t()> clock = [] { return platform::FileClock::Now(); };

  void Start() override;
  void Update() override;

  // Asks for the frame that takes it too: a window that sleeps takes it
  // at once, not at whatever wakes it next.
  void CaptureScreenshot() override;
  std::vector<std::uint8_t> CreateTemplate();
  placement::TakenThumbnail MakeThumbnail() override;
  std::filesystem::path uniqueFilename(int width, int height);
  platform::Routine DestroyObject(platform::GameObject* object);

  // The world picture as it would be written now (the capture's steps 3-5
  // and 9), for the command line, and the thumbnail: drawn at once.
  const platform::Bitmap& RenderWorldPicture();
  const platform::Bitmap& RenderThumbnail();

 private:
  struct Prepared {
    bool hiddenWasShown = false;
  };
  Prepared PrepareScene();
  platform::Camera::Snapshot TakeSnapshot(int width, int height, bool narrowed = false);
  platform::Camera::Snapshot TakeWorldPicture();
  void RestoreScene(const Prepared& prepared);
  void ShowBackgroundPicture(bool shown);
  static platform::Bitmap& Target(platform::Bitmap& target, int width, int height);
  void ReleaseTargets();
  bool PictureKeyPressed() const;
  void Capture();
  void ShowNotice(const std::string& text);
  void AnnounceWrittenPictures();
  std::string worldName() const;

  platform::Bitmap pictureTarget_;
  platform::Bitmap thumbnailTarget_;
  platform::Transient<platform::PendingPictures> pending_;
};

}  // namespace exporter
