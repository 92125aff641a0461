#pragma once
// The engine: clock, input, scenes and the frame loop that drives every
// component. One engine is current at a time (the app's, or a test's).
//
// A frame, in order: the clock advances; a pending scene switch happens;
// Start runs for components that have not started; Update for all; repeating
// timers; routines whose wait is over; LateUpdate; then the objects destroyed
// during the frame are removed and the input edges are cleared.
//
// Within each pass components run by executionOrder, then in hierarchy
// order; components added since the hierarchy last changed otherwise run
// after the others, in the order they were added (placing an item must not
// cost a walk over every object of a full world).
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/collider_watch.h"
#include "platform/input/input.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/core/task_runner.h"
#include "platform/core/time.h"

namespace platform {

class Component;
class GameObject;

// A started routine, held by the engine and listed by its owner, so that
// stopping an owner's routines costs what the owner has, not what the
// engine runs (a paste refills thousands of animated items).
struct RoutineEntry {
  RoutineId id;
  Ref<Component> owner;
  Routine routine;
  bool stopped = false;
  std::size_t index = 0;  // in the engine's list
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Time time;
  Input input;
  Screen screen;
  SceneManager scenes;
  // The 2D collider index; made by the first collider, gone after the scenes.
  std::shared_ptr<ColliderWatch> physics;
  // Work off the main thread; its outcomes are delivered as a frame begins.
  // Stopped after the scenes and before the services end.
  TaskRunner tasks;

  // Runs one frame that stands for `deltaTime` seconds.
  void Frame(double deltaTime);

  // When the next frame has work, in seconds from now: 0 when it has some
  // at once (a frame was asked for, a routine waits for a frame or for a
  // condition other than one only input can make hold, a scene is
  // loading, a task has finished, input waits for the frame), else the
  // time to the earliest timer, timed routine, delayed destroy or
  // asked-for time; infinity when nothing is due. A loop that shows frames
  // sleeps that long (or until an event) once its picture has settled.
  double SecondsUntilWork() const;
  // Something will change in the next frame without any input (an
  // animation plays), or at clock time `time` (a caret blinks).
  void RequestFrame() { frameRequested_ = true; }
  void RequestFrameAt(double time);
  // The loop slept this long with nothing due: the clock moves on without
  // running a frame.
  void PassIdleTime(double seconds);

  // Quitting: components get OnApplicationQuit, then the loop ends.
  void RequestQuit() { quitRequested_ = true; }
  // The run is ended from outside (a termination signal): no component may
  // keep it going.
  void RequestTermination() { quitRequested_ = terminationRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Asks every active component to keep its work (KeepWorkBeforeQuit). False,
  // with the quit request taken back, when one could not and the run may go
  // on; true when the run ends (and from then on, without asking again).
  bool ConfirmQuit();
  // Whether the run ended with work that no component could keep.
  bool lostWork() const { return lostWork_; }
  void NotifyQuit();

  // Services that live as long as the engine (analytics, the physics index
  // ...), one per type, so tests get fresh ones with each engine. They end
  // in the reverse order of their setting: one that uses another set before
  // it (a thumbnail loader waking the window's backend) ends first.
  template <class T>
  T* GetService() const {
    return static_cast<T*>(FindService(std::type_index(typeid(T))).get());
  }
  // The service itself, for holders that may outlive the engine's hold.
  template <class T>
  std::shared_ptr<T> GetSharedService() const {
    return std::static_pointer_cast<T>(FindService(std::type_index(typeid(T))));
  }
  // A service set again replaces the one before and counts as set now.
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    PutService(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)));
  }

  // An object was switched on or off (or moved under another parent): the
  // frame's passes check the whole hierarchy again instead of trusting what
  // was collected.
  void NoteActivityChange() {
    ++activityGeneration_;
    NoteHierarchyChange();
  }
  // `object` was switched on or off, from `wasActive`. Switched back before
  // the next frame's list is made (an object hidden for a picture and shown
  // again), it leaves that list as it was.
  void NoteSwitch(GameObject& object, bool wasActive);
  // Something the list of the frame's components depends on has changed: a
  // component went or was switched on or off, or objects changed place in
  // the hierarchy. Without one, the next frame reuses the list instead of
  // walking every object again.
  void NoteHierarchyChange() { ++hierarchyGeneration_; }
  // A component was added: it joins the reused list.
  void NoteNewComponent(Component* component) { newComponents_.push_back(component); }

  // Every active, enabled component of the loaded scenes, in hierarchy
  // order; without `all`, only those with a start, update or late update
  // still to run.
  void CollectActiveComponents(std::vector<Component*>& out, bool all = true) const;

  // Used by Component and Destroy.
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component& owner, RoutineId id);
  void StopRoutines(Component& owner);
  void AddTimer(Component* owner, std::function<void()> fn, double first, double every);
  void CancelTimers(const Component* owner);
  void QueueDestroy(GameObject* object, double delay = 0);
  void QueueDestroy(Component* component);
  // Removes an object and its children now, calling OnDestroy (scene unload).
  void DestroyNow(std::unique_ptr<GameObject> object);

 private:
  struct Timer {
    Ref<Component> owner;
    std::function<void()> fn;
    double next;
    double every;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };

  void ListFrameComponents();
  void RunStarts();
  void SortByExecutionOrder();
  void RunUpdates();
  void RunLateUpdates();
  void RunTimers();
  void RunRoutines();
  void StopEntry(RoutineEntry& entry);
  bool Runs(const RoutineEntry& entry) const;
  void RemoveStoppedRoutines();
  void ProcessDestroys();
  void DestroyQueuedObjects();
  void ForgetDying();

  bool Runnable(const Component* c) const;
  std::shared_ptr<void> FindService(std::type_index type) const;
  void PutService(std::type_index type, std::shared_ptr<void> service);
  void EndServices();

  std::vector<Component*> frameComponents_;
  std::vector<Component*> newComponents_;
  std::uint64_t activityGeneration_ = 0;
  std::uint64_t routinesCheckedGeneration_ = 0;
  std::uint64_t collectedGeneration_ = 0;
  std::uint64_t hierarchyGeneration_ = 1;
  std::uint64_t listedGeneration_ = 0;
  // An object was queued for destroying since the frame's list was made.
  bool destroyQueued_ = false;
  // The objects switched on or off since then, each with its state then.
  std::vector<std::pair<Ref<GameObject>, bool>> switched_;
  bool SwitchedBack() const;
  std::vector<Component*> sortedComponents_;
  std::vector<std::pair<int, std::size_t>> orderKeys_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  // Beside each routine, the clock time before which its wait cannot be
  // over (infinity once stopped).
  std::vector<double> routineWakes_;
  bool routineStarted_ = false;  // since the last pass
  std::vector<Timer> timers_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<DelayedDestroy> delayedDestroys_;
  RoutineId nextRoutineId_ = 1;
  bool quitRequested_ = false;
  bool terminationRequested_ = false;
  bool lostWork_ = false;
  bool quitConfirmed_ = false;
  bool frameRequested_ = false;
  // The clock times frames were asked for at, soonest first: each asker's
  // time stands until it comes, whatever others ask for before it.
  std::vector<double> framesRequestedAt_;
  // In the order they were set.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  Engine* previous_ = nullptr;
};

}  // namespace platform
