#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {
Engine* g_current = nullptr;

void CollectFrom(GameObject& object, std::vector<Component*>& out, bool all) {
  if (!object.activeSelf() || object.destroyPending()) return;
  for (auto& c : object.components())
    if (c->enabled() && !c->destroyPending() && (all || c->HasFrameWork())) out.push_back(c.get());
  auto& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectFrom(t.GetChild(i)->gameObject(), out, all);
}

// Neither destroyed nor under a destroyed parent, and in the active or the
// kept scene (not one still being built).
bool InLoadedScene(const GameObject& object) {
  const Transform* t = &object.transform();
  for (; t->parent(); t = t->parent())
    if (t->gameObject().destroyPending()) return false;
  if (t->gameObject().destroyPending()) return false;
  return Engine::Current().scenes.IsLoaded(t->gameObject().scene());
}

void CallOnDestroy(GameObject& object) {
  for (auto& c : object.components()) c->OnDestroy();
  auto& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) CallOnDestroy(t.GetChild(i)->gameObject());
}

// Below an object that is destroyed in this frame, and so destroyed with it.
bool BelowDestroyed(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

}  // namespace

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  g_current = this;
  scenes.UnloadAll();
  for (const auto& entry : routines_)
    if (Component* owner = entry->owner.get()) std::erase(owner->routines_, entry.get());
  routines_.clear();
  routineWakes_.clear();
  tasks.Stop();
  EndServices();
  g_current = previous_;
}

std::shared_ptr<void> Engine::FindService(std::type_index type) const {
  for (const auto& [kind, service] : services_)
    if (kind == type) return service;
  return nullptr;
}

void Engine::PutService(std::type_index type, std::shared_ptr<void> service) {
  std::shared_ptr<void> replaced;
  const auto same = std::find_if(services_.begin(), services_.end(), [&](const auto& entry) { return entry.first == type; });
  if (same != services_.end()) {
    replaced = std::move(same->second);
    services_.erase(same);
  }
  services_.emplace_back(type, std::move(service));
}

// Newest first, each gone before the next is let go; a service whose end
// asks for another (Engine::Current().GetService) still finds the older ones.
void Engine::EndServices() {
  while (!services_.empty()) {
    std::shared_ptr<void> last = std::move(services_.back().second);
    services_.back().second = nullptr;
    last.reset();
    services_.pop_back();
  }
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::Frame(double deltaTime) {
  frameRequested_ = false;
  const auto passed = std::upper_bound(framesRequestedAt_.begin(), framesRequestedAt_.end(), time.time + deltaTime);
  framesRequestedAt_.erase(framesRequestedAt_.begin(), passed);
  time.deltaTime = deltaTime;
  time.time += deltaTime;
  time.unscaledTime += deltaTime;
  ++time.frameCount;
  tasks.DeliverFinished();
  scenes.ProcessLoads();
  RunStarts();
  RunUpdates();
  RunTimers();
  RunRoutines();
  RunLateUpdates();
  ProcessDestroys();
  input.EndFrame();
}

void Engine::RequestFrameAt(double at) {
  if (std::isnan(at)) return;
  const auto place = std::lower_bound(framesRequestedAt_.begin(), framesRequestedAt_.end(), at);
  if (place == framesRequestedAt_.end() || *place != at) framesRequestedAt_.insert(place, at);
}

void Engine::PassIdleTime(double seconds) {
  if (!(seconds > 0)) return;
  time.time += seconds;
  time.unscaledTime += seconds;
}

double Engine::SecondsUntilWork() const {
  if (frameRequested_ || scenes.loading() || tasks.hasFinished() || input.hasUnseenChanges()) return 0;
  const double now = time.time;
  double due = std::numeric_limits<double>::infinity();
  if (!framesRequestedAt_.empty()) due = framesRequestedAt_.front();
  for (const double wake : routineWakes_)
    if (wake != Routine::kWhenAFrameRuns) due = std::min(due, std::max(now, wake));
  for (const Timer& t : timers_)
    if (t.owner) due = std::min(due, t.next);
  for (const DelayedDestroy& d : delayedDestroys_)
    if (d.object) due = std::min(due, d.at);
  if (!destroyObjects_.empty() || !destroyComponents_.empty()) return 0;
  return std::max(0.0, due - now);
}

void Engine::CollectActiveComponents(std::vector<Component*>& out, bool all) const {
  auto& self = const_cast<Engine&>(*this);
  for (auto& root : self.scenes.GetActiveScene().roots()) CollectFrom(*root, out, all);
  for (auto& root : self.scenes.persistentScene().roots()) CollectFrom(*root, out, all);
}

// Components live until the frame's end (destroying is deferred), so only
// their flags can change during the passes; the hierarchy is walked again
// only after something was switched off or on.
bool Engine::Runnable(const Component* c) const {
  if (c->destroyPending() || !c->enabled()) return false;
  return activityGeneration_ == collectedGeneration_ || c->gameObject().activeInHierarchy();
}

// Past a few switches the list is simply made again.
void Engine::NoteSwitch(GameObject& object, bool wasActive) {
  constexpr std::size_t kSwitchesFollowed = 16;
  ++activityGeneration_;
  for (const auto& [switched, before] : switched_)
    if (switched.get() == &object) return;
  if (switched_.size() == kSwitchesFollowed) return NoteHierarchyChange();
  switched_.push_back({Ref<GameObject>(&object), wasActive});
}

bool Engine::SwitchedBack() const {
  return std::all_of(switched_.begin(), switched_.end(), [](const auto& entry) {
    const GameObject* object = entry.first.get();
    return object && object->activeSelf() == entry.second;
  });
}

// Components that have started and have no update of their own drop out of
// a reused list: the walk would not have listed them. New components are
// alive (what goes leaves both lists first, ForgetDying), and join when the
// walk would have found them.
void Engine::ListFrameComponents() {
  const bool switchedBack = SwitchedBack();
  switched_.clear();
  if (listedGeneration_ == hierarchyGeneration_ && switchedBack) {
    std::erase_if(frameComponents_, [this](const Component* c) {
      return !c->HasFrameWork() || (destroyQueued_ && !InLoadedScene(c->gameObject()));
    });
    for (Component* c : newComponents_)
      if (c->enabled() && !c->destroyPending() && InLoadedScene(c->gameObject()) && c->gameObject().activeInHierarchy())
        frameComponents_.push_back(c);
  } else {
    frameComponents_.clear();
    CollectActiveComponents(frameComponents_, false);
    listedGeneration_ = hierarchyGeneration_;
  }
  newComponents_.clear();
  destroyQueued_ = false;
  collectedGeneration_ = activityGeneration_;
}

void Engine::RunStarts() {
  ListFrameComponents();
  SortByExecutionOrder();
  for (Component* c : frameComponents_) {
    if (c->started_ || !Runnable(c)) continue;
    c->started_ = true;
    c->Start();
  }
}

// Hierarchy order within one execution order. std::sort on (order, place)
// keys keeps that without the buffer a stable sort would allocate each frame.
void Engine::SortByExecutionOrder() {
  bool allDefault = std::all_of(frameComponents_.begin(), frameComponents_.end(),
                                [](const Component* c) { return c->executionOrder == 0; });
  if (allDefault) return;
  orderKeys_.clear();
  for (std::size_t i = 0; i < frameComponents_.size(); ++i)
    orderKeys_.push_back({frameComponents_[i]->executionOrder, i});
  std::sort(orderKeys_.begin(), orderKeys_.end());
  sortedComponents_.clear();
  for (const auto& key : orderKeys_) sortedComponents_.push_back(frameComponents_[key.second]);
  frameComponents_.swap(sortedComponents_);
}

void Engine::RunUpdates() {
  for (Component* c : frameComponents_)
    if (c->started_ && c->hasUpdate_ && Runnable(c)) c->Update();
}

void Engine::RunLateUpdates() {
  for (Component* c : frameComponents_)
    if (c->started_ && c->hasLateUpdate_ && Runnable(c)) c->LateUpdate();
}

void Engine::RunTimers() {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Component* owner = timers_[i].owner.get();
    if (!owner || owner->destroyPending()) continue;
    if (time.time + 1e-6 < timers_[i].next) continue;
    timers_[i].next += timers_[i].every;
    auto fn = timers_[i].fn;
    fn();
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
}

// A routine stops once its owner is no longer active in the hierarchy. A
// world's animations keep thousands of routines, each waiting most frames,
// and reaching every entry, owner and object each frame cost more than the
// steps themselves. So a routine is looked at when its wait may be over (its
// wake time, kept beside the list), and its owner's activity only when
// something was switched on or off or moved since the last pass (the
// activity generation), even by a routine earlier in this one, or when a
// routine started: then every routine and owner is looked at. An owner that
// went meanwhile is found when its routine is due, which never runs again.
void Engine::RunRoutines() {
  const std::uint64_t generation = activityGeneration_;
  const bool lookAtEvery = generation != routinesCheckedGeneration_ || routineStarted_;
  routineStarted_ = false;
  const std::size_t known = routines_.size();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const bool lookAgain = lookAtEvery || activityGeneration_ != generation || i >= known;
    if (!lookAgain && Routine::Asleep(routineWakes_[i], time.time)) continue;
    RoutineEntry& e = *routines_[i];
    Component* owner = e.owner.get();
    if (e.stopped || !owner || owner->destroyPending() || (lookAgain && !owner->gameObject().activeInHierarchy())) {
      StopEntry(e);
      continue;
    }
    if (e.routine.Step(time.time, time.frameCount))
      routineWakes_[i] = e.routine.WakeTime(time.time);
    else
      StopEntry(e);
  }
  routinesCheckedGeneration_ = generation;
  RemoveStoppedRoutines();
}

// A stopped routine waits for nothing.
void Engine::StopEntry(RoutineEntry& entry) {
  entry.stopped = true;
  routineWakes_[entry.index] = std::numeric_limits<double>::infinity();
}

// Whether this engine holds the entry (an owner may have started routines
// under an engine that is no longer current).
bool Engine::Runs(const RoutineEntry& entry) const {
  return entry.index < routines_.size() && routines_[entry.index].get() == &entry;
}

void Engine::RemoveStoppedRoutines() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& entry = *routines_[i];
    if (entry.stopped) {
      if (Component* owner = entry.owner.get()) std::erase(owner->routines_, &entry);
      continue;
    }
    entry.index = kept;
    routines_[kept] = std::move(routines_[i]);
    routineWakes_[kept] = routineWakes_[i];
    ++kept;
  }
  routines_.resize(kept);
  routineWakes_.resize(kept);
}

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  RoutineId id = nextRoutineId_++;
  if (!routine.Step(time.time, time.frameCount)) return id;
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{id, Ref<Component>(owner), std::move(routine), false, routines_.size()});
  owner->routines_.push_back(entry.get());
  routineWakes_.push_back(entry->routine.WakeTime(time.time));
  routines_.push_back(std::move(entry));
  routineStarted_ = true;
  return id;
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
  for (RoutineEntry* entry : owner.routines_)
    if (entry->id == id && Runs(*entry)) StopEntry(*entry);
}

void Engine::StopRoutines(Component& owner) {
  for (RoutineEntry* entry : owner.routines_)
    if (Runs(*entry)) StopEntry(*entry);
}

void Engine::AddTimer(Component* owner, std::function<void()> fn, double first, double every) {
  timers_.push_back(Timer{Ref<Component>(owner), std::move(fn), time.time + first, every});
}

void Engine::CancelTimers(const Component* owner) {
  std::erase_if(timers_, [owner](const Timer& t) { return t.owner.get() == owner; });
}

void Engine::QueueDestroy(GameObject* object, double delay) {
  if (!object) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), time.time + delay});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueued_ = true;
  object->TouchColliders();
  destroyObjects_.push_back(Ref<GameObject>(object));
}

void Engine::QueueDestroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  if (component->gameObject_) component->gameObject_->NotifyColliders();
  destroyComponents_.push_back(Ref<Component>(component));
}

void Engine::ProcessDestroys() {
  for (auto& d : delayedDestroys_)
    if (d.object && time.time + 1e-6 >= d.at) QueueDestroy(d.object.get());
  std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
    return !d.object || d.object->destroyPending();
  });

  // OnDestroy handlers may destroy more; those go in the same pass.
  for (std::size_t i = 0; i < destroyComponents_.size(); ++i)
    if (Component* c = destroyComponents_[i].get()) c->OnDestroy();
  if (!destroyComponents_.empty()) ForgetDying();
  for (auto& component : destroyComponents_)
    if (Component* c = component.get()) c->gameObject().Remove(c);
  destroyComponents_.clear();
  DestroyQueuedObjects();
}

// What goes leaves the frame's lists before it is freed; the lists stay in
// hierarchy order, so destroying part of a full world does not make the next
// frame walk every object again.
void Engine::ForgetDying() {
  auto dying = [](const Component* c) {
    const GameObject& object = c->gameObject();
    return c->destroyPending() || object.destroyPending() || BelowDestroyed(object);
  };
  std::erase_if(frameComponents_, dying);
  std::erase_if(newComponents_, dying);
}

// Every handler runs before any object goes, and each list of siblings then
// loses its destroyed objects in one pass: clearing a large part of a full
// world is not one search and one shift of the list per object. An object
// below another destroyed one hears OnDestroy with that one's children, and
// goes with it.
void Engine::DestroyQueuedObjects() {
  std::vector<GameObject*> leaving;
  for (std::size_t i = 0; i < destroyObjects_.size(); ++i) {
    GameObject* o = destroyObjects_[i].get();
    if (!o || BelowDestroyed(*o)) continue;
    CallOnDestroy(*o);
    leaving.push_back(o);
  }
  destroyObjects_.clear();
  if (leaving.empty()) return;
  ForgetDying();
  std::unordered_set<std::vector<std::unique_ptr<GameObject>>*> lists;
  for (GameObject* o : leaving) lists.insert(&o->transform().siblings());
  std::vector<std::unique_ptr<GameObject>> doomed;
  doomed.reserve(leaving.size());
  for (auto* list : lists) {
    for (auto& owned : *list)
      if (owned && owned->destroyPending()) doomed.push_back(std::move(owned));
    std::erase_if(*list, [](const auto& owned) { return !owned; });
  }
}

void Engine::DestroyNow(std::unique_ptr<GameObject> object) {
  if (!object) return;
  NoteHierarchyChange();
  CallOnDestroy(*object);
}

bool Engine::ConfirmQuit() {
  if (quitConfirmed_) return true;
  std::vector<Component*> all;
  CollectActiveComponents(all);
  bool kept = true;
  for (Component* c : all)
    if (!c->destroyPending()) kept = c->KeepWorkBeforeQuit(!terminationRequested_) && kept;
  if (kept || terminationRequested_) {
    lostWork_ = !kept;
    quitConfirmed_ = true;
    return true;
  }
  quitRequested_ = false;
  return false;
}

void Engine::NotifyQuit() {
  std::vector<Component*> all;
  CollectActiveComponents(all);
  for (Component* c : all)
    if (!c->destroyPending()) c->OnApplicationQuit();
}

}  // namespace platform
