/*
 * Shows the cells a held line would fill as faint sprites, brought up to date in each Update.
 * Wanted decides what to show and returns an empty list when there is no reason for a preview;
 * Show turns that list into children of one root object. The root and its copies are kept from
 * frame to frame and go when the list is empty or the component is destroyed.
 */
#include "tools/line_preview.h"

#include "placement/build_system.h"
#include "placement/grid.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"

namespace tools {

using platform::GameObject;
using platform::Vector2;

void LinePreview::Update() { Show(Wanted()); }

void LinePreview::OnDestroy() {
  if (auto* root = root_.get()) platform::Destroy(root);
}

std::vector<Vector2> LinePreview::Wanted() {
  const placement::BuildSystem* build = bs.get();
  if (!build || !build->item || build->BuildingSuspended() || !build->LineHeld()) return {};
  auto* events = platform::EventSystem::current();
  if (events && events->IsPointerOverGameObject()) return {};
  if (!cam) cam = platform::Camera::main();
  auto* camera = cam.get();
  if (!camera) return {};
  const Vector2 pointer = platform::Engine::Current().input.mousePosition();
  return build->LineTo(placement::SnapToCell(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy()));
}

void LinePreview::Show(const std::vector<Vector2>& cells) {
  if (cells.empty()) {
    if (auto* root = root_.get()) platform::Destroy(root);
    root_ = nullptr;
    shown_ = 0;
    return;
  }
  GameObject* root = root_.get();
  if (!root) {
    root = GameObject::Create(kLinePreviewName);
    root_ = root;
  }
  platform::Transform& parent = root->transform();
  // Neither bs nor its item is checked here: a list with cells in it can come only from Wanted,
  // which has just tested both.
  const platform::SpritePtr& picture = bs->item->sprite;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Child i stands on cell i, so the copies of the last frame are moved and only missing ones
    // are made.
    GameObject* copy = int(i) < parent.childCount() ? &parent.GetChild(int(i))->gameObject() : nullptr;
    if (!copy) {
      copy = GameObject::Create("Line " + bs->item->name, &parent);
      auto* renderer = copy->AddComponent<platform::SpriteRenderer>();
      renderer->color = {1, 1, 1, kOpacity};
      renderer->sortingOrder = kSortingOrder;
    }
    copy->transform().set_position({cells[i].x, cells[i].y, 0});
    auto* renderer = copy->GetComponent<platform::SpriteRenderer>();
    if (renderer->sprite != picture) renderer->sprite = picture;
  }
  // Trims from the back so that the indices still to visit stay valid: with 5 children and 3
  // cells, children 4 and 3 go.
  for (int i = parent.childCount() - 1; i >= int(cells.size()); --i)
    platform::Destroy(&parent.GetChild(i)->gameObject());
  shown_ = int(cells.size());
}

}  // namespace tools
