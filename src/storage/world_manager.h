#pragma once
// The carrier that takes the chosen world's name from the menu into the
// planner. The menu scene builds one; it outlives the menu, and when the user
// comes back from the planner it removes itself so the new menu's carrier
// takes over.
#include <string>

#include "platform/core/component.h"
#include "platform/services/file_lock.h"

namespace storage {

class WorldManager : public platform::Component {
 public:
  static constexpr const char* kObjectName = "World Manager";

  std::string world = "world1";
  int previous = 0;
  // The lock of the world the menu has just created, until the planner
  // takes it over with the world.
  platform::FileLock createdLock;

  void Start() override;
  void Update() override;

  // The carrier of the loaded scenes (the newest menu's when two exist), or nullptr.
  static WorldManager* Find();
};

}  // namespace storage
