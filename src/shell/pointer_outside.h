#pragma once
// The rule the menu's pop-ups share: a press of the primary pointer that
// lands outside every one of some rectangles.
#include <initializer_list>

namespace platform {
class GameObject;
}

namespace shell {

// True while the primary pointer is held outside all the given objects'
// rectangles (objects that are null or have no rectangle do not count).
bool PrimaryHeldOutside(std::initializer_list<const platform::GameObject*> areas);

}  // namespace shell
