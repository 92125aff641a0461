#pragma once
// The key bindings for the whole run: one live record, reached through
// Hotkeys::hotkeys by every reader (camera, undo, planner menu, palette).
//
// The first record to start becomes the live one, reads the bindings from
// the preferences and is kept across scene loads; any later one removes
// itself, so the live record keeps its values. The live pointer is cleared
// when that record goes away (the end of the engine in tests), so a new
// run starts from the preferences again.
#include <string_view>

#include "platform/core/component.h"
#include "platform/input/key_code.h"
#include "tools/key_bindings.h"

namespace tools {

class Hotkeys : public platform::Component, public KeyBindings {
 public:
  // Before the components that read bindings in their own start-up.
  static constexpr int kExecutionOrder = -1000;

  static inline Hotkeys* hotkeys = nullptr;

  Hotkeys() { executionOrder = kExecutionOrder; }
  Hotkeys(const Hotkeys& other) : platform::Component(other), KeyBindings(other) {}

  void Start() override;
  void OnDestroy() override;

  // Sets a binding and stores its key name in the preferences at once.
  void Assign(const BindingInfo& binding, platform::KeyCode key);
  platform::KeyCode KeyOf(const BindingInfo& binding) const { return this->*binding.key; }

  // The live record's key for a binding; None while there is no live record.
  static platform::KeyCode Current(platform::KeyCode KeyBindings::*key);
  // Whether a binding of the live record answers to `key`; false while
  // there is no live record.
  static bool CurrentlyBinds(platform::KeyCode key) { return hotkeys && BindsKey(*hotkeys, key); }

 private:
  void Load();
  void RemoveDuplicate();
};

}  // namespace tools
