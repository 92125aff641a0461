#pragma once
// Empties the whole world after a confirmation: the clear button, or the
// key N while the item search is not taking text, shows the panel; "yes"
// destroys every object below the placement root, "no" or a press outside
// the dialog box and its two buttons closes it. Clearing is not recorded for
// undo; steps recorded before it stay.
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class RectTransform;
}  // namespace platform

namespace placement {

class Clearer : public platform::Component {
 public:
  platform::Ref<platform::Button> btn;
  platform::Ref<platform::GameObject> placeholder;  // the placement root
  platform::Ref<platform::InputField> searchField;
  platform::Ref<platform::Button> yesBtn;
  platform::Ref<platform::Button> noBtn;
  platform::Ref<platform::GameObject> panel;
  platform::Ref<platform::RectTransform> prompt;  // the dialog box

  void Start() override;
  void Update() override;

  void OpenPanel();
  void Yes();
  void No() { ClosePanel(); }

 private:
  void ClosePanel();
  bool PanelShown() const;
  bool SearchTakesText() const;
  bool PointerOnDialog(platform::Vector2 pointer) const;
  void ClearWorld();
};

}  // namespace placement
