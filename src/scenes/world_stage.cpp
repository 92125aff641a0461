#include "scenes/world_stage.h"

#include "export/to_png.h"
#include "placement/placed_item.h"
#include "platform/render/camera.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "scenes/app_style.h"
#include "tools/palette_builder.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;

// The 80 x 60 world as a sky that darkens upward, drawn under every item so
// the grid's edges show against the view around it.
void BuildSky(platform::Transform& baseArea) {
  constexpr int kRows = 60;
  platform::Bitmap sky(1, kRows);
  for (int y = 0; y < kRows; ++y) {
    float t = static_cast<float>(y) / (kRows - 1);
    sky.at(0, y) = platform::ToRgba8({platform::Lerp(0.55f, 0.30f, t), platform::Lerp(0.75f, 0.52f, t),
                                      platform::Lerp(0.95f, 0.82f, t), 1});
  }
  auto* object = GameObject::Create("World Area", &baseArea);
  object->transform().set_localPosition({0.5f, 0.5f, 0});
  object->transform().set_localScale({80, 1, 1});
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = platform::Sprite::Create(std::make_shared<platform::Texture>(std::move(sky)), 1, {0.5f, 0.5f},
                                              "World Area");
  renderer->sortingOrder = -100;
}

// The notice shown after a world picture is written (or could not be).
GameObject* MakePictureNotice(platform::Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("pictureNotice", &canvas, theme.panelColor);
  platform::UiFactory::Place(*box->rectTransform(), {0.5f, 0}, {0, 90}, {900, 44}, {0.5f, 0});
  auto* text = Ui().CreateText("Text", &box->transform(), "", theme.smallFontSize, theme.textColor,
                               TextAnchor::MiddleCenter);
  platform::UiFactory::Stretch(*text->rectTransform(), {8, 8, 8, 8});
  return &box->gameObject();
}

// The off-screen camera for the world picture and the thumbnail: it frames
// the whole grid at 4:3 and draws only when asked.
exporter::ToPNG* BuildExporter(const WorldStage& stage, platform::Transform* canvas) {
  auto* object = GameObject::Create("Export Camera");
  object->transform().set_localPosition(exporter::ToPNG::kNormalPosition);
  auto* camera = object->AddComponent<platform::Camera>();
  camera->set_enabled(false);
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  auto* exporter = object->AddComponent<exporter::ToPNG>();
  exporter->thisCam = camera;
  exporter->format = exporter::Format::Png;
  exporter->blockPlacement = stage.placementRoot;
  exporter->baseArea = stage.baseArea;
  exporter->canvas = canvas;
  exporter->noticeTemplate = MakePictureNotice;
  return exporter;
}

}  // namespace

WorldStage BuildWorldStage(platform::Transform* canvas, bool withBaseRows) {
  WorldStage stage;
  stage.baseArea = GameObject::Create("Base Area");
  BuildSky(stage.baseArea->transform());
  if (withBaseRows) tools::BuildBaseRows(&stage.baseArea->transform());
  stage.placementRoot = GameObject::Create(placement::kPlacementRootName);
  stage.exporter = BuildExporter(stage, canvas);
  return stage;
}

}  // namespace scenes
