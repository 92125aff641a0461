#include "scenes/world_stage.h"

#include "export/to_png.h"
#include "placement/placed_item.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/app_style.h"
#include "tools/background_builder.h"
#include "tools/palette_builder.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;
using platform::UiFactory;

// The flat backgrounds fill the export camera's view of the whole grid, and
// a tenth more, so that they still cover it when the world picture scales
// them with the items about another centre.
constexpr platform::Vector3 kNormalCentre = exporter::ToPNG::kNormalPosition;
constexpr float kFlatBackgroundHeight = 1.1f * 2 * exporter::ToPNG::kNormalHalfHeight / exporter::ToPNG::kBackgroundScale;

// A thin light frame around the 80 x 60 world, so its edges show against
// the world background around it.
void BuildWorldArea(platform::Transform& baseArea) {
  constexpr float kLine = 0.15f;
  constexpr platform::Rect kWorld{-39.5f, -29.5f, 80, 60};
  auto* area = GameObject::Create("World Area", &baseArea);
  platform::Bitmap pixel(1, 1);
  pixel.at(0, 0) = {255, 255, 255, 110};
  auto sprite = platform::Sprite::Create(platform::Texture::Fixed(std::move(pixel)), 1, {0.5f, 0.5f},
                                         "World Edge");
  const platform::Rect edges[] = {{kWorld.x, kWorld.y - kLine, kWorld.width, kLine},
                                  {kWorld.x, kWorld.yMax(), kWorld.width, kLine},
                                  {kWorld.x - kLine, kWorld.y - kLine, kLine, kWorld.height + 2 * kLine},
                                  {kWorld.xMax(), kWorld.y - kLine, kLine, kWorld.height + 2 * kLine}};
  for (const platform::Rect& edge : edges) {
    auto* line = GameObject::Create("edge", &area->transform());
    line->transform().set_localPosition({edge.x + edge.width / 2, edge.y + edge.height / 2, 0});
    line->transform().set_localScale({edge.width, edge.height, 1});
    auto* renderer = line->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = -100;
  }
}

// The notice shown after a world picture is written (or could not be).
GameObject* MakePictureNotice(platform::Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("pictureNotice", &canvas, theme.panelColor);
  UiFactory::Place(*box->rectTransform(), {0.5f, 0}, {0, 90}, {900, 44}, {0.5f, 0});
  auto* text = Ui().CreateText("Text", &box->transform(), "", theme.smallFontSize, Ui().style().textColor,
                               TextAnchor::MiddleCenter);
  UiFactory::Stretch(*text->rectTransform(), {8, 8, 8, 8});
  return &box->gameObject();
}

// The off-screen camera for the world picture and the thumbnail: it frames
// the whole grid at 4:3 and draws only when asked; its pictures show the
// world background the stage's changer has chosen, flat behind the items.
exporter::ToPNG* BuildExporter(const WorldStage& stage, platform::Transform* canvas) {
  auto* object = GameObject::Create("Export Camera");
  object->transform().set_localPosition(exporter::ToPNG::kNormalPosition);
  auto* camera = object->AddComponent<platform::Camera>();
  camera->set_enabled(false);
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  auto* exporter = object->AddComponent<exporter::ToPNG>();
  exporter->thisCam = camera;
  exporter->format = platform::ImageFormat::Png;
  exporter->blockPlacement = stage.placementRoot;
  exporter->baseArea = stage.baseArea;
  exporter->canvas = canvas;
  exporter->noticeTemplate = MakePictureNotice;
  exporter->bgc = stage.background;
  auto* flat = GameObject::Create("Picture Background");
  flat->transform().set_localPosition({kNormalCentre.x, kNormalCentre.y, 0});
  exporter->bg = flat;
  exporter->backgrounds = tools::BuildFlatBackgrounds(flat->transform(), kFlatBackgroundHeight);
  return exporter;
}

}  // namespace

WorldStage BuildWorldStage(platform::Transform* backgroundParent, platform::Transform* canvas, bool withBaseRows) {
  WorldStage stage;
  stage.background = tools::BuildWorldBackground(backgroundParent);
  stage.baseArea = GameObject::Create("Base Area");
  BuildWorldArea(stage.baseArea->transform());
  if (withBaseRows) tools::BuildBaseRows(&stage.baseArea->transform());
  stage.placementRoot = GameObject::Create(placement::kPlacementRootName);
  stage.exporter = BuildExporter(stage, canvas);
  return stage;
}

}  // namespace scenes
