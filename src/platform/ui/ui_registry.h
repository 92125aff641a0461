#pragma once
// The interface's bookkeeping for one engine: the canvases in creation
// order and the current event system. Kept as an engine service so every
// test's engine starts with none.
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Canvas;
class Engine;
class EventSystem;
class GameObject;
class ModalDialog;

class UiRegistry {
 public:
  // The registry of the current engine, made on first use.
  static UiRegistry& Current();

  void AddCanvas(Canvas* canvas);
  // The live canvases in creation order, dead entries dropped.
  const std::vector<Ref<Canvas>>& canvases();

  Ref<EventSystem> eventSystem;
  // The modal dialogs that have started, and how many times one was shown.
  std::vector<Ref<ModalDialog>> modalDialogs;
  long long modalDialogsShown = 0;

  // Whether an object belongs to the active scene or to the persistent one
  // (not to a scene still being loaded).
  static bool IsInLoadedScene(const GameObject& object);

 private:
  std::vector<Ref<Canvas>> canvases_;
};

}  // namespace platform
