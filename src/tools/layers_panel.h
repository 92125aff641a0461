#pragma once
// The layers panel ("layersPanel", opened by the tool column's "layersBtn"
// or the layers binding, K at first): a row for each category and one for
// custom blocks, with a button that hides or shows the category in the
// planner ("hideBlocks" ... "hideCustom") and one that locks or frees it
// ("lockBlocks" ... "lockCustom"). The view (layer_view.h) is kept in the preferences under
// the open world's name and read again when another world opens; the
// camera's culling mask leaves the hidden categories' layers out (and its
// rendering layers the custom blocks, when they are hidden), and the
// build system, brush, fill and select tool ask it what is locked.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/color_block.h"
#include "platform/ui/ui_event.h"
#include "tools/layer_view.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace platform

namespace placement {
class XMLManager;
struct PlannerModes;
}  // namespace placement

namespace tools {

class LayersPanel : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::Button> layersBtn;
  std::array<platform::Ref<platform::Button>, kLayerGroups.size()> hideBtns, lockBtns;
  // "Picture: all" or "Picture: shown": what the world picture shows.
  platform::Ref<platform::Button> pictureShownBtn;
  platform::Camera* camera = nullptr;
  placement::XMLManager* xml = nullptr;
  const placement::PlannerModes* menu = nullptr;
  platform::Color onTint{0.45f, 0.75f, 1.0f, 1};

  LayersPanel() = default;
  LayersPanel(const LayersPanel&) = delete;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Toggle();
  void ToggleHidden(LayerGroup group);
  void ToggleLocked(LayerGroup group);
  void TogglePictureShownOnly();
  // Leaves out of a world picture's camera what the planner hides, when
  // the view asks for a picture of what is shown.
  void NarrowWorldPicture(platform::Camera& pictureCamera) const;
  const LayerView& view() const { return view_; }

 private:
  void Apply();
  int HiddenLayers() const;
  std::uint32_t ShownRenderingLayers() const;
  void Store();
  void ShowStates();

  LayerView view_;
  std::string viewOf_;
  int shownMask_ = 0;
  bool maskTaken_ = false;
  std::array<platform::ColorBlock, kLayerGroups.size()> hideLooks_, lockLooks_;
  platform::ColorBlock pictureLook_;
  struct Listener {
    platform::Ref<platform::Button> button;
    platform::ListenerId id;
  };
  std::vector<Listener> listeners_;
};

}  // namespace tools
