#pragma once
// The app's look: dark slate surfaces, a warm accent, DejaVu text, buttons
// whose hover, pressed and disabled states show; and the one factory every
// screen of the app is built with, in that look.
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_style.h"

namespace scenes {

// Every screen is laid out for this size and scaled with the window.
inline constexpr platform::Vector2 kLayoutSize{1280, 800};

const platform::UiStyle& AppUiStyle();
const platform::UiFactory& Ui();

}  // namespace scenes
