#pragma once
// A name dialog's error line, shown with the field keeping the keyboard (a
// click on the dialog's button took it), so the name can be mended at once.
#include <string>

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace shell {

void ShowNameError(platform::InputField* field, platform::Text* line, const std::string& message);

}  // namespace shell
