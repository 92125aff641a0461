#include "outfit/scroll_keys.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_dialog.h"
#include "platform/ui/scroll_rect.h"

namespace outfit {

namespace {

using platform::KeyCode;

bool TextFieldTakesKeys() {
  const platform::EventSystem* events = platform::EventSystem::current();
  return events && dynamic_cast<const platform::InputField*>(events->currentSelected());
}

// Screen pixels toward the end of the content the pressed keys ask for;
// `toEnd` or `toStart` when they ask for an end.
float AskedMove(const platform::Input& input, float notch, float page, float toStart, float toEnd) {
  if (input.GetKeyDown(KeyCode::Home)) return toStart;
  if (input.GetKeyDown(KeyCode::End)) return toEnd;
  float move = 0;
  if (input.GetKeyDown(KeyCode::DownArrow)) move += notch;
  if (input.GetKeyDown(KeyCode::UpArrow)) move -= notch;
  if (input.GetKeyDown(KeyCode::PageDown)) move += page;
  if (input.GetKeyDown(KeyCode::PageUp)) move -= page;
  return move;
}

}  // namespace

void ScrollKeys::Update() {
  if (!scroll || !scroll->content.assigned() || TextFieldTakesKeys() || !platform::ModalDialog::Reaches(gameObject()))
    return;
  const platform::Rect view = scroll->ViewRect();
  const platform::Rect content = scroll->content.assigned()->ScreenRect();
  const float hidden = content.height - view.height;
  if (hidden <= 0) return;
  // Canvas units of the wheel, in screen pixels.
  const float unit = content.height / std::max(1.f, scroll->content.assigned()->rect().height);
  const float notch = scroll->scrollSensitivity * unit;
  const float page = std::max(notch, view.height - notch);
  const float shown = (1 - scroll->verticalNormalizedPosition()) * hidden;  // pixels scrolled past the top
  const float move = AskedMove(platform::Engine::Current().input, notch, page, -shown, hidden - shown);
  if (move == 0) return;
  scroll->set_verticalNormalizedPosition(std::clamp(1 - (shown + move) / hidden, 0.f, 1.f));
}

}  // namespace outfit
