/*
 * Takes a picture in two stages: a request sets a flag, and the next Update renders the camera and
 * hands the bitmap to the picture writer. Later Updates collect the writer's reports and turn each
 * into a short-lived notice.
 */
#include "outfit/wearables_render.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"

namespace outfit {

std::filesystem::path WearablesRender::uniqueFilename(int, int) {
  std::filesystem::path path = platform::NewPicturePath(kStem, clock(), format);
  folder = path.parent_path().string();
  return path;
}

void WearablesRender::CaptureScreenshot() {
  captureScreenshot = true;
  platform::Engine::Current().RequestFrame();
}

void WearablesRender::Update() {
  AnnounceWrittenPictures();
  if (!captureScreenshot) return;
  // One flag serves all requests, so several before the same Update give one picture.
  captureScreenshot = false;
  Capture();
}

const platform::Bitmap& WearablesRender::RenderPicture() {
  // Remembers whether the object was active, so one that was already off is not switched on
  // afterwards.
  const bool hidden = hideObject && hideObject->activeSelf();
  if (hidden) hideObject->SetActive(false);
  // The size is read only when the bitmap is empty. While the bitmap is kept between captures, a
  // changed captureWidth or captureHeight has no effect.
  if (screenShot_.empty()) {
    rect = {0, 0, float(captureWidth), float(captureHeight)};
    screenShot_ = platform::Bitmap(captureWidth, captureHeight);
  }
  if (thisCam) thisCam->Render(screenShot_);
  // The file is RGB: whatever the camera leaves see-through is stored opaque.
  for (platform::Rgba8& p : screenShot_.pixels()) p.a = 255;
  if (hidden) hideObject->SetActive(true);
  return screenShot_;
}

void WearablesRender::Capture() {
  RenderPicture();
  std::filesystem::path path = uniqueFilename(int(rect.width), int(rect.height));
  auto& writer = platform::PictureWriter::Current();
  if (optimizeForManyScreenshots) {
    // Passing the bitmap without a move keeps it here for the next capture to draw into. The other
    // branch gives it away and resets it, so the next render allocates anew.
    pending_->Add(path, writer.Write(path, screenShot_, format));
  } else {
    pending_->Add(path, writer.Write(path, std::move(screenShot_), format));
    screenShot_ = {};
  }
}

void WearablesRender::AnnounceWrittenPictures() {
  if (pending_->empty()) return;
  for (const platform::PictureReport& report : pending_->TakeEnded(platform::PictureWriter::Current())) {
    // Failed writes are announced too; only written files go on to the media scanner.
    ShowNotice(platform::ScreenshotNotice(report));
    if (report.written() && mediaScanner && platform::Application::platform() == platform::Platform::Android)
      mediaScanner(report.path.string());
  }
}

void WearablesRender::ShowNotice(const std::string& text) {
  if (!animationObj || !noticeTemplate) return;
  platform::GameObject* notice = noticeTemplate(*animationObj);
  if (!notice) return;
  if (auto* label = notice->GetComponentInChildren<platform::Text>(true)) label->text = text;
  platform::Destroy(notice, kNoticeSeconds);
}

}  // namespace outfit
