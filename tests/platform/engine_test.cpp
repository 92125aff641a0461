/*
 * Steps an Engine by hand, one Frame call at a time, and checks what its objects, routines,
 * timers, scenes and transforms have done in between. GameObject::Create is given no engine, so a
 * test declares its Engine before it creates objects, and those objects then take part in that
 * engine's frames. Components report through memory the test owns: a Recorder appends to a log,
 * other components and routines raise counters. Expected values therefore depend on how many
 * frames ran and on what happened before the first one. Many tests clear the log after a warm-up
 * frame so that the Start calls don't mix with what they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// Appends one line per handler call, such as "a.Start", to a vector it doesn't own. The order of
// lines across several recorders is the order in which the engine called them.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Start() override { log->push_back(tag + ".Start"); }
  void Update() override { log->push_back(tag + ".Update"); }
  void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

TEST(Engine, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
  // The first frame gives both Start and Update, the second Update alone, hence three lines in the
  // log.
  engine.Frame(0.1);
  engine.Frame(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

TEST(Engine, InactiveObjectsStartWhenFirstActive) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>(&log, "a");
  // Switched off before any frame has run. AddComponent doesn't call Start itself, so the log is
  // still empty after the next frame, and Start comes with the first frame that finds the object
  // active.
  g->SetActive(false);
  engine.Frame(0.1);
  EXPECT_TRUE(log.empty());
  g->SetActive(true);
  engine.Frame(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update"}));
}

// Overrides no handler that runs every frame, so the engine has no reason to visit it each frame.
// Start and the quit must reach it all the same.
struct StartAndQuitOnly : Component {
  int starts = 0, quits = 0;
  void Start() override { ++starts; }
  void OnApplicationQuit() override { ++quits; }
};

struct LateOnly : Component {
  int lates = 0;
  void LateUpdate() override { ++lates; }
};

TEST(Engine, ComponentsWithoutFrameHandlersStillStartAndHearTheQuit) {
  Engine engine;
  auto* quiet = GameObject::Create("quiet")->AddComponent<StartAndQuitOnly>();
  auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
  for (int i = 0; i < 3; ++i) engine.Frame(0.1);
  EXPECT_EQ(quiet->starts, 1);
  EXPECT_EQ(late->lates, 3);
  engine.NotifyQuit();
  EXPECT_EQ(quiet->quits, 1) << "left out of the frame passes, not out of the quit";
}

TEST(Engine, ExecutionOrderDecidesWhoStartsFirst) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject::Create("late")->AddComponent<Recorder>(&log, "late");
  auto* early = GameObject::Create("early")->AddComponent<Recorder>(&log, "early");
  // Set after AddComponent but before the first frame, so the order has to be read when the frame
  // runs. By creation "late" would start first; -10 puts "early" ahead of a component left at the
  // default.
  early->executionOrder = -10;
  engine.Frame(0.1);
  // An assertion that ends the test, because the two lines after it index the log and would read
  // past its end if it were shorter.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "early.Start");
  EXPECT_EQ(log[1], "late.Start");
}

TEST(Engine, DestroyTakesEffectAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Recorder>(&log, "parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>(&log, "child");
  // A Ref turns false once its object is gone. The raw child pointer can't tell that and must not
  // be used after the frame that carries out the destruction.
  Ref<GameObject> childRef(child);
  engine.Frame(0.1);
  log.clear();
  // Only marks the parent; the child still exists until the next frame. That frame logs no Update
  // for either of them, just OnDestroy, with the parent before its child.
  Destroy(parent);
  EXPECT_TRUE(childRef);
  EXPECT_EQ(GameObject::Find("parent"), nullptr) << "a doomed object is no longer found";
  engine.Frame(0.1);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDestroy", "child.OnDestroy"}));
}

TEST(Engine, AChildDestroyedBeforeItsParentGoesWithItAndHearsOnDestroyOnce) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Recorder>(&log, "parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>(&log, "child");
  GameObject* other = GameObject::Create("other", &parent->transform());
  other->AddComponent<Recorder>(&log, "other");
  Ref<GameObject> parentRef(parent);
  engine.Frame(0.1);
  log.clear();
  // The child is now due to go twice, by this request and as part of its parent's tree. The log
  // must name it once, and in tree order (parent, child, other), not in the order of the requests.
  Destroy(child);
  Destroy(parent);
  engine.Frame(0.1);
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(log, (std::vector<std::string>{"parent.OnDestroy", "child.OnDestroy", "other.OnDestroy"}));
}

TEST(Engine, DestroyingManySiblingsKeepsTheOthersInOrder) {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  std::vector<GameObject*> children;
  for (int i = 0; i < 12; ++i) children.push_back(GameObject::Create(std::to_string(i), &root->transform()));
  // Dooms 0, 3, 6 and 9; the next line adds 4, which lies beside 3 and is asked for out of order.
  // Five of twelve go in one frame, and the seven left must close up without changing places.
  for (int i = 0; i < 12; i += 3) Destroy(children[std::size_t(i)]);
  Destroy(children[4]);
  engine.Frame(0.1);
  std::vector<std::string> left;
  for (int i = 0; i < root->transform().childCount(); ++i) left.push_back(root->transform().GetChild(i)->gameObject().name());
  EXPECT_EQ(left, (std::vector<std::string>{"1", "2", "5", "7", "8", "10", "11"}));
}

TEST(Engine, FindSkipsInactiveObjects) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  GameObject::Create("b", &a->transform());
  EXPECT_NE(GameObject::Find("b"), nullptr);
  // Only the parent is switched off. Find must still pass over b, because being active depends on
  // every object above it as well.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
}

// Counts before it waits, so the count is 1 as soon as StartCoroutine returns and n + 1 after n
// frames. It has no end of its own: it runs until it is stopped, and the counter must stay alive
// as long as it does.
Routine CountFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

// Stamps each line with the frame count, so the log shows in which frame the routine went on.
// "begin@0" means it ran inside StartCoroutine, before any frame.
Routine Steps(std::vector<std::string>* log, Engine* engine) {
  log->push_back("begin@" + std::to_string(engine->time.frameCount));
  co_await WaitForSeconds{0.5};
  log->push_back("after@" + std::to_string(engine->time.frameCount));
}

struct Host : Component {};

TEST(Routines, FirstStepRunsAtOnceAndWaitsCountFrameTime) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  host->StartCoroutine(Steps(&log, &engine));
  EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
  // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s wait. The thirtieth reaches it,
  // which gives "after@30".
  for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(log.size(), 1u);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(log.back(), "after@30");
}

TEST(Routines, StopWithTheirObject) {
  Engine engine;
  int counter = 0;
  GameObject* g = GameObject::Create("h");
  g->AddComponent<Host>()->StartCoroutine(CountFrames(&counter));
  engine.Frame(0.1);
  // One step at the start and one in the frame.
  EXPECT_EQ(counter, 2);
  // Unlike Update, which a doomed component no longer gets, a routine takes one more step in the
  // frame that carries out the destruction. That is the third count; the second frame after it
  // must add none.
  Destroy(g);
  engine.Frame(0.1);
  engine.Frame(0.1);
  EXPECT_EQ(counter, 3) << "runs in the frame it is destroyed, then never again";
}

// Two frames after it starts.
Routine SwitchOffLater(GameObject* target) {
  // Started before the owner's routine, it passes this first wait in frame one and switches the
  // target off in frame two, ahead of the owner's step in that frame.
  co_await NextFrame{};
  co_await NextFrame{};
  target->SetActive(false);
}

// However its owner stops being active in the hierarchy, between frames or
// by a routine that runs before it in the same frame, a routine steps no
// more; a routine whose owner stays active goes on.
TEST(Routines, StopOnceTheirOwnerIsNoLongerActive) {
  struct Case {
    const char* name;
    // What happens before the owner's routine starts, and after the
    // frame after that; the steps the routine takes in all.
    std::function<void(GameObject& owner, Engine& engine)> before;
    std::function<void(GameObject& owner, GameObject& parent, GameObject& inactive)> after;
    // Where the routine begins on an active owner it steps once at the start and once in the first
    // frame, so 2 means that nothing followed. Begun on an inactive owner it still takes its first
    // step at once, and then no other, hence 1.
    int steps;
  };
  const auto nothingBefore = [](GameObject&, Engine&) {};
  const auto nothingAfter = [](GameObject&, GameObject&, GameObject&) {};
  const std::vector<Case> cases{
      {"its object switched off", nothingBefore, [](GameObject& o, GameObject&, GameObject&) { o.SetActive(false); }, 2},
      {"its parent switched off", nothingBefore, [](GameObject&, GameObject& p, GameObject&) { p.SetActive(false); }, 2},
      {"moved under an inactive object", nothingBefore,
       [](GameObject& o, GameObject&, GameObject& i) { o.transform().SetParent(&i.transform()); }, 2},
      {"switched off by an earlier routine",
       [](GameObject& o, Engine&) {
         GameObject::Create("switcher")->AddComponent<Host>()->StartCoroutine(SwitchOffLater(&o));
       },
       nothingAfter, 2},
      {"started while inactive, after a frame",
       [](GameObject& o, Engine& engine) {
         o.SetActive(false);
         engine.Frame(0.1);
       },
       nothingAfter, 1},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case, so objects and routines of one case can't affect the counts of
    // the next.
    Engine engine;
    int steps = 0, bystander = 0;
    GameObject* parent = GameObject::Create("parent");
    GameObject* owner = GameObject::Create("owner", &parent->transform());
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    // Started ahead of the routine under test and on an object of its own. It shows that the
    // engine kept stepping routines while the owner's stood still.
    GameObject::Create("bystander")->AddComponent<Host>()->StartCoroutine(CountFrames(&bystander));
    c.before(*owner, engine);
    owner->AddComponent<Host>()->StartCoroutine(CountFrames(&steps));
    engine.Frame(0.1);
    c.after(*owner, *parent, *inactive);
    for (int f = 0; f < 3; ++f) engine.Frame(0.1);
    EXPECT_EQ(steps, c.steps) << c.name;
    // One step at the start, one in the first frame and three in the loop make 5. The last case
    // runs one frame more in its before, which makes 6, so this is a lower bound.
    EXPECT_GE(bystander, 5) << c.name;
  }
}

// Stopping reaches exactly the routines asked for, by owner or by id,
// after earlier routines finished or were stopped and the engine's list
// closed up around them; a routine another engine ran is not touched.
TEST(Routines, StopByOwnerOrIdReachesOnlyThoseRoutines) {
  Engine engine;
  int first = 0, second = 0, third = 0, fourth = 0, gone = 0;
  auto* a = GameObject::Create("a")->AddComponent<Host>();
  auto* b = GameObject::Create("b")->AddComponent<Host>();
  auto* c = GameObject::Create("c")->AddComponent<Host>();
  a->StartCoroutine(CountFrames(&gone));
  b->StartCoroutine(CountFrames(&first));
  const RoutineId secondId = b->StartCoroutine(CountFrames(&second));
  c->StartCoroutine(CountFrames(&third));
  c->StartCoroutine(CountFrames(&fourth));
  // Takes out the routine started first, so those after it move up in the engine's list. The id
  // kept for b's second routine must still find that routine.
  a->StopAllCoroutines();
  engine.Frame(0.1);
  EXPECT_EQ(gone, 1) << "stopped before its second step";
  b->StopCoroutine(secondId);
  engine.Frame(0.1);
  // After two frames: first has 1 + 2 = 3 steps, while second stopped after one frame with 1 + 1 =
  // 2.
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 2);
  c->StopAllCoroutines();
  b->StopCoroutine(secondId);  // already gone: nothing else stops
  engine.Frame(0.1);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(third, 3);
  EXPECT_EQ(fourth, 3);
  {
    // A second engine while the first is still alive. Objects and routines made in this block
    // belong to it, and b's call is made while it is the one in use, though b itself belongs to
    // the first.
    Engine other;
    int elsewhere = 0;
    GameObject::Create("d")->AddComponent<Host>()->StartCoroutine(CountFrames(&elsewhere));
    b->StopAllCoroutines();
    other.Frame(0.1);
    EXPECT_EQ(elsewhere, 2) << "another engine's routine at the same place";
  }
  engine.Frame(0.1);
  EXPECT_EQ(first, 5) << "stopping under another engine leaves b's routine running";
}

// Logs before and after a single frame's wait, so a caller awaiting it can be seen to go on in the
// same frame it ends.
Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner");
  co_await NextFrame{};
  log->push_back("inner done");
}

Routine Outer(std::vector<std::string>* log) {
  // Inner begins inside this await, so "inner" is logged before StartCoroutine returns. When Inner
  // ends, Outer goes on in that very frame: both closing lines come from one Frame call.
  co_await Inner(log);
  log->push_back("outer done");
}

TEST(Routines, ARoutineCanWaitForAnother) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject::Create("h")->AddComponent<Host>()->StartCoroutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  engine.Frame(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

// Records the clock at every step, the first one at the moment it is started, whether or not that
// falls on a tick.
Routine Ticks(std::vector<double>* stepped, Engine* engine) {
  for (;;) {
    stepped->push_back(engine->time.time);
    co_await WaitForTick{0.1};
  }
}

// The size is asserted first so that the loop can index both vectors; a failure there leaves this
// helper, not the test that called it. Times are compared with a tolerance because the clock is a
// sum of many inexact steps.
void ExpectTimes(const std::vector<double>& seen, const std::vector<double>& expected) {
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-9) << "step " << i;
}

// Routines begun at different times (on a tick, between ticks, in the frame
// of a tick) step together on the tenths of the clock; a long frame that
// passes two of them steps once, and the steps after it stay on the tenths.
TEST(Routines, TicksOfOnePeriodFallInTheSameFramesWheneverTheyBegan) {
  std::vector<double> first, second, third;  // outlive the engine, whose end destroys the recorders
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  auto frames = [&](int count, double each) {
    for (int i = 0; i < count; ++i) engine.Frame(each);
  };
  host->StartCoroutine(Ticks(&first, &engine));
  // The clock stands at 0.05 when second begins and at 0.1 when third does. Third therefore
  // records 0.1 at its start and waits for 0.2, instead of stepping twice at the same time.
  frames(2, 0.025);
  host->StartCoroutine(Ticks(&second, &engine));
  frames(2, 0.025);
  host->StartCoroutine(Ticks(&third, &engine));
  frames(8, 0.025);
  // Moves the clock from 0.3 to 0.47, past the tick at 0.4, which gives one late step at 0.47. The
  // next tick is still 0.5, not 0.57: frames of 0.025 reach it at 0.52, then 0.6 at 0.62 and 0.7
  // at 0.72.
  frames(1, 0.17);
  frames(11, 0.025);
  ExpectTimes(first, {0, 0.1, 0.2, 0.3, 0.47, 0.52, 0.62, 0.72});
  ExpectTimes(second, {0.05, 0.1, 0.2, 0.3, 0.47, 0.52, 0.62, 0.72});
  ExpectTimes(third, {0.1, 0.2, 0.3, 0.47, 0.52, 0.62, 0.72});
}

TEST(Timers, RepeatFirstThenEvery) {
  Engine engine;
  int calls = 0;
  // With frames of one second the first call falls at 15 and the second at 15 + 60 = 75, so 14
  // frames give none and 60 more after the fifteenth give exactly one more.
  GameObject::Create("h")->AddComponent<Host>()->InvokeRepeating([&] { ++calls; }, 15, 60);
  for (int i = 0; i < 14; ++i) engine.Frame(1);
  EXPECT_EQ(calls, 0);
  engine.Frame(1);
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 60; ++i) engine.Frame(1);
  EXPECT_EQ(calls, 2);
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  Engine engine;
  engine.scenes.Register(0, "menu", [](Scene&) { GameObject::Create("menu object"); });
  engine.scenes.Register(1, "planner", [](Scene&) { GameObject::Create("planner object"); });
  engine.scenes.LoadSceneNow(0);
  GameObject* keep = GameObject::Create("World Manager");
  // The object was made while the menu scene was active and would go with it; this mark carries it
  // over to the planner scene.
  DontDestroyOnLoad(keep);
  auto op = engine.scenes.LoadSceneAsync(1);
  // Must be cleared before the next frame, or the load could go through to the new scene. Two
  // frames then show that it holds at 0.9 with the old scene still active.
  op->allowSceneActivation = false;
  engine.Frame(0.1);
  engine.Frame(0.1);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), 0);
  op->allowSceneActivation = true;
  engine.Frame(0.1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(GameObject::Find("menu object"), nullptr);
  EXPECT_NE(GameObject::Find("planner object"), nullptr);
  // Compares pointers: it must be the same object, not another one of that name.
  EXPECT_EQ(GameObject::Find("World Manager"), keep);
}

TEST(Instantiate, CopiesTheTreeWithComponents) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* tmpl = GameObject::Create("Slot");
  tmpl->transform().set_localPosition({1, 2});
  GameObject::Create("Label", &tmpl->transform())->AddComponent<Recorder>(&log, "label");
  GameObject* parent = GameObject::Create("grid");
  GameObject* copy = GameObject::Instantiate(*tmpl, &parent->transform());
  EXPECT_EQ(copy->name(), "Slot");
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2}));
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_NE(copy->GetComponentInChildren<Recorder>(), tmpl->GetComponentInChildren<Recorder>());
  // The comparison before this also holds if the copy has no Recorder at all, so null is ruled out
  // on its own.
  EXPECT_NE(copy->GetComponentInChildren<Recorder>(), nullptr);
}

// Being final, it can have no subclasses, so a component either is exactly this class or doesn't
// match. The id tells instances apart and shows that a copy took over the data.
struct Sealed final : Component {
  int id = 0;
  explicit Sealed(int i) : id(i) {}
};
struct Open : Component {};
// Counts as an Open too, so a search for Open must find it once the plain Open is being destroyed.
struct Derived : Open {};

// Components of a final class are found by the kind kept beside the object:
// it stays in step when components go (destroyed first, later or between)
// and on copies.
TEST(GameObjectTest, FindsComponentsOfFinalClassesAfterRemovalsAndOnCopies) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  Open* open = a->AddComponent<Open>();
  Sealed* first = a->AddComponent<Sealed>(1);
  Derived* derived = a->AddComponent<Derived>();
  Sealed* second = a->AddComponent<Sealed>(2);
  EXPECT_EQ(a->GetComponent<Sealed>(), first);
  EXPECT_EQ(a->GetComponent<Open>(), open) << "a class with subclasses is still found by casting";
  Destroy(open);
  EXPECT_EQ(a->GetComponent<Open>(), derived) << "a component being destroyed is passed over";
  // The components were open, first, derived, second. This frame removes the one at the front and
  // the next frame the one now at the front, so the rest move down twice and the lookups must
  // still match them.
  engine.Frame(0.1);
  Destroy(first);
  EXPECT_EQ(a->GetComponent<Sealed>(), second);
  engine.Frame(0.1);
  ASSERT_EQ(a->components().size(), 2u);
  EXPECT_EQ(a->GetComponent<Sealed>(), second);
  EXPECT_EQ(a->GetComponent<Derived>(), derived);
  GameObject* copy = GameObject::Instantiate(*a);
  ASSERT_NE(copy->GetComponent<Sealed>(), nullptr);
  EXPECT_NE(copy->GetComponent<Sealed>(), second);
  EXPECT_EQ(copy->GetComponent<Sealed>()->id, 2);
  EXPECT_EQ(GameObject::Create("empty")->GetComponent<Sealed>(), nullptr);
}

TEST(Transform, WorldPositionFollowsParents) {
  Engine engine;
  GameObject* a = GameObject::Create("a");
  a->transform().set_localPosition({10, 0});
  a->transform().set_localScale({2, 2, 1});
  GameObject* b = GameObject::Create("b", &a->transform());
  b->transform().set_localPosition({1, 1});
  // The parent's scale applies to the child's offset before its position is added: 10 + 2 * 1 = 12
  // and 0 + 2 * 1 = 2.
  EXPECT_EQ(b->transform().position(), (Vector3{12, 2}));
  // Without a second argument SetParent keeps the object where it is in the world, so the scale it
  // had from its parent becomes its own local scale.
  b->transform().SetParent(nullptr);
  EXPECT_EQ(b->transform().position(), (Vector3{12, 2}));
  EXPECT_EQ(b->transform().localScale(), (Vector3{2, 2, 1}));
}

TEST(Transform, MoveToEndPutsTheGivenChildrenLastInTheirOrder) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* root = GameObject::Create("root");
  std::vector<Transform*> kids;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    GameObject* kid = GameObject::Create(name, &root->transform());
    kid->AddComponent<Recorder>(&log, name);
    kids.push_back(&kid->transform());
  }
  GameObject* stranger = GameObject::Create("stranger");
  // Uses up the Start calls and lets the engine settle on the order a to e, so the later frame
  // shows that the move itself changed the order of updates.
  engine.Frame(0.1);
  auto order = [&] {
    std::string names;
    for (int i = 0; i < root->transform().childCount(); ++i) names += root->transform().GetChild(i)->gameObject().name();
    return names;
  };
  // Given as d, a, stranger, b, d. The children not named, c and e, keep their order in front;
  // then come a, b and d.
  Transform* given[] = {kids[3], kids[0], &stranger->transform(), kids[1], kids[3]};
  root->transform().MoveToEnd(given);
  EXPECT_EQ(order(), "ceabd") << "d was given twice: its last place counts; a stranger stays where it is";
  EXPECT_EQ(stranger->transform().parent(), nullptr);
  log.clear();
  engine.Frame(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Update", "e.Update", "a.Update", "b.Update", "d.Update"}))
      << "components with an update follow the new order";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Positions are kept between reads: every way of moving an object, or one
// above it, must show in the next read, however deep.
TEST(Transform, KeptWorldPositionsFollowEveryChange) {
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &middle->transform());
  leaf->transform().set_localPosition({1, 1, 0});
  // Reading before each change matters: it gives the transform a position to keep, which the next
  // read would return unchanged if the move didn't reach it.
  EXPECT_EQ(leaf->transform().position(), (Vector3{1, 1, 0}));

  root->transform().set_localPosition({10, 0, 0});
  EXPECT_EQ(leaf->transform().position(), (Vector3{11, 1, 0}));
  // The leaf's offset {1, 1} becomes {2, 3} under this scale, and with the root at x = 10 that
  // gives {12, 3}.
  middle->transform().set_localScale({2, 3, 1});
  EXPECT_EQ(leaf->transform().position(), (Vector3{12, 3, 0}));
  EXPECT_EQ(leaf->transform().lossyScale(), (Vector3{2, 3, 1}));
  root->transform().set_position({0, 0, 0});
  EXPECT_EQ(middle->transform().position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(leaf->transform().position(), (Vector3{2, 3, 0}));

  GameObject* other = GameObject::Create("other");
  other->transform().set_localPosition({-5, -5, 0});
  // With false the local values are kept and the object moves in the world. The middle lands on
  // {-5, -5}, and the leaf's scaled offset {2, 3} brings it to {-3, -2}.
  middle->transform().SetParent(&other->transform(), false);
  EXPECT_EQ(leaf->transform().position(), (Vector3{-3, -2, 0}));
}

// The frame's component list is kept between frames; these are the changes
// that must still reach it.
TEST(Engine, KeptComponentListHearsOfEveryChange) {
  std::vector<std::string> log;  // outlives the engine, whose end destroys the recorders
  Engine engine;
  GameObject* a = GameObject::Create("a");
  auto* ra = a->AddComponent<Recorder>(&log, "a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&log, "b");
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  engine.Frame(0.1);

  // Returns a copy of what one frame logged. The clear comes first, so lines left from the frame
  // before don't count.
  auto frame = [&] {
    log.clear();
    engine.Frame(0.1);
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update"}));
  ra->set_enabled(false);
  EXPECT_EQ(frame(), (Log{"b.Update"}));
  ra->set_enabled(true);
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update"}));
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(frame(), (Log{"b.Update", "a.Update"}));
  // The object itself stays active, but its new parent is not, so its recorder must leave the list
  // until that parent is switched on.
  a->transform().SetParent(&hidden->transform());
  EXPECT_EQ(frame(), (Log{"b.Update"}));
  hidden->SetActive(true);
  EXPECT_EQ(frame(), (Log{"b.Update", "a.Update"}));
  // In the hierarchy c lies under b and so ahead of a, yet it updates after both until the shape
  // changes. Its Start comes before every Update of the frame.
  GameObject::Create("c", &b->transform())->AddComponent<Recorder>(&log, "c");
  EXPECT_EQ(frame(), (Log{"c.Start", "b.Update", "a.Update", "c.Update"})) << "a newcomer runs last";
  hidden->transform().SetAsFirstSibling();  // a change of shape: hierarchy order again
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update", "c.Update"}));
  // One newcomer is off through its object, the other through its own enabled flag. Neither may
  // log even a Start.
  GameObject* quiet = GameObject::Create("quiet");
  quiet->SetActive(false);
  quiet->AddComponent<Recorder>(&log, "quiet");
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Recorder>(&log, "off")->set_enabled(false);
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update", "c.Update"})) << "newcomers that are off wait";
  hidden->SetActive(false);
  // The state ends as it began, so a must appear once, in its old place, and without a second
  // Start.
  hidden->SetActive(true);
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update", "c.Update"})) << "switched off and back on between frames";
  // Takes c, its child, out as well; when b comes back, c returns with it.
  b->SetActive(false);
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(frame(), (Log{"a.Update"})) << "one switched back, one left off";
  b->SetActive(true);
  EXPECT_EQ(frame(), (Log{"a.Update", "b.Update", "c.Update"}));
  Destroy(b);
  EXPECT_EQ(frame(), (Log{"a.Update", "b.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(frame(), (Log{"a.Update"})) << "what went left the kept list";
  GameObject* d = GameObject::Create("d");
  auto* rd = d->AddComponent<Recorder>(&log, "d");
  GameObject::Create("e")->AddComponent<Recorder>(&log, "e");
  // Marked before its first frame, e gets neither Start nor Update, but still hears OnDestroy at
  // the end of that frame.
  Destroy(GameObject::Find("e"));
  EXPECT_EQ(frame(), (Log{"d.Start", "a.Update", "d.Update", "e.OnDestroy"})) << "a newcomer already going never runs";
  // Destroys the component alone. The object d lives on, so it can still be asked for its Recorder
  // at the end, and must answer null.
  Destroy(rd);
  EXPECT_EQ(frame(), (Log{"a.Update", "d.OnDestroy"}));
  EXPECT_EQ(frame(), (Log{"a.Update"}));
  EXPECT_EQ(d->GetComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace platform
