#pragma once
// Shows a hint over a list while the list holds no entries (no worlds yet,
// the last one deleted), so an empty list says what to do instead of being
// a blank rectangle.
#include "platform/core/component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace shell {

class EmptyListHint final : public platform::Component {
 public:
  platform::Transform* list = nullptr;
  platform::GameObject* hint = nullptr;

  void LateUpdate() override;
};

}  // namespace shell
