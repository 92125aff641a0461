#pragma once
// What the tooltip says over the palette: an item slot names its item, a
// variant button the held item, which variant and its digit key.
#include <string>

namespace platform {
class GameObject;
}  // namespace platform

namespace tools {

// The words over `object` (a slot, a variant button or anything inside
// one); "" over anything else.
std::string PaletteTooltipText(const platform::GameObject* object);

}  // namespace tools
