#pragma once
// The outfit screen's own buttons and fields: back to the menu behind the
// loading bar, the outfit picture, clear with its confirmation, break mode
// and its notice (leaving break mode with something drawn asks first, as
// clearing does), the outfit list with copying, and the background colour
// field, whose hint shows the background's code every frame and whose
// finished edit sets the background of the main camera (or says the text
// is no colour, keeping the background).
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class InputField;
class Slider;
class Text;
}  // namespace platform

namespace outfit {

class EquipHandle;
class OutfitNotice;
class Wearables;
struct WearablesList;

class WearablesButtons final : public platform::Component {
 public:
  static constexpr double kCopiedSeconds = 0.9;

  platform::Button *back = nullptr, *render = nullptr, *clearer = nullptr, *clearerYes = nullptr,
                   *clearerNo = nullptr, *breaker = nullptr, *infoBtn = nullptr, *copy = nullptr,
                   *exitStats = nullptr, *breakYes = nullptr, *breakNo = nullptr;
  platform::Camera* renderCam = nullptr;
  platform::Camera* mainCamera = nullptr;
  platform::InputField* colorInput = nullptr;
  platform::Text* placeholder = nullptr;
  platform::GameObject* loading = nullptr;
  platform::Slider* slider = nullptr;
  EquipHandle* eh = nullptr;
  platform::GameObject* clearerPrompt = nullptr;
  platform::GameObject* breakerTxt = nullptr;
  platform::GameObject* breakPrompt = nullptr;
  platform::GameObject* statsPanel = nullptr;
  platform::Text* statsTxt = nullptr;
  platform::GameObject* copied = nullptr;
  // Tells of a typed colour that is none.
  OutfitNotice* notice = nullptr;
  const Wearables* wear = nullptr;
  const WearablesList* wearablesList = nullptr;

  void Start() override;
  void Update() override;

  void BackScene();
  platform::Routine LoadAsyncMenu();
  void RenderClick();
  void ClearClick();
  void ClearYes();
  void ClearNo();
  void BreakerTxt();
  void BreakYes();
  void BreakNo();
  void StatsOpen();
  void ExitClick();
  // Applies the typed colour code (see color_code.h) and empties the field;
  // text that is no colour is left in the field and the notice says so.
  void ChangeColor();
  void LoadStats();
  void CopyClick();
  platform::Routine OffObject(platform::GameObject* object);

 private:
  void SwitchBreakMode();

  bool leaving_ = false;
};

}  // namespace outfit
