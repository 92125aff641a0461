#pragma once
// Finding objects by name the way scripts and scene tests ask for them:
// across the active scene, then the objects kept across scene loads, in
// hierarchy order (parents before children, siblings in order).
#include <functional>
#include <string_view>

namespace platform {

class Engine;
class GameObject;

class SceneLookup {
 public:
  // Visits every object of the loaded scenes, active or not, until `visit`
  // returns true; returns the object it stopped at, or nullptr.
  static GameObject* FindFirst(Engine& engine, const std::function<bool(GameObject&)>& visit);
  static GameObject* FindActive(Engine& engine, std::string_view name,
                                const std::function<bool(GameObject&)>& accept = nullptr);
  // Whether some object of that name is active in the hierarchy.
  static bool AnyActive(Engine& engine, std::string_view name);
};

}  // namespace platform
