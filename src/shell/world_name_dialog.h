#pragma once
// The dialog that renames or duplicates a world from its entry in the world
// list. The name follows the rules of a new world's (blanks around it
// dropped, upper-cased, refused with the same messages, "CASTLE exists"
// when a world has it), and the work on files is storage's
// (world_renaming.h): a rename takes the world's restore points along, a
// duplicate is a new world of its own. A failure keeps the dialog open with
// its reason; success closes it and lists the worlds again.
//
// The component sits on an object that stays active; `panel` is the layer
// shown while the dialog is open.
#include <string>

#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace platform

namespace shell {

class Menu;

class WorldNameDialog : public platform::Component {
 public:
  static constexpr const char* kObjectName = "World Name";
  enum class Purpose { Rename, Duplicate };

  platform::GameObject* panel = nullptr;
  platform::Text* heading = nullptr;
  platform::InputField* input = nullptr;
  platform::Text* errorText = nullptr;
  platform::Button* confirmBtn = nullptr;
  platform::Button* cancelBtn = nullptr;
  Menu* menu = nullptr;

  void Start() override;

  // Shows the dialog for `world`, its field holding the name to start from:
  // the world's own for a rename, a free "CASTLE COPY" for a duplicate.
  void Open(const std::string& world, Purpose purpose);
  void Confirm();
  void Close();

  const std::string& world() const { return world_; }
  Purpose purpose() const { return purpose_; }

 private:
  void ShowError(const std::string& message);
  // Why the world could not be renamed or duplicated, or "" when it was.
  std::string Apply(const std::string& name);

  std::string world_;
  Purpose purpose_ = Purpose::Rename;
};

}  // namespace shell
