#include "export/to_png.h"

#include "export/picture_writer.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "tools/hotkeys.h"

namespace exporter {
namespace {

constexpr const char* kPreviewName = "Current Block Template";
constexpr float kPreviewAlpha = 0.5f;
constexpr float kPictureScale = 2;

void SetShown(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetScale(platform::GameObject* object, float scale) {
  if (object) object->transform().set_localScale({scale, scale, 1});
}

// The read-back is an RGB picture: whatever the camera leaves see-through
// is stored opaque.
void MakeOpaque(platform::Bitmap& picture) {
  for (platform::Rgba8& p : picture.pixels()) p.a = 255;
}

}  // namespace

void ToPNG::Start() {
  if (thisCam) thisCam->orthographicSize = kNormalHalfHeight;
  SetScale(bg, kBackgroundScale);
}

std::string ToPNG::worldName() const { return manager ? manager->world : std::string("world1"); }

void ToPNG::ShowBackgroundPicture(bool shown) {
  int index = bgc ? bgc->currentBackground() : 0;
  if (index >= 0 && index < static_cast<int>(backgrounds.size())) SetShown(backgrounds[index], shown);
}

void ToPNG::SetPreviewAlpha(float alpha) {
  platform::GameObject* preview = platform::GameObject::Find(kPreviewName);
  if (!preview) return;
  if (auto* renderer = preview->GetComponent<platform::SpriteRenderer>()) renderer->color.a = alpha;
}

ToPNG::Prepared ToPNG::PrepareScene() {
  Prepared prepared;
  if (hiddenObject) {
    prepared.hiddenWasShown = hiddenObject->activeSelf();
    hiddenObject->SetActive(false);
  }
  SetShown(mainBG, false);
  ShowBackgroundPicture(true);
  SetShown(tempBlockPlacement, false);
  SetPreviewAlpha(0);
  return prepared;
}

void ToPNG::RestoreScene(const Prepared& prepared) {
  if (hiddenObject && prepared.hiddenWasShown) hiddenObject->SetActive(true);
  SetShown(mainBG, true);
  ShowBackgroundPicture(false);
  SetShown(tempBlockPlacement, true);
  SetPreviewAlpha(kPreviewAlpha);
}

platform::Bitmap& ToPNG::Target(SharedPicture& target, int width, int height) {
  if (!target || target.use_count() > 1 || target->width() != width || target->height() != height)
    target = std::make_shared<platform::Bitmap>(width, height);
  return *target;
}

void ToPNG::ReleaseTargets() {
  if (optimizeForManyScreenshots) return;
  pictureTarget_ = {};
  thumbnailTarget_ = {};
}

const platform::Bitmap& ToPNG::RenderThumbnail() {
  Prepared prepared = PrepareScene();
  platform::Bitmap& target = Target(thumbnailTarget_, captureWidthTemp, captureHeightTemp);
  if (thisCam) {
    thisCam->transform().set_localPosition(kNormalPosition);
    thisCam->orthographicSize = kNormalHalfHeight;
    thisCam->Render(target);
  }
  MakeOpaque(target);
  RestoreScene(prepared);
  return target;
}

std::vector<std::uint8_t> ToPNG::CreateTemplate() {
  std::vector<std::uint8_t> bytes = ThumbnailBytes(RenderThumbnail(), format);
  ReleaseTargets();
  return bytes;
}

placement::RenderedThumbnail ToPNG::MakeThumbnail() {
  RenderThumbnail();
  placement::RenderedThumbnail thumbnail{thumbnailTarget_, [format = format](const platform::Bitmap& picture) {
                                           return ThumbnailBytes(picture, format);
                                         }};
  ReleaseTargets();
  return thumbnail;
}

const platform::Bitmap& ToPNG::RenderWorldPicture() {
  Prepared prepared = PrepareScene();
  SetShown(blockPlacement, true);
  SetShown(baseArea, true);
  SetScale(blockPlacement, kPictureScale);
  SetScale(baseArea, kPictureScale);
  SetScale(bg, kBackgroundScale * kPictureScale);
  // The flat backgrounds grow about the grid's origin too, as all else does,
  // so the picture is the thumbnail at twice the size.
  const platform::Vector3 bgAt = bg ? bg->transform().localPosition() : platform::Vector3{};
  if (bg) bg->transform().set_localPosition({bgAt.x * kPictureScale, bgAt.y * kPictureScale, bgAt.z});
  platform::Bitmap& target = Target(pictureTarget_, captureWidth, captureHeight);
  if (thisCam) {
    thisCam->transform().set_localPosition({kNormalPosition.x * kPictureScale, kNormalPosition.y * kPictureScale, -10});
    thisCam->orthographicSize = kNormalHalfHeight * kPictureScale;
    thisCam->Render(target);
    thisCam->transform().set_localPosition(kNormalPosition);
    thisCam->orthographicSize = kNormalHalfHeight;
  }
  MakeOpaque(target);
  RestoreScene(prepared);
  SetScale(blockPlacement, 1);
  SetScale(baseArea, 1);
  SetScale(bg, kBackgroundScale);
  if (bg) bg->transform().set_localPosition(bgAt);
  return target;
}

std::filesystem::path ToPNG::uniqueFilename(int, int) {
  std::filesystem::path path = NewPicturePath(worldName(), clock(), format);
  folder = path.parent_path().string();
  return path;
}

void ToPNG::Update() {
  AnnounceWrittenPictures();
  if (PictureKeyPressed()) captureScreenshot = true;
  if (!captureScreenshot) return;
  captureScreenshot = false;
  Capture();
}

bool ToPNG::PictureKeyPressed() const {
  // The fixed key gives way to a hot key on S (the statistics, by default),
  // so one press never does both; the Picture button always works.
  constexpr platform::KeyCode kPictureKey = platform::KeyCode::S;
  const bool typing = searchField && searchField->isFocused();
  return !typing && !tools::Hotkeys::CurrentlyBinds(kPictureKey) &&
         platform::Engine::Current().input.GetKeyDown(kPictureKey);
}

void ToPNG::Capture() {
  const platform::Bitmap& picture = RenderWorldPicture();
  std::filesystem::path path = uniqueFilename(picture.width(), picture.height());
  pending_.Add(PictureWriter::Current().Write(path, pictureTarget_, format));
  ReleaseTargets();
}

void ToPNG::AnnounceWrittenPictures() {
  if (pending_.empty()) return;
  for (const PictureReport& report : pending_.TakeEnded(PictureWriter::Current())) {
    ShowNotice(ScreenshotNotice(report));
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
  platform::Ref<platform::GameObject> target(object);
  co_await platform::WaitForSeconds{kNoticeSeconds};
  if (target) platform::Destroy(target.get());
}

}  // namespace exporter
