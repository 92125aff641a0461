#pragma once
// The outfit screen's own buttons and fields. For now: the background colour
// field, whose hint shows the background's code every frame and whose
// finished edit sets the background of the main camera.
#include "platform/core/component.h"

namespace platform {
class Camera;
class InputField;
class Text;
}  // namespace platform

namespace outfit {

class WearablesButtons final : public platform::Component {
 public:
  platform::InputField* colorInput = nullptr;
  platform::Text* placeholder = nullptr;
  platform::Camera* mainCamera = nullptr;

  void Start() override;
  void Update() override;
  // Applies the typed colour code (see color_code.h) and empties the field.
  void ChangeColor();
};

}  // namespace outfit
