/*
 * Runs the panel that hides and locks layer groups, and carries its choices to the planner camera,
 * the buttons and the preferences. Update loads the view when the open world changes, and the
 * button listeners change it. Changes to hiding and locking go through Apply, which sets the
 * camera masks and button looks, and then Store, which writes the view under the current world's
 * name.
 */
#include "tools/layers_panel.h"

#include "placement/layers.h"
#include "placement/planner_modes.h"
#include "placement/xml_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tools/hotkeys.h"

namespace tools {

void LayersPanel::Start() {
  auto listen = [this](const platform::Ref<platform::Button>& button, std::function<void()> act) {
    // The button is kept with the listener's id because OnDestroy needs both; the listeners
    // capture this panel and must not outlive it.
    if (auto* b = button.get()) listeners_.push_back({button, b->onClick.AddListener(std::move(act))});
  };
  listen(layersBtn, [this] { Toggle(); });
  for (LayerGroup group : kLayerGroups) {
    const std::size_t i = std::size_t(group);
    // Taken before any tint is applied, since ShowStates starts from these colours each time.
    if (hideBtns[i]) hideLooks_[i] = hideBtns[i]->colors;
    if (lockBtns[i]) lockLooks_[i] = lockBtns[i]->colors;
    listen(hideBtns[i], [this, group] { ToggleHidden(group); });
    listen(lockBtns[i], [this, group] { ToggleLocked(group); });
  }
  if (pictureShownBtn) pictureLook_ = pictureShownBtn->colors;
  listen(pictureShownBtn, [this] { TogglePictureShownOnly(); });
  if (auto* shown = panel.get()) shown->SetActive(false);
}

void LayersPanel::OnDestroy() {
  for (const Listener& listener : listeners_)
    if (auto* button = listener.button.get()) button->onClick.RemoveListener(listener.id);
  listeners_.clear();
}

void LayersPanel::Update() {
  const platform::Input& input = platform::Engine::Current().input;
  const platform::KeyCode key = Hotkeys::Current(&KeyBindings::layers);
  if (!(menu && menu->inputFocused) && key != platform::KeyCode::None && input.GetKeyDown(key) && !input.ControlHeld())
    Toggle();
  // Each world has a view of its own, read when it opens.
  if (xml && xml->world != viewOf_) {
    viewOf_ = xml->world;
    view_ = ReadLayerView(platform::PlayerPrefs::GetString(LayerViewPref(viewOf_)));
    Apply();
  }
}

void LayersPanel::Toggle() {
  if (auto* shown = panel.get()) shown->SetActive(!shown->activeSelf());
}

void LayersPanel::ToggleHidden(LayerGroup group) {
  view_.hidden[std::size_t(group)] = !view_.hidden[std::size_t(group)];
  Apply();
  Store();
}

void LayersPanel::ToggleLocked(LayerGroup group) {
  view_.locked[std::size_t(group)] = !view_.locked[std::size_t(group)];
  Apply();
  Store();
}

void LayersPanel::TogglePictureShownOnly() {
  view_.pictureShownOnly = !view_.pictureShownOnly;
  // The planner's camera does not depend on this choice, so the buttons are refreshed without a
  // full Apply.
  ShowStates();
  Store();
}

void LayersPanel::NarrowWorldPicture(platform::Camera& pictureCamera) const {
  if (!view_.pictureShownOnly) return;
  // Both masks are only narrowed, so a layer the picture camera already left out stays out.
  pictureCamera.cullingMask &= ~HiddenLayers();
  pictureCamera.renderingLayerMask &= ShownRenderingLayers();
}

// Custom has no category of its own and adds no bit here; ShownRenderingLayers deals with it. With
// Props and Custom hidden, the result is the Props bit alone.
int LayersPanel::HiddenLayers() const {
  int layers = 0;
  for (LayerGroup group : kLayerGroups)
    if (auto type = DrawnCategory(group); type && view_.Hidden(group))
      layers |= platform::LayerMask::Bit(placement::CategoryLayer(*type));
  return layers;
}

std::uint32_t LayersPanel::ShownRenderingLayers() const {
  return view_.Hidden(LayerGroup::Custom) ? ~placement::CustomBlockRenderingLayer() : ~std::uint32_t{0};
}

void LayersPanel::Apply() {
  if (camera) {
    if (!maskTaken_) {
      // The camera's own mask is saved once, before anything is taken from it. Each Apply starts
      // from that copy; narrowing the current mask instead would never bring a layer back once it
      // had been hidden.
      shownMask_ = camera->cullingMask;
      maskTaken_ = true;
    }
    camera->cullingMask = shownMask_ & ~HiddenLayers();
    camera->renderingLayerMask = ShownRenderingLayers();
  }
  ShowStates();
}

void LayersPanel::Store() {
  // With no world name there is no entry to write to.
  if (viewOf_.empty()) return;
  const std::string text = LayerViewText(view_);
  // An empty text means the default view, so the entry is removed rather than kept empty.
  if (text.empty())
    platform::PlayerPrefs::DeleteKey(LayerViewPref(viewOf_));
  else
    platform::PlayerPrefs::SetString(LayerViewPref(viewOf_), text);
}

void LayersPanel::ShowStates() {
  auto show = [this](platform::Button* button, const platform::ColorBlock& look, bool on, const char* onText,
                     const char* offText) {
    if (!button) return;
    // Back to the untinted look first, so a button that has just gone off loses its tint.
    button->colors = look;
    if (on) button->colors.normalColor = button->colors.selectedColor = onTint;
    // The panel may be hidden: its labels are set all the same.
    if (auto* label = button->gameObject().GetComponentInChildren<platform::Text>(true))
      label->text = on ? onText : offText;
  };
  for (LayerGroup group : kLayerGroups) {
    const std::size_t i = std::size_t(group);
    show(hideBtns[i].get(), hideLooks_[i], view_.Hidden(group), "Hidden", "Shown");
    show(lockBtns[i].get(), lockLooks_[i], view_.Locked(group), "Locked", "Free");
  }
  show(pictureShownBtn.get(), pictureLook_, view_.pictureShownOnly, "Picture: shown", "Picture: all");
}

}  // namespace tools
