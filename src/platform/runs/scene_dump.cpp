/*
 * Walks the active scene and the persistent one from their roots and builds one JSON text.
 * RootsJson hands the roots to ObjectJson, which calls itself for children and ComponentJson for
 * components. No layout is asked for here: ScriptRunner::Dump rebuilds the layouts before it calls
 * ToJson, so that the screen rectangles are current.
 */
#include "platform/runs/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_probe.h"

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// Names the component's dynamic type, namespace included. __cxa_demangle allocates with malloc,
// hence std::free as the deleter; if it fails, the mangled name is returned.
std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : mangled;
}

json ColorJson(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json ComponentJson(const Component& component) {
  json out = {{"type", TypeName(component)}, {"enabled", component.enabled()}};
  if (auto text = TextOf(component)) out["text"] = *text;
  if (auto interactable = InteractableOf(component)) out["interactable"] = *interactable;
  if (auto* renderer = dynamic_cast<const SpriteRenderer*>(&component)) {
    // Unlike the text and interactable keys above, which are left out when there is no value, a
    // renderer without a sprite keeps this key, with null.
    out["sprite"] = renderer->sprite ? json(renderer->sprite->name) : json(nullptr);
    out["color"] = ColorJson(renderer->color);
    out["sortingOrder"] = renderer->sortingOrder;
  }
  return out;
}

json ObjectJson(const GameObject& object) {
  const Vector3 p = object.transform().position();
  json node = {{"name", object.name()},
               {"active", object.activeSelf()},
               {"activeInHierarchy", object.activeInHierarchy()},
               {"position", json::array({p.x, p.y, p.z})},
               {"components", json::array()},
               {"children", json::array()}};
  for (const auto& component : object.components()) {
    // Components and objects waiting to be destroyed are still in the lists and would otherwise be
    // written as part of the scene.
    if (component->destroyPending()) continue;
    node["components"].push_back(ComponentJson(*component));
    if (auto* rect = dynamic_cast<const RectTransform*>(component.get())) {
      Rect r = rect->ScreenRect();
      node["screenRect"] = json::array({r.x, r.y, r.width, r.height});
    }
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (!child.destroyPending()) node["children"].push_back(ObjectJson(child));
  }
  return node;
}

json RootsJson(const Scene& scene) {
  json roots = json::array();
  for (const auto& root : scene.roots())
    if (!root->destroyPending()) roots.push_back(ObjectJson(*root));
  return roots;
}

}  // namespace

std::string SceneDump::ToJson(Engine& engine) {
  Scene& active = engine.scenes.GetActiveScene();
  json out = {{"scene", {{"name", active.name()}, {"buildIndex", active.buildIndex()}}},
              {"screen",
               {{"width", engine.screen.width}, {"height", engine.screen.height}, {"fullScreen", engine.screen.fullScreen}}},
              {"objects", RootsJson(active)},
              {"surviving", RootsJson(engine.scenes.persistentScene())}};
  // Indents by one space. Text that is not valid UTF-8 gets replacement characters, where the
  // default handler would throw.
  return out.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace platform
