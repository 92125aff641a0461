/*
 * Keeps a small picture of the placed items up to date, lays the camera's rectangle over it and
 * turns presses on it into camera moves. Update runs the steps in order: the key, whether the
 * panel shows, the picture if the item index has counted a change, the rectangle, then the
 * pointer. A hidden panel ends the frame early, so the later steps cost nothing while it is away.
 * The geometry and the drawing come from minimap_picture.h.
 */
#include "tools/minimap.h"

#include <vector>

#include "placement/block_system.h"
#include "placement/planner_modes.h"
#include "placement/placed_item_index.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tools/cam.h"
#include "tools/hotkeys.h"
#include "tools/minimap_picture.h"

namespace tools {

using platform::Vector2;

void Minimap::Start() {
  shown_ = platform::PlayerPrefs::GetInt(kMinimapShownPref, 1) != 0;
  ShowPanel();
  if (auto* button = minimapBtn.get()) buttonListener_ = button->onClick.AddListener([this] { Toggle(); });
}

void Minimap::OnDestroy() {
  if (auto* button = minimapBtn.get()) button->onClick.RemoveListener(buttonListener_);
}

void Minimap::Toggle() {
  shown_ = !shown_;
  platform::PlayerPrefs::SetInt(kMinimapShownPref, shown_ ? 1 : 0);
  // Ends a drag that was under way, or it could go on when the panel returns.
  dragging_ = false;
  ShowPanel();
}

// Whether the panel shows now.
bool Minimap::ShowPanel() {
  auto* shownPanel = panel.get();
  if (!shownPanel) return false;
  // The user's wish and the room for it are kept apart: shown_ stays as it was while the other
  // panel is open, so the minimap comes back by itself when that closes.
  const bool wanted = shown_ && !(makeWayFor && makeWayFor->activeSelf());
  if (shownPanel->activeSelf() != wanted) shownPanel->SetActive(wanted);
  return wanted;
}

void Minimap::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  const platform::KeyCode key = Hotkeys::Current(&KeyBindings::minimap);
  // The key is ignored while a text field has the focus, and with Control held.
  if (!(menu && menu->inputFocused) && key != platform::KeyCode::None && input.GetKeyDown(key) && !input.ControlHeld())
    Toggle();
  if (!ShowPanel() || !placement) return;
  // drawnChanges_ is empty at first, so the first shown frame draws whatever the count is. Changes
  // made while the panel is hidden are caught up by a single redraw when it shows again.
  const std::uint64_t changes = placement::PlacedItemIndex::Of(placement->transform()).changeCount();
  if (drawnChanges_ != changes) {
    Redraw();
    drawnChanges_ = changes;
  }
  ShowView();
  FollowPointer();
}

void Minimap::Redraw() {
  std::vector<MinimapDot> dots;
  platform::Transform& root = placement->transform();
  dots.reserve(std::size_t(root.childCount()));
  for (int i = 0; i < root.childCount(); ++i) {
    platform::GameObject& object = root.GetChild(i)->gameObject();
    // An object waiting to be destroyed is still a child of the root, so it has to be skipped by
    // hand.
    if (object.destroyPending() || !object.GetComponent<placement::BlockSystem>()) continue;
    const auto* renderer = object.GetComponent<platform::SpriteRenderer>();
    if (!renderer || !renderer->sprite) continue;
    // The mean colour takes a walk over the sprite's pixels, so it is worked out once per sprite
    // and kept for later redraws.
    auto [colour, fresh] = colours_.try_emplace(renderer->sprite.get());
    if (fresh) colour->second = MeanColour(*renderer->sprite);
    const platform::Vector3 at = object.transform().position();
    dots.push_back({placement::PlacedItemIndex::Cell(at.x), placement::PlacedItemIndex::Cell(at.y),
                    renderer->sortingOrder, colour->second});
  }
  if (auto* image = picture.get())
    image->sprite = platform::Sprite::Create(platform::Texture::Fixed(DrawMinimap(dots)), 1, {0.5f, 0.5f}, "Minimap");
  ++redraws_;
}

// The rectangle of the world the camera shows, on the picture.
void Minimap::ShowView() {
  auto* rect = frame.get();
  auto* image = picture.get();
  if (!rect || !image || !camera) return;
  const platform::Screen& screen = platform::Engine::Current().screen;
  const platform::Vector3 low = camera->ScreenToWorldPoint({0, 0, 0});
  const platform::Vector3 high = camera->ScreenToWorldPoint({float(screen.width), float(screen.height), 0});
  const platform::Rect view = ViewOnMinimap(low.xy(), high.xy());
  // shownView_ starts at x = -1, which a view cut to the picture can't have, so the first call
  // places the rectangle.
  if (view == shownView_) return;
  shownView_ = view;
  const Vector2 size = image->rectTransform()->sizeDelta;
  // Interface units per picture pixel: an image 160 units wide gives 2 for the 80 columns.
  const Vector2 unit{size.x / kMinimapColumns, size.y / kMinimapRows};
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0, 0};
  rect->anchoredPosition = {view.x * unit.x, view.y * unit.y};
  rect->sizeDelta = {view.width * unit.x, view.height * unit.y};
}

void Minimap::FollowPointer() {
  const platform::Input& input = platform::Engine::Current().input;
  auto* image = picture.get();
  if (!image || !cam) return;
  const Vector2 pointer = input.primaryPosition();
  const platform::RectTransform& rect = *image->rectTransform();
  // A drag has to begin on the picture but may leave it; it lasts until the pointer is released.
  if (input.PrimaryDown() && rect.Contains(pointer)) dragging_ = true;
  if (!input.PrimaryHeld()) dragging_ = false;
  if (!dragging_) return;
  const platform::Rect area = rect.ScreenRect();
  // The pointer's share of the picture's screen area, scaled to picture pixels: halfway across
  // gives 0.5 * 80 = 40.
  const Vector2 pixel{(pointer.x - area.x) / area.width * kMinimapColumns,
                      (pointer.y - area.y) / area.height * kMinimapRows};
  cam->CentreOn(WorldOfMinimap(pixel));
}

}  // namespace tools
