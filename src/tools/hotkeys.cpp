/*
 * Keeps one shared record of key bindings: the first to start registers itself and outlives scene
 * changes, later ones remove themselves. Bindings are loaded from the preferences once, and Assign
 * writes each change back immediately.
 */
#include "tools/hotkeys.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/services/player_prefs.h"

namespace tools {

using platform::PlayerPrefs;

void Hotkeys::Start() {
  if (hotkeys && hotkeys != this) {
    RemoveDuplicate();
    return;
  }
  hotkeys = this;
  platform::DontDestroyOnLoad(&gameObject());
  Load();
}

void Hotkeys::OnDestroy() {
  // A duplicate being destroyed must not clear the registered record.
  if (hotkeys == this) hotkeys = nullptr;
}

void Hotkeys::Load() {
  std::string badEntry;
  static_cast<KeyBindings&>(*this) = ReadBindings(
      [](std::string_view prefKey) -> std::optional<std::string> {
        // Tells a binding that was never stored apart from one stored as empty text.
        if (!PlayerPrefs::HasKey(prefKey)) return std::nullopt;
        return PlayerPrefs::GetString(prefKey);
      },
      &badEntry);
  if (!badEntry.empty())
    platform::Log::Error("the key binding \"" + badEntry +
                         "\" is not a key name; it and the bindings after it stay unbound");
}

void Hotkeys::RemoveDuplicate() {
  // Alone on its object, the record takes the object with it; otherwise only itself.
  if (gameObject().components().size() == 1)
    platform::Destroy(&gameObject());
  else
    platform::Destroy(this);
}

void Hotkeys::Assign(const BindingInfo& binding, platform::KeyCode key) {
  this->*binding.key = key;
  PlayerPrefs::SetString(binding.prefKey, platform::KeyCodeName(key));
  PlayerPrefs::Save();
}

// Gives None while no record is registered, so callers can ask before Start.
platform::KeyCode Hotkeys::Current(platform::KeyCode KeyBindings::*key) {
  return hotkeys ? hotkeys->*key : platform::KeyCode::None;
}

}  // namespace tools
