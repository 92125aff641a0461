/*
 * Each frame, ties the scroll bar's enabled state to whether the pointer is over the interface.
 */
#include "tools/unclick.h"

#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"

namespace tools {

void Unclick::Start() {
  if (!scrollbar) scrollbar = gameObject().GetComponent<platform::Scrollbar>();
}

void Unclick::Update() {
  auto* bar = scrollbar.get();
  if (!bar) return;
  auto* events = platform::EventSystem::current();
  // Without an event system the bar is disabled too.
  bar->set_enabled(events && events->IsPointerOverGameObject());
}

}  // namespace tools
