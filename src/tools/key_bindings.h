#pragma once
// The planner's twenty-seven re-bindable keys and the table that names them:
// the field, the preference entry that stores it (as the key's name), the
// default for a first run, the name the settings panel asks to rebind it by
// and the settings label that shows it. Reading the stored texts stops at
// the first one that is not a key name: from that binding on, in table
// order, everything stays unbound for the run.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/key_code.h"

namespace tools {

struct KeyBindings {
  using Key = platform::KeyCode;

  Key zoomIn = Key::None;
  Key zoomOut = Key::None;
  Key undo = Key::None;
  Key redo = Key::None;
  Key moveLeft = Key::None;
  Key moveRight = Key::None;
  Key moveUp = Key::None;
  Key moveDown = Key::None;
  Key move = Key::None;
  Key gridToggle = Key::None;
  Key render = Key::None;
  Key stats = Key::None;
  Key alt1 = Key::None;
  Key alt2 = Key::None;
  Key alt3 = Key::None;
  Key alt4 = Key::None;
  Key alt5 = Key::None;
  Key alt6 = Key::None;
  Key select = Key::None;
  Key fill = Key::None;
  // Held while a click draws a line from the last placed cell.
  Key line = Key::None;
  Key rotate = Key::None;
  Key rotateBack = Key::None;
  Key layers = Key::None;
  Key minimap = Key::None;
  Key fitWorld = Key::None;
  Key actualSize = Key::None;
};

struct BindingInfo {
  std::string_view name;         // as StartAssignment asks for it
  std::string_view prefKey;      // the preference entry
  std::string_view defaultName;  // the key of a first run
  std::string_view labelName;    // the settings label that shows it
  std::string_view caption;      // what the settings row calls it
  platform::KeyCode KeyBindings::*key;
};

inline constexpr std::size_t kBindingCount = 27;

// Every binding, in table order.
std::span<const BindingInfo> BindingTable();
// The binding asked for by this name (exact, case-sensitive), or nullptr.
const BindingInfo* FindBinding(std::string_view name);

// The stored text of a preference entry, nothing when it is missing.
using StoredText = std::function<std::optional<std::string>(std::string_view prefKey)>;

// The bindings from the stored texts, defaults for the missing ones. When a
// text is not a key name, `badEntry` (if given) names its preference entry.
KeyBindings ReadBindings(const StoredText& stored, std::string* badEntry = nullptr);

// The bindings of a first run.
KeyBindings DefaultBindings();

// Whether any binding answers to `key` (None never counts).
bool BindsKey(const KeyBindings& bindings, platform::KeyCode key);

}  // namespace tools
