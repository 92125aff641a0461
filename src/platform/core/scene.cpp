/*
 * Sets up a scene without roots and destroys its roots from last to first.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

}  // namespace platform
