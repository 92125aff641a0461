/*
 * Selects the field when there is a current event system, then fills and activates the line; a
 * null field or line skips only its own step.
 */
#include "shell/name_error.h"

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace shell {

void ShowNameError(platform::InputField* field, platform::Text* line, const std::string& message) {
  if (auto* events = platform::EventSystem::current(); events && field) events->SetSelected(field);
  if (!line) return;
  line->text = message;
  line->gameObject().SetActive(true);
}

}  // namespace shell
