#pragma once
// "Copy code" puts the outfit's share code (outfit_code.h) on the clipboard;
// "Paste code" dresses the character by the code on the clipboard, as one
// step of the undo history. What happened is told in the notice: the
// code's length, why a text is no code, or which records of a newer
// catalogue were left out.
#include <string>

#include "platform/core/component.h"

namespace platform {
class Button;
class Camera;
}  // namespace platform

namespace outfit {

class EquipHandle;
class OutfitEditor;
class OutfitNotice;

class OutfitCodeButtons final : public platform::Component {
 public:
  platform::Button *copyCodeBtn = nullptr, *pasteCodeBtn = nullptr;
  EquipHandle* eh = nullptr;
  OutfitEditor* editor = nullptr;
  platform::Camera* mainCamera = nullptr;
  OutfitNotice* notice = nullptr;

  void Start() override;
  void CopyCode();
  void PasteCode();

 private:
  void Tell(std::string text);
};

}  // namespace outfit
