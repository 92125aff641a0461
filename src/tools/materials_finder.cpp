#include "tools/materials_finder.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace tools {
namespace {

// A cell's frame: a dark edge outside, then a bright band, so that it reads
// over light and dark items alike.
constexpr int kFramePixels = 16;
constexpr int kFrameWidth = 4;

}  // namespace

void MaterialsFinder::Start() {
  if (!view)
    if (platform::Camera* camera = platform::Camera::main()) view = &camera->gameObject();
  if (auto* button = nextBtn.get()) nextListener_ = button->onClick.AddListener([this] { Next(); });
  if (auto* button = doneBtn.get()) doneListener_ = button->onClick.AddListener([this] { Done(); });
  if (auto* bar = findBar.get()) bar->SetActive(false);
}

void MaterialsFinder::OnDestroy() {
  if (auto* button = nextBtn.get()) button->onClick.RemoveListener(nextListener_);
  if (auto* button = doneBtn.get()) button->onClick.RemoveListener(doneListener_);
}

platform::SpritePtr MaterialsFinder::FrameSprite() {
  if (frame_) return frame_;
  platform::Bitmap pixels(kFramePixels, kFramePixels);
  const platform::Rgba8 dark{40, 32, 8, 255}, bright{255, 255, 255, 255};
  for (int y = 0; y < kFramePixels; ++y)
    for (int x = 0; x < kFramePixels; ++x) {
      const int inward = std::min({x, y, kFramePixels - 1 - x, kFramePixels - 1 - y});
      if (inward < kFrameWidth) pixels.at(x, y) = inward == 0 ? dark : bright;
    }
  frame_ = platform::Sprite::Create(platform::Texture::Fixed(std::move(pixels)), kFramePixels, {0.5f, 0.5f},
                                    "Material Frame");
  return frame_;
}

void MaterialsFinder::Show(const std::string& name, const std::vector<platform::Vector2>& cells) {
  Done();
  if (cells.empty()) return;
  name_ = name;
  cells_ = cells;
  const platform::SpritePtr sprite = FrameSprite();
  for (platform::Vector2 cell : cells_) {
    auto* frame = platform::GameObject::Create("Material Frame", &transform());
    frame->transform().set_localPosition({cell.x, cell.y, 0});
    auto* renderer = frame->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->color = frameColor;
    renderer->sortingOrder = kFrameSortingOrder;
    frames_.emplace_back(frame);
  }
  if (auto* bar = findBar.get()) bar->SetActive(true);
  MoveViewTo(0);
}

void MaterialsFinder::Next() {
  if (!cells_.empty()) MoveViewTo((at_ + 1) % cells_.size());
}

void MaterialsFinder::Done() {
  for (const auto& frame : frames_)
    if (auto* object = frame.get()) platform::Destroy(object);
  frames_.clear();
  cells_.clear();
  at_ = 0;
  if (auto* bar = findBar.get()) bar->SetActive(false);
}

void MaterialsFinder::MoveViewTo(std::size_t index) {
  at_ = index;
  const platform::Vector2 cell = cells_[index];
  if (auto* camera = view.get()) {
    const platform::Vector3 now = camera->transform().localPosition();
    camera->transform().set_localPosition({cell.x, cell.y, now.z});
  }
  if (auto* text = findText.get())
    text->text = name_ + ": " + std::to_string(index + 1) + " of " + std::to_string(cells_.size());
}

}  // namespace tools
