#pragma once
// The outfit scene's catalogue holder. The scene gives it the loaded
// catalogue before anything starts; the other outfit components keep a
// reference to `wearablesDB` and read the catalogue only through it.
#include "platform/core/component.h"
#include "outfit/wearables_list.h"

namespace outfit {

class Wearables final : public platform::Component {
 public:
  explicit Wearables(WearablesList list) : wearablesDB(std::move(list)) {}
  Wearables(const Wearables&) = delete;

  const WearablesList wearablesDB;
};

}  // namespace outfit
