/*
 * Builds scenes with registered builder functions and swaps them in as the active one. A request
 * only queues an entry; ProcessLoads takes it through at least two calls, one that builds the
 * scene and sets it aside and a later one that activates it once the shared operation allows. The
 * persistent scene is left alone by the swap and emptied by UnloadAll.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"

namespace platform {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  registry_[buildIndex] = {std::move(name), std::move(builder)};
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex) {
  auto it = registry_.find(buildIndex);
  if (it == registry_.end()) {
    Log::Error("no scene has build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(it->second.first, buildIndex);
  // New root objects go to creationScene(), which is this scene while building_ points to it. The
  // outer value is put back so that a build started inside another returns to the right scene.
  Scene* outer = building_;
  building_ = scene.get();
  it->second.second(*scene);
  building_ = outer;
  return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  auto& engine = Engine::Current();
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(scene);
  // The roots are moved out first, so that the loop does not run over a list that destruction
  // could change.
  auto roots = std::move(old->roots_);
  old->roots_.clear();
  for (auto& root : roots) engine.DestroyNow(std::move(root));
  engine.NoteHierarchyChange();
  // The new scene's colliders were hidden from point tests until now.
  if (engine.physics) engine.physics->TouchAll();
}

void SceneManager::LoadScene(int buildIndex) {
  auto op = LoadSceneAsync(buildIndex);
  op->allowSceneActivation = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({buildIndex, op, nullptr});
  return op;
}

void SceneManager::ProcessLoads() {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (!pending_[i].staged) {
      auto staged = Build(pending_[i].buildIndex);
      // Taken only after Build: a builder may request another load, and a growing pending_ would
      // leave an earlier reference dangling.
      Pending& p = pending_[i];
      p.staged = std::move(staged);
      if (!p.staged) {
        // An unknown build index ends the operation without touching its progress or the active
        // scene.
        p.op->isDone = true;
        continue;
      }
      p.op->progress = 0.9f;
      // The first frame after the request only builds, so the progress
      // shows before the switch.
      continue;
    }
    Pending& p = pending_[i];
    if (p.op->allowSceneActivation && !p.op->isDone) {
      Activate(std::move(p.staged));
      p.op->progress = 1.f;
      p.op->isDone = true;
    }
  }
  std::erase_if(pending_, [](const Pending& p) { return p.op->isDone; });
}

void SceneManager::LoadSceneNow(int buildIndex) { Activate(Build(buildIndex)); }

void SceneManager::UnloadAll() {
  pending_.clear();
  auto& engine = Engine::Current();
  for (Scene* s : {active_.get(), persistent_.get()}) {
    auto roots = std::move(s->roots_);
    s->roots_.clear();
    for (auto& root : roots) engine.DestroyNow(std::move(root));
  }
}

}  // namespace platform
