/*
 * Joins a tool's words with its keys, and wraps that in a function so the binding is looked up at
 * each call.
 */
#include "tools/tool_tips.h"

#include "tools/hotkeys.h"

namespace tools {

std::string ToolTipWords(std::string_view what, std::string_view fixedKeys, platform::KeyCode bound) {
  std::string keys(fixedKeys);
  if (bound != platform::KeyCode::None) {
    if (!keys.empty()) keys += " or ";
    keys += platform::KeyCodeName(bound);
  }
  std::string words(what);
  if (!keys.empty()) words += " (" + keys + ")";
  return words;
}

std::function<std::string()> LiveToolTip(const ToolTip& tip) {
  if (tip.what.empty()) return {};
  // The strings are copied because the tip holds only views, which this function may outlive.
  return [what = std::string(tip.what), fixedKeys = std::string(tip.fixedKeys), binding = tip.binding] {
    const platform::KeyCode bound = binding ? Hotkeys::Current(binding) : platform::KeyCode::None;
    return ToolTipWords(what, fixedKeys, bound);
  };
}

}  // namespace tools
