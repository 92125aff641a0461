/*
 * Marks a list of cells with frame sprites and steps the view through them. Show starts a round
 * and Done ends it, while Next moves on within it; the cell list doubles as the state, since an
 * empty one means that nothing is shown. The frames are children of this object, placed by local
 * position, and are kept in frames_ so that Done can destroy them.
 */
#include "tools/materials_finder.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/resources.h"

namespace tools {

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

void MaterialsFinder::Show(const std::string& name, const std::vector<platform::Vector2>& cells) {
  // Clears the previous round first, so its frames don't pile up under the new ones; an empty list
  // therefore just closes the finder.
  Done();
  if (cells.empty()) return;
  name_ = name;
  cells_ = cells;
  if (!frame_) frame_ = platform::Resources::LoadSprite(kFramePicture);
  for (platform::Vector2 cell : cells_) {
    auto* frame = platform::GameObject::Create("Material Frame", &transform());
    frame->transform().set_localPosition({cell.x, cell.y, 0});
    auto* renderer = frame->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = frame_;
    renderer->sortingOrder = kFrameSortingOrder;
    frames_.emplace_back(frame);
  }
  if (auto* bar = findBar.get()) bar->SetActive(true);
  MoveViewTo(0);
}

void MaterialsFinder::Next() {
  // Wraps round: with 3 cells, index 2 is followed by 0. The check also keeps the remainder from
  // dividing by zero.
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
    // Only x and y change; the camera keeps its own depth.
    const platform::Vector3 now = camera->transform().localPosition();
    camera->transform().set_localPosition({cell.x, cell.y, now.z});
  }
  if (auto* text = findText.get())
    text->text = name_ + ": " + std::to_string(index + 1) + " of " + std::to_string(cells_.size());
}

}  // namespace tools
