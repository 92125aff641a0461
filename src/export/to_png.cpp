/*
 * Takes pictures of the world through one camera, either drawn at once into kept bitmaps or as a
 * closure that another thread draws later. TakeSnapshot is the common step: it arranges the scene,
 * sets the camera, records the view and puts the scene back. A request only sets
 * `captureScreenshot`; Update then takes the snapshot, hands the drawing to the picture writer and
 * keeps the ticket in `pending_`, and later Updates turn ended tickets into notices. The closures
 * work on the snapshot and never touch the scene.
 */
#include "export/to_png.h"

#include "platform/services/picture_writer.h"
#include "placement/layers.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/worker_pool.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace exporter {
namespace {

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetScale(platform::GameObject* object, float scale) {
  if (object) object->transform().set_localScale({scale, scale, 1});
}

// The read-back is an RGB picture: whatever the camera leaves see-through
// is stored opaque.
void DrawOpaque(platform::Camera::Snapshot& snapshot, platform::Bitmap& picture, platform::WorkerPool* pool) {
  snapshot.Draw(picture, pool);
  for (platform::Rgba8& p : picture.pixels()) p.a = 255;
}

// The snapshot's picture of this size, drawn when called on the thread
// that writes it.
std::function<platform::Bitmap()> DrawingLater(platform::Camera::Snapshot snapshot, int width, int height) {
  // std::function may copy its callable, so the snapshot sits behind a shared pointer: copies
  // share one snapshot, and the closure can hand it to DrawOpaque as non-const without being
  // mutable itself. The null pool keeps the closure independent of the engine's worker pool.
  return [snapshot = std::make_shared<platform::Camera::Snapshot>(std::move(snapshot)), width, height] {
    platform::Bitmap picture(width, height);
    DrawOpaque(*snapshot, picture, nullptr);
    return picture;
  };
}

platform::WorkerPool* PoolOfThisThread() {
  return platform::Engine::HasCurrent() ? &platform::WorkerPool::Of(platform::Engine::Current()) : nullptr;
}

}  // namespace

void ToPNG::Start() {
  if (thisCam) thisCam->orthographicSize = kNormalHalfHeight;
  SetScale(bg, kBackgroundScale);
}

std::string ToPNG::worldName() const { return manager ? manager->world : std::string("world1"); }

void ToPNG::ShowBackgroundPicture(bool shown) {
  // Without `bgc` the first picture is used; an index outside `backgrounds` shows or hides
  // nothing.
  int index = bgc ? bgc->currentBackground() : 0;
  if (index >= 0 && index < static_cast<int>(backgrounds.size())) SetShown(backgrounds[index], shown);
}

// Remembers whether `hiddenObject` was on, so that RestoreScene does not switch on an object that
// was already off. Each call needs its RestoreScene, or the background picture stays shown.
ToPNG::Prepared ToPNG::PrepareScene() {
  Prepared prepared;
  if (hiddenObject) {
    prepared.hiddenWasShown = hiddenObject->activeSelf();
    hiddenObject->SetActive(false);
  }
  ShowBackgroundPicture(true);
  return prepared;
}

void ToPNG::RestoreScene(const Prepared& prepared) {
  if (hiddenObject && prepared.hiddenWasShown) hiddenObject->SetActive(true);
  ShowBackgroundPicture(false);
}

platform::Bitmap& ToPNG::Target(platform::Bitmap& target, int width, int height) {
  if (target.width() != width || target.height() != height) target = platform::Bitmap(width, height);
  return target;
}

void ToPNG::ReleaseTargets() {
  if (optimizeForManyScreenshots) return;
  pictureTarget_ = {};
  thumbnailTarget_ = {};
}

// Both pictures show the same view, the whole grid and the world's layers
// alone (no tool's overlay, whatever the tool); the world picture has twice
// the pixels and may be narrowed (`narrowWorldPicture`). Only the taking runs here: the drawing is the caller's.
platform::Camera::Snapshot ToPNG::TakeSnapshot(int width, int height, bool narrowed) {
  if (!thisCam) return {};
  Prepared prepared = PrepareScene();
  // The camera is set afresh for every snapshot, because `narrowWorldPicture` may have changed it
  // for the one before. Narrowing has to come after these lines, or they would undo it.
  thisCam->transform().set_localPosition(kNormalPosition);
  // Half the height is 30 units, so the view is 60 high: 2160 / 60 = 36 pixels a unit for the
  // world picture, 1080 / 60 = 18 for the thumbnail.
  thisCam->orthographicSize = kNormalHalfHeight;
  thisCam->cullingMask = placement::PictureLayers();
  thisCam->renderingLayerMask = ~std::uint32_t{0};
  if (narrowed && narrowWorldPicture) narrowWorldPicture(*thisCam);
  platform::Camera::Snapshot snapshot = thisCam->TakeSnapshot(width, height);
  RestoreScene(prepared);
  return snapshot;
}

platform::Camera::Snapshot ToPNG::TakeWorldPicture() {
  // Both objects must be on before the snapshot is taken, as it records only what is shown then.
  // They stay on afterwards.
  SetShown(blockPlacement, true);
  SetShown(baseArea, true);
  return TakeSnapshot(captureWidth, captureHeight, true);
}

const platform::Bitmap& ToPNG::RenderThumbnail() {
  platform::Camera::Snapshot snapshot = TakeSnapshot(captureWidthTemp, captureHeightTemp);
  platform::Bitmap& target = Target(thumbnailTarget_, captureWidthTemp, captureHeightTemp);
  DrawOpaque(snapshot, target, PoolOfThisThread());
  return target;
}

std::vector<std::uint8_t> ToPNG::CreateTemplate() {
  // RenderThumbnail returns a reference to `thumbnailTarget_`, so the bytes have to be made before
  // ReleaseTargets may empty it.
  std::vector<std::uint8_t> bytes = platform::ThumbnailBytes(RenderThumbnail(), format);
  ReleaseTargets();
  return bytes;
}

placement::TakenThumbnail ToPNG::MakeThumbnail() {
  auto draw = DrawingLater(TakeSnapshot(captureWidthTemp, captureHeightTemp), captureWidthTemp, captureHeightTemp);
  // `format` is copied into the closure, which may run on another thread after the member has
  // changed.
  return {[draw = std::move(draw), format = format] { return platform::ThumbnailBytes(draw(), format); }};
}

const platform::Bitmap& ToPNG::RenderWorldPicture() {
  platform::Camera::Snapshot snapshot = TakeWorldPicture();
  platform::Bitmap& target = Target(pictureTarget_, captureWidth, captureHeight);
  DrawOpaque(snapshot, target, PoolOfThisThread());
  return target;
}

// The name comes from the world, the clock and the format; the size arguments play no part.
// `folder` is updated as a side effect.
std::filesystem::path ToPNG::uniqueFilename(int, int) {
  std::filesystem::path path = platform::NewPicturePath(worldName(), clock(), format);
  folder = path.parent_path().string();
  return path;
}

void ToPNG::CaptureScreenshot() {
  captureScreenshot = true;
  platform::Engine::Current().RequestFrame();
}

void ToPNG::Update() {
  // Runs before any capture, so a picture asked for in this frame is announced in the next one at
  // the earliest, even when the writer awaits reports.
  AnnounceWrittenPictures();
  if (PictureKeyPressed()) captureScreenshot = true;
  if (!captureScreenshot) return;
  // Cleared before capturing, so requests made since the last Update, by key or by button, give
  // one picture together.
  captureScreenshot = false;
  Capture();
}

bool ToPNG::PictureKeyPressed() const {
  // The fixed key gives way to a hot key on S (the statistics, by default),
  // so one press never does both; the Picture button always works.
  constexpr platform::KeyCode kPictureKey = platform::KeyCode::S;
  const bool typing = searchField && searchField->isFocused();
  return !typing && !(hotKeyOn && hotKeyOn(kPictureKey)) &&
         platform::Engine::Current().input.GetKeyDown(kPictureKey);
}

// The frame that asks only takes the picture; its writing job draws it.
void ToPNG::Capture() {
  platform::Camera::Snapshot snapshot = TakeWorldPicture();
  std::filesystem::path path = uniqueFilename(captureWidth, captureHeight);
  // The path is kept beside the ticket so that a job which ends without a report can still be
  // named in the notice.
  pending_->Add(path, platform::PictureWriter::Current().DrawAndWrite(path, DrawingLater(std::move(snapshot), captureWidth, captureHeight), format));
}

void ToPNG::AnnounceWrittenPictures() {
  if (pending_->empty()) return;
  for (const platform::PictureReport& report : pending_->TakeEnded(platform::PictureWriter::Current())) {
    ShowNotice(platform::ScreenshotNotice(report));
    if (report.written() && mediaScanner && platform::Application::platform() == platform::Platform::Android)
      mediaScanner(report.path.string());
  }
}

void ToPNG::ShowNotice(const std::string& text) {
  if (!canvas || !noticeTemplate) return;
  platform::GameObject* notice = noticeTemplate(*canvas);
  if (!notice) return;
  if (auto* label = notice->GetComponentInChildren<platform::Text>(true)) label->text = text;
  StartCoroutine(DestroyObject(notice));
}

platform::Routine ToPNG::DestroyObject(platform::GameObject* object) {
  // The notice may be destroyed by something else during the wait, so it is held by a Ref and
  // tested again; a raw pointer could dangle by then.
  platform::Ref<platform::GameObject> target(object);
  co_await platform::WaitForSeconds{kNoticeSeconds};
  if (target) platform::Destroy(target.get());
}

}  // namespace exporter
