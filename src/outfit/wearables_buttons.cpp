#include "outfit/wearables_buttons.h"

#include "outfit/color_code.h"
#include "platform/render/camera.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace outfit {

void WearablesButtons::Start() {
  if (colorInput) colorInput->onEndEdit.AddListener([this](const std::string&) { ChangeColor(); });
}

void WearablesButtons::Update() {
  if (!placeholder || !mainCamera) return;
  // The code is written again only when the background changed.
  std::string code = ColorPlaceholder(mainCamera->backgroundColor);
  if (placeholder->text != code) placeholder->text = std::move(code);
}

void WearablesButtons::ChangeColor() {
  if (!colorInput || !mainCamera) return;
  const auto color = ColorFromInput(colorInput->text());
  if (!color) return;
  mainCamera->backgroundColor = *color;
  colorInput->set_text("");
}

}  // namespace outfit
