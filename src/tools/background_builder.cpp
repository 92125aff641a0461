#include "tools/background_builder.h"

#include <string>

#include "placement/layers.h"
#include "platform/core/layer_mask.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "tools/parallax_background.h"
#include "tools/world_backgrounds.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::Transform;

// In front of the camera, which looks down the z axis from -10.
constexpr float kInFrontOfCamera = 10;

// Only fully transparent pixels count as nothing; an alpha of 1 keeps the row.
bool RowIsEmpty(const platform::Bitmap& image, int y) {
  for (int x = 0; x < image.width(); ++x)
    if (image.at(x, y).a != 0) return false;
  return true;
}

// The picture less its rows that hold nothing, placed where the whole one
// would be: a layer of hills is mostly sky, and every pixel a sprite spans
// costs drawing time each frame, seen or not.
platform::SpritePtr WithoutEmptyRows(const platform::SpritePtr& picture) {
  if (!picture || !picture->texture) return picture;
  const platform::Bitmap& image = picture->texture->image();
  int bottom = 0, top = image.height();
  while (bottom < top && RowIsEmpty(image, bottom)) ++bottom;
  while (top > bottom && RowIsEmpty(image, top - 1)) --top;
  // A wholly empty picture is returned as it is, which also keeps the division by top - bottom
  // below from being by zero.
  if (bottom == top || (bottom == 0 && top == image.height())) return picture;
  // Works on a copy, so the sprite passed in keeps its own rect and pivot.
  auto trimmed = std::make_shared<platform::Sprite>(*picture);
  trimmed->rect = {0, float(bottom), float(image.width()), float(top - bottom)};
  // Moves the pivot to the same pixel in the shorter picture: height 100, rows 20 to 60 kept and
  // pivot 0.5 give (50 - 20) / 40 = 0.75.
  trimmed->pivot = {picture->pivot.x, (picture->pivot.y * float(image.height()) - float(bottom)) / float(top - bottom)};
  return trimmed;
}

GameObject* MakeLayer(const BackgroundLayerArt& art, int sortingOrder, int objectLayer, Transform& parent) {
  platform::SpritePtr picture =
      WithoutEmptyRows(platform::Resources::LoadSprite(std::string("Worlds/") + art.picture));
  auto* layer = GameObject::Create(art.picture, &parent);
  auto draw = [&](GameObject& object) {
    object.set_layer(objectLayer);
    auto* renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer->sprite = picture;
    renderer->sortingOrder = sortingOrder;
  };
  draw(*layer);
  for (float side : {-1.f, 1.f}) {
    auto* copy = GameObject::Create(side < 0 ? "left" : "right", &layer->transform());
    copy->transform().set_localPosition({side * kLayerWidthUnits, 0, 0});
    draw(*copy);
  }
  return layer;
}

// The background of one index: its layers, farthest first. The scrolling
// one is the planner's view alone; the flat one is scenery of the pictures.
GameObject* MakeBackground(const WorldBackgroundArt& art, Transform& parent, bool scrolling) {
  auto* background = GameObject::Create(art.name, &parent);
  const int objectLayer = scrolling ? platform::LayerMask::NameToLayer("Default") : placement::SceneryLayer();
  int order = kBackgroundSortingOrder;
  for (const BackgroundLayerArt& layerArt : art.layers) {
    GameObject* layer = MakeLayer(layerArt, order++, objectLayer, background->transform());
    if (scrolling) layer->AddComponent<ParallaxBackground>()->parallaxFactor = layerArt.parallaxFactor;
  }
  return background;
}

}  // namespace

BackgroundChanger* BuildWorldBackground(Transform* parent) {
  auto* root = GameObject::Create("Background", parent);
  root->transform().set_localPosition({0, 0, kInFrontOfCamera});
  auto* changer = root->AddComponent<BackgroundChanger>();
  for (const WorldBackgroundArt& art : WorldBackgroundList()) {
    GameObject* background = MakeBackground(art, root->transform(), true);
    // The list is still empty only on the first pass, so that background alone is shown, matching
    // the changer's starting index 0.
    background->SetActive(changer->backgrounds.empty());
    changer->backgrounds.emplace_back(background);
  }
  return changer;
}

std::vector<GameObject*> BuildFlatBackgrounds(Transform& parent, float height) {
  std::vector<GameObject*> flat;
  const float scale = height / kLayerHeightUnits;
  for (const WorldBackgroundArt& art : WorldBackgroundList()) {
    GameObject* background = MakeBackground(art, parent, false);
    background->transform().set_localScale({scale, scale, 1});
    background->SetActive(false);
    flat.push_back(background);
  }
  return flat;
}

}  // namespace tools
