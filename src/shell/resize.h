#pragma once
// Places the outfit screen for the platform: at start-up the camera's
// scale and, on phones, the interface scaling and the smaller switch grid
// (cells of kPhoneSwitchCell, the least a finger presses surely, in three
// rows), slots and picture camera; every frame the main camera so that its right
// edge meets the padding object, and the side panel's width. The screen's
// camera is not moved by the user, so this may set it every frame.
#include "platform/core/component.h"

namespace platform {
class CanvasScaler;
class GridLayoutGroup;
class RectTransform;
class Transform;
}  // namespace platform

namespace shell {

class Resize final : public platform::Component {
 public:
  static constexpr float kPhoneSwitchCell = 40;

  platform::Transform* paddingObj = nullptr;
  platform::RectTransform* sidePanel = nullptr;
  platform::CanvasScaler* canvas = nullptr;
  platform::GridLayoutGroup* wSwitch = nullptr;
  platform::RectTransform* slots = nullptr;
  platform::Transform* renderCam = nullptr;

  void Start() override;
  void Update() override;

 private:
  float PhoneSwitchHeight() const;
};

// On phones: the interface scaled from 800 x 480 by the screen's height.
void ScaleForPhone(platform::CanvasScaler& scaler);

}  // namespace shell
