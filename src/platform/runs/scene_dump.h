#pragma once
// The loaded scenes as JSON, for scripted runs to inspect and compare:
//
//   { "scene": {"name", "buildIndex"},
//     "objects": [ ...roots of the active scene... ],
//     "surviving": [ ...roots kept across scene loads... ] }
//
// Each object: "name", "active" (its own flag), "activeInHierarchy",
// "position" [x, y, z] in the world, "components" [{"type", key state}],
// "children" [...]; interface objects add "screenRect" [x, y, w, h] in
// screen pixels (origin lower left). Key state: "text" of labels and
// inputs, "interactable" of buttons and inputs, "sprite", "color" and
// "sortingOrder" of sprite renderers.
#include <string>

namespace platform {

class Engine;

class SceneDump {
 public:
  static std::string ToJson(Engine& engine);
};

}  // namespace platform
