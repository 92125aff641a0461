#pragma once
// The tooltips of the planner's tool bar: what a tool does and the keys
// that do it too ("Select (L)", "Undo (Ctrl+Z or U)"). A re-bindable key is
// read from the live key bindings each time the tip opens, so the tip names
// the key bound now.
#include <functional>
#include <string>
#include <string_view>

#include "platform/input/key_code.h"
#include "tools/key_bindings.h"

namespace tools {

struct ToolTip {
  std::string_view what = {};       // "" for no tooltip
  std::string_view fixedKeys = {};  // keys that always do it ("Ctrl+Z"), "" for none
  platform::KeyCode KeyBindings::*binding = nullptr;  // its re-bindable key, if any
};

// "what (fixed or bound)", leaving out a part that is empty or None; just
// `what` when no key does it.
std::string ToolTipWords(std::string_view what, std::string_view fixedKeys, platform::KeyCode bound);

// The words of `tip` with the key bound at the time of asking; empty
// (no tooltip) when the tip says nothing.
std::function<std::string()> LiveToolTip(const ToolTip& tip);

}  // namespace tools
