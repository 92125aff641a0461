#pragma once
// What a Tooltip says over an element: put it on a button (or any element
// the pointer ray reaches) with the words to show. The words are asked for
// each time the tooltip opens, so a tip that names a re-bindable key names
// the key bound then.
#include <functional>
#include <string>

#include "platform/core/component.h"

namespace platform {

class GameObject;

class TooltipText final : public Component {
 public:
  std::function<std::string()> words;

  // Gives `object` a tooltip (replacing the words of one it has).
  static TooltipText& Give(GameObject& object, std::function<std::string()> words);
  // The words of the nearest TooltipText on `object` or its parents; "" when
  // there is none.
  static std::string For(const GameObject* object);
};

}  // namespace platform
