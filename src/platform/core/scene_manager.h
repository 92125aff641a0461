#pragma once
// Scenes by build index, loaded at once or asynchronously.
//
// An asynchronous load builds the new scene apart from the shown one; its
// progress then stands at 0.9 until activation is allowed, and the switch
// happens at the start of the next frame after that: the old scene's objects
// are destroyed (apart from those kept with DontDestroyOnLoad) and the new
// ones start.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace platform {

struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder builder);

  Scene& GetActiveScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // The active or the kept scene: what a frame runs, draws and tests.
  bool IsLoaded(const Scene* scene) const { return scene == active_.get() || scene == persistent_.get(); }
  // The scene that new root objects go to: the one being built, else the active one.
  Scene& creationScene() { return building_ ? *building_ : *active_; }

  // Replaces the active scene at the start of the next frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Whether a load waits for the start of a frame.
  bool loading() const { return !pending_.empty(); }
  // Called by the engine at the start of each frame.
  void ProcessLoads();
  // Builds and activates a scene at once (start-up and tests).
  void LoadSceneNow(int buildIndex);
  // Destroys every scene object (quit).
  void UnloadAll();

 private:
  struct Pending {
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> staged;
  };
  std::unique_ptr<Scene> Build(int buildIndex);
  void Activate(std::unique_ptr<Scene> scene);

  std::map<int, std::pair<std::string, Builder>> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* building_ = nullptr;
  std::vector<Pending> pending_;
};

}  // namespace platform
