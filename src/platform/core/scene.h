/*
 * Owns a named list of root objects, while objects below a root belong to their parent's
 * transform. Other code reads the list through a const view; the friends declared here can change
 * it directly, as when a root moves under a parent.
 */
#pragma once
// A scene: the root objects built for one build index.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Engine;
  friend void DontDestroyOnLoad(GameObject*);
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
