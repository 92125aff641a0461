/*
 * Turns stored key names into a record of key bindings, driven by one constant table. Each row
 * pairs its texts with a pointer to a KeyBindings field, so reading, defaults and the search for a
 * key are plain loops over the rows. DefaultBindings is ReadBindings with a source that has no
 * entries.
 */
#include "tools/key_bindings.h"

#include <array>

namespace tools {
namespace {

using B = KeyBindings;

// Row order matters: it decides which bindings are lost after a bad text. A new row needs a higher
// kBindingCount; with too many rows the table does not compile, but with too few it does, and the
// rows left over hold a null field pointer.
constexpr std::array<BindingInfo, kBindingCount> kTable{{
    {"zoomIn", "zoomInKey", "Equals", "zoomIn", "Zoom in", &B::zoomIn},
    {"zoomOut", "zoomOutKey", "Minus", "zoomOut", "Zoom out", &B::zoomOut},
    {"undo", "undoKey", "None", "undo", "Undo", &B::undo},
    {"redo", "redoKey", "None", "redo", "Redo", &B::redo},
    {"moveLeft", "moveLeftKey", "LeftArrow", "moveLeft", "Pan left", &B::moveLeft},
    {"moveRight", "moveRightKey", "RightArrow", "moveRight", "Pan right", &B::moveRight},
    {"moveUp", "moveUpKey", "UpArrow", "moveUp", "Pan up", &B::moveUp},
    {"moveDown", "moveDownKey", "DownArrow", "moveDown", "Pan down", &B::moveDown},
    {"move", "moveKey", "M", "moveHold", "Move mode", &B::move},
    {"gridToggle", "gridToggleKey", "G", "gridToggle", "Show grid", &B::gridToggle},
    {"render", "renderKey", "R", "render", "Save picture", &B::render},
    {"stats", "statsKey", "S", "statsKey", "Statistics", &B::stats},
    {"alt1", "alt1Key", "None", "alt1", "Variant 1", &B::alt1},
    {"alt2", "alt2Key", "None", "alt2", "Variant 2", &B::alt2},
    {"alt3", "alt3Key", "None", "alt3", "Variant 3", &B::alt3},
    {"alt4", "alt4Key", "None", "alt4", "Variant 4", &B::alt4},
    {"alt5", "alt5Key", "None", "alt5", "Variant 5", &B::alt5},
    {"alt6", "alt6Key", "None", "alt6", "Variant 6", &B::alt6},
    {"select", "selectKey", "L", "selectKey", "Select", &B::select},
    {"fill", "fillKey", "F", "fillKey", "Fill", &B::fill},
    {"line", "lineKey", "LeftShift", "lineKey", "Line (hold)", &B::line},
    {"rotate", "rotateKey", "E", "rotateKey", "Rotate right", &B::rotate},
    {"rotateBack", "rotateBackKey", "Q", "rotateBackKey", "Rotate left", &B::rotateBack},
    {"layers", "layersKey", "K", "layersKey", "Layers", &B::layers},
    {"minimap", "minimapKey", "O", "minimapKey", "Minimap", &B::minimap},
    {"fitWorld", "fitWorldKey", "Home", "fitWorldKey", "Whole world", &B::fitWorld},
    {"actualSize", "actualSizeKey", "Alpha0", "actualSizeKey", "100% zoom", &B::actualSize},
}};

}  // namespace

std::span<const BindingInfo> BindingTable() { return kTable; }

const BindingInfo* FindBinding(std::string_view name) {
  for (const BindingInfo& binding : kTable)
    if (binding.name == name) return &binding;
  return nullptr;
}

KeyBindings ReadBindings(const StoredText& stored, std::string* badEntry) {
  KeyBindings keys;
  for (const BindingInfo& binding : kTable) {
    std::optional<std::string> text = stored(binding.prefKey);
    // The default stands in only for a missing entry; a stored text that is not a key name does
    // not fall back to it. With no "fillKey" entry, "F" is parsed and lands in keys.fill.
    std::optional<platform::KeyCode> key = platform::ParseKeyCode(text ? *text : binding.defaultName);
    if (!key) {
      if (badEntry) *badEntry = binding.prefKey;
      // With a bad "redoKey", zoomIn, zoomOut and undo keep what was read, while redo and all rows
      // after it stay None.
      break;
    }
    keys.*binding.key = *key;
  }
  return keys;
}

KeyBindings DefaultBindings() {
  return ReadBindings([](std::string_view) { return std::optional<std::string>{}; });
}

bool BindsKey(const KeyBindings& bindings, platform::KeyCode key) {
  // Unbound fields hold None, so without this check None would match the first of them.
  if (key == platform::KeyCode::None) return false;
  for (const BindingInfo& binding : BindingTable())
    if (bindings.*binding.key == key) return true;
  return false;
}

}  // namespace tools
