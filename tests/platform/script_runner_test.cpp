/*
 * Runs short scripts against a small menu scene in a headless engine and checks what they did:
 * frames counted, clicks received, input seen, files written and the failure messages. Each test
 * gets a fresh engine from the fixture, whose SetUp loads the scene; the script text goes through
 * ParseScript to the ScriptRunner, which works on the AppLoop. A recorder in the scene writes the
 * input it sees into the fixture's log, and some buttons add their clicks to the same log. Mouse
 * and touch steps count pixels from the window's top left, while the input and the layout count
 * from the bottom left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runs/app_loop.h"
#include "platform/services/atomic_file.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/core/game_object.h"
#include "platform/runs/headless_backend.h"
#include "platform/ui/image.h"
#include "platform/render/image_file.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/runs/script.h"
#include "platform/runs/script_runner.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "support/temp_home.h"

namespace platform {
namespace {

// Counts what reaches a scene object through the engine's input each frame.
struct InputRecorder : Component {
  // Not owned, and used without a check, so it must be set before the first Update; BuildMenu does
  // so as it adds the component.
  std::vector<std::string>* log = nullptr;
  // The events of one frame are logged in a fixed order, buttons, keys, text and wheel, whatever
  // order the script gave them in. The expected lists rely on it.
  void Update() override {
    const Input& in = Engine::Current().input;
    for (int b = 0; b < 3; ++b) {
      if (in.GetMouseButtonDown(b)) Add("down" + std::to_string(b), in.mousePosition());
      if (in.GetMouseButtonUp(b)) Add("up" + std::to_string(b), in.mousePosition());
    }
    for (KeyCode k : {KeyCode::Escape, KeyCode::Z}) {
      if (in.GetKeyDown(k)) log->push_back("keydown " + std::string(KeyCodeName(k)));
      if (in.GetKeyUp(k)) log->push_back("keyup " + std::string(KeyCodeName(k)));
    }
    if (!in.inputString().empty()) log->push_back("text " + in.inputString());
    if (in.mouseScrollDelta().y != 0) log->push_back("wheel " + std::to_string(int(in.mouseScrollDelta().y)));
  }
  void Add(const std::string& what, Vector2 p) {
    log->push_back(what + " " + std::to_string(int(std::round(p.x))) + "," + std::to_string(int(std::round(p.y))));
  }
};

// Shows "arrived" in its text some frames after it starts, as what a
// thread or an outside service brings arrives later.
struct LateText : Component {
  Text* text = nullptr;
  int frames = 0;
  void Update() override {
    if (++frames == 30) text->text = "arrived";
  }
};

// Hides its object when it starts, as the menu hides its panels.
struct HideAtStart : Component {
  // Start runs with the first frame, so the object is still active right after the scene is built.
  void Start() override { gameObject().SetActive(false); }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen.width = 400;
    engine.screen.height = 300;
    engine.scenes.Register(0, "Menu", [this](Scene&) { BuildMenu(); });
    engine.scenes.LoadSceneNow(0);
  }

  void BuildMenu() {
    auto* cameraObject = GameObject::Create("Main Camera");
    // With the camera at x and y 0, a world point lands on screen pixel (200 + 50x, 150 + 50y).
    // Soil Block at (2, 1) is therefore at (300, 200).
    cameraObject->transform().set_localPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3;  // 300 pixels high: 50 pixels a unit
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The recorder is created after the EventSystem, and the expected lists have a click's
    // listener writing its line before the recorder's "up0" of the same frame. Changing the order
    // of these objects can change the logs.
    GameObject::Create("Recorder")->AddComponent<InputRecorder>()->log = &log;

    auto* block = GameObject::Create("Soil Block");
    block->transform().set_localPosition({2, 1, 0});
    auto* renderer = block->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = 3;
    renderer->color = Color{1, 0.5f, 0, 1};
    GameObject::Create("Hidden Thing")->SetActive(false);

    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    button = AddElement(*canvas, "okBtn", {100, 250}, {80, 40});
    button->AddComponent<Image>();
    auto* okButton = button->AddComponent<Button>();
    okButton->onClick.AddListener([this] { ++clicks; });
    auto* caption = AddElement(*button, "Caption", {0, 0}, {80, 40});
    caption->AddComponent<Text>()->text = "OK";
    label = AddElement(*canvas, "status", {300, 50}, {100, 30})->AddComponent<Text>();
    label->text = "Ready\nnow";
    auto* field = AddElement(*canvas, "nameInput", {200, 150}, {120, 30});
    field->AddComponent<Image>();
    auto* fieldText = AddElement(*field, "Text", {0, 0}, {120, 30})->AddComponent<Text>();
    field->AddComponent<InputField>()->textComponent = fieldText;
    auto* off = AddElement(*canvas, "offBtn", {300, 250}, {50, 20});
    off->AddComponent<Image>();
    off->AddComponent<Button>()->set_interactable(false);
    AddElement(*canvas, "startPanel", {30, 30}, {20, 20})->AddComponent<HideAtStart>();
    // Both elements are centred on one spot. The panel is larger and added later, so it lies on
    // top of the button and takes its presses.
    AddElement(*canvas, "coveredBtn", {350, 150}, {40, 40})->AddComponent<Image>();
    AddElement(*canvas, "coverPanel", {350, 150}, {60, 60})->AddComponent<Image>();
    BuildList(*canvas);
  }

  // A scroll view 60 pixels high over a list 200 pixels long: "nearItem"
  // shows at its top, "farItem" is scrolled out of view below it (still
  // inside the window).
  void BuildList(GameObject& canvas) {
    // On the screen the list spans y 70 to 130. Its content is centred 70 lower, at 30, and
    // reaches from -70 to 130, so the tops meet. nearItem then lies at 100 to 120, in view, and
    // farItem at 10 to 30.
    auto* list = AddElement(canvas, "list", {100, 100}, {100, 60});
    list->AddComponent<Image>();
    list->AddComponent<RectMask2D>();
    auto* content = AddElement(*list, "listContent", {0, -70}, {100, 200});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    for (auto [name, y] : {std::pair{"nearItem", 80.f}, std::pair{"farItem", -10.f}}) {
      auto* item = AddElement(*content, name, {0, y}, {80, 20});
      item->AddComponent<Image>();
      item->AddComponent<Button>()->onClick.AddListener([this, name = std::string(name)] { log.push_back("clicked " + name); });
    }
  }

  // An element anchored at the lower left of its parent, centred on `centre`.
  GameObject* AddElement(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    // A direct child of the canvas is anchored at the lower left corner, so its centre is a screen
    // position. Deeper elements are anchored at the middle of their parent, so their centre is an
    // offset from there: {0, 0} puts Caption in the middle of okBtn.
    auto* object = GameObject::Create(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    bool root = parent.GetComponent<Canvas>() != nullptr;
    rect->anchorMin = rect->anchorMax = root ? Vector2{0, 0} : Vector2{0.5f, 0.5f};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return object;
  }

  // An error in parsing and one in running come back the same way; no value means that the script
  // passed.
  std::optional<ScriptError> Run(std::string_view text) {
    ScriptError error;
    auto script = ParseScript(text, &error);
    if (!script) return error;
    return runner.Run(*script);
  }

  void ExpectPasses(std::string_view text) {
    auto failure = Run(text);
    EXPECT_FALSE(failure) << failure->Message();
  }

  std::string FailureOf(std::string_view text) {
    auto failure = Run(text);
    return failure ? failure->Message() : "passed";
  }

  // Members are destroyed in reverse order, so the runner, the loop and the engine go before the
  // log and the click count, which the scene's recorder and listeners refer to. Keep the engine
  // declared below them.
  testsupport::TempHome home;
  std::vector<std::string> log;
  int clicks = 0;
  GameObject* button = nullptr;
  Text* label = nullptr;
  Engine engine;
  AppLoop loop{engine, std::make_shared<HeadlessBackend>()};
  ScriptRunner runner{loop};
};

// A simulated second is 60 frames, so "wait 15" adds 900 and "wait 0" none. The time covers those
// 900 and four more frames, the first one and the three asked for.
TEST_F(ScriptRunnerTest, FramesAndWaitRunTheSimulatedClock) {
  ExpectPasses("frames 3\nwait 15\nwait 0");
  EXPECT_EQ(engine.time.frameCount, 1 + 3 + 900) << "the first frame runs before the first step";
  EXPECT_NEAR(engine.time.time, 15 + 4 / 60.0, 1e-6);
}

// The press goes out in one frame and the release in the next. The listener has run by the time
// the step ends, so a script needs no further frame to see what a click did.
TEST_F(ScriptRunnerTest, ClickPressesAndReleasesOverTwoFramesOnTheElement) {
  ExpectPasses("click okBtn");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.time.frameCount, 1 + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"down0 100,250", "up0 100,250"}));
}

TEST_F(ScriptRunnerTest, PointAimsAsClickDoesAndPressesNothing) {
  ExpectPasses("point okBtn");
  EXPECT_EQ(engine.time.frameCount, 1) << "no frame of its own";
  EXPECT_EQ(engine.input.mousePosition(), (Vector2{100, 250}));
  ExpectPasses("frames 1\ndown 0\nframes 1\nup 0\nframes 1");
  EXPECT_EQ(log, (std::vector<std::string>{"down0 100,250", "up0 100,250"})) << "only the later press";
  // The message counts rows from the top: screen height 150 becomes 300 - 1 - 150 = 149.
  EXPECT_EQ(FailureOf("point coveredBtn"),
            "script:1: coveredBtn is not under the pointer at (350, 149): covered by coverPanel");
}

// okBtn's centre is window pixel (100, 49): 300 high, 250 from the bottom.
TEST_F(ScriptRunnerTest, AFingerPutDownAndLiftedOnAButtonClicksIt) {
  EXPECT_FALSE(Run("touch-down 3 100 49\nframes 1\ntouch-up 3\nframes 1"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, AFingerDraggedOffAButtonClicksNothing) {
  // okBtn ends at x 140, so the release at x 250 is off the button, and a press without a release
  // on the same element makes no click.
  EXPECT_FALSE(Run("touch-down 0 100 49\nframes 1\ntouch-move 0 250 200\nframes 1\ntouch-up 0\nframes 1"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, TwoFingersAreTwoTouchesInTheOrderTheyWentDown) {
  // No frame follows the move, so the touches are read just as that step left them. Finger 5 has
  // rested since the frame before and is Stationary. It stays at index 0 because it went down
  // first, though its number is higher.
  ASSERT_FALSE(Run("touch-down 5 10 20\ntouch-down 2 30 40\nframes 1\ntouch-move 2 35 40"));
  const Input& input = engine.input;
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 5);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vector2{5, 0}));
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{35, 259})) << "window pixels from the top left, screen from the bottom";
}

TEST_F(ScriptRunnerTest, TheFirstFingerWorksTheMouseTheSecondDoesNot) {
  // Finger 1 lands, moves and lifts while finger 0 is down. None of that may enter the log, and
  // its lifting must not release the mouse button; the one release comes at finger 0's last place.
  ExpectPasses("touch-down 0 100 49\nframes 1\ntouch-down 1 300 200\ntouch-move 1 310 200\nframes 1\n"
               "touch-move 0 120 49\nframes 1\ntouch-up 1\ntouch-up 0\nframes 1");
  const std::vector<std::string> expected = {"down0 100,250", "up0 120,250"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(engine.input.GetMouseButton(0));
}

TEST_F(ScriptRunnerTest, AFingerThatIsNotDownNeitherMovesNorLifts) {
  auto error = Run("touch-down 1 10 10\nframes 1\ntouch-up 1\nframes 1\ntouch-move 1 20 20");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "script:5: finger 1 is not down");
  error = Run("touch-up 4");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->why, "finger 4 is not down");
}

TEST_F(ScriptRunnerTest, ClickOnASceneObjectGoesThroughTheMainCamera) {
  ExpectPasses("click \"Soil Block\"");
  EXPECT_EQ(log, (std::vector<std::string>{"down0 300,200", "up0 300,200"}));
  EXPECT_EQ(clicks, 0);
}

// The press still reaches the disabled button, so the step passes; it is the button that ignores
// it.
TEST_F(ScriptRunnerTest, ClickOnADisabledButtonDoesNothing) {
  ExpectPasses("click offBtn");
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, ClickOnMissingOrInactiveObjectFails) {
  EXPECT_EQ(FailureOf("frames 1\nclick nothing"), "script:2: no active object named \"nothing\"");
  EXPECT_EQ(FailureOf("click \"Hidden Thing\""), "script:1: no active object named \"Hidden Thing\"");
}

TEST_F(ScriptRunnerTest, MouseUsesATopLeftOriginAndWorldUsesTheCamera) {
  // The move is seen held for a frame, then the release.
  ExpectPasses("mouse 10 0\ndown 1\nframes 1\nworld -1 -1\nup 1\nframes 2");
  EXPECT_EQ(log, (std::vector<std::string>{"down1 10,299", "up1 150,100"}));
}

TEST_F(ScriptRunnerTest, KeysTextAndWheelReachTheInput) {
  // The typed text begins one blank after the word "type", so the second blank belongs to it: the
  // input gets " a b" and the log line shows two blanks.
  ExpectPasses("press Escape\nkeydown Z\nframes 1\nkeyup Z\ntype  a b\nwheel -2\nframes 1");
  EXPECT_EQ(log, (std::vector<std::string>{"keydown Escape", "keyup Escape", "keydown Z", "keyup Z", "text  a b",
                                           "wheel -2"}));
}

TEST_F(ScriptRunnerTest, ExpectTextComparesExactlyWithLineFeeds) {
  // A script line cannot hold a line feed, so it is written as \n, and the failure message writes
  // it the same way. okBtn has no text of its own and shows that of its child Caption.
  ExpectPasses("expect-text status Ready\\nnow\nexpect-text okBtn OK\nexpect-text Caption OK");
  EXPECT_EQ(FailureOf("expect-text status Ready"),
            "script:1: \"status\" shows \"Ready\\nnow\", expected \"Ready\"");
  EXPECT_EQ(FailureOf("expect-text Canvas x").substr(0, 9), "script:1:") << "the canvas shows the first label inside it";
  EXPECT_EQ(FailureOf("expect-text \"Soil Block\" x"), "script:1: no active text element named \"Soil Block\"");
}

TEST_F(ScriptRunnerTest, TypeGoesIntoTheFocusedField) {
  ExpectPasses("click nameInput\ntype My World\nframes 1\nexpect-text nameInput My World\n"
               "expect-interactable nameInput true");
}

TEST_F(ScriptRunnerTest, ExpectTextDoesNotRunFrames) {
  label->text = "changed";
  ExpectPasses("expect-text status changed");
  EXPECT_EQ(engine.time.frameCount, 1) << "only the first frame, before the first step";
}

TEST_F(ScriptRunnerTest, ExpectActive) {
  // A name that belongs to no object counts as not active, so expecting false cannot tell a
  // misspelt name from a hidden object.
  ExpectPasses("expect-active okBtn true\nexpect-active \"Hidden Thing\" false\nexpect-active nobody false");
  EXPECT_EQ(FailureOf("expect-active okBtn false"), "script:1: \"okBtn\" is active, expected false");
  button->SetActive(false);
  ExpectPasses("expect-active Caption false");
}

TEST_F(ScriptRunnerTest, ExpectInteractable) {
  ExpectPasses("expect-interactable okBtn true\nexpect-interactable offBtn false");
  EXPECT_EQ(FailureOf("expect-interactable offBtn true"), "script:1: \"offBtn\" is not interactable, expected true");
  EXPECT_EQ(FailureOf("expect-interactable status true"), "script:1: no button or input named \"status\"");
  button->SetActive(false);
  // The check reads the button's own setting and finds the button even while its object is
  // inactive.
  ExpectPasses("expect-interactable okBtn true");
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneWithKeyState) {
  auto path = home.root() / "dump.json";
  ExpectPasses("dump " + path.string());
  // A dump that was not written parses as null, so the comparisons below fail instead of the
  // parser throwing.
  auto dump = nlohmann::json::parse(ReadTextFile(path).value_or("null"));
  EXPECT_EQ(dump["scene"]["name"], "Menu");
  EXPECT_EQ(dump["scene"]["buildIndex"], 0);
  auto find = [&dump](const std::string& name) {
    for (auto& root : dump["objects"])
      if (root["name"] == name) return root;
    return nlohmann::json();
  };
  auto block = find("Soil Block");
  EXPECT_EQ(block["position"], nlohmann::json::array({2, 1, 0}));
  EXPECT_EQ(block["components"][0]["type"], "platform::SpriteRenderer");
  EXPECT_EQ(block["components"][0]["sortingOrder"], 3);
  EXPECT_EQ(block["components"][0]["color"], nlohmann::json::array({1, 0.5, 0, 1}));
  EXPECT_EQ(find("Hidden Thing")["active"], false);
  // The children are listed in the order they were created, okBtn first. Its rectangle is x, y,
  // width and height from the lower left: 100 - 40 = 60 and 250 - 20 = 230.
  auto ok = find("Canvas")["children"][0];
  EXPECT_EQ(ok["name"], "okBtn");
  EXPECT_EQ(ok["screenRect"], nlohmann::json::array({60, 230, 80, 40}));
  bool sawButton = false;
  for (auto& c : ok["components"])
    if (c["type"] == "platform::Button") sawButton = c["interactable"] == true;
  EXPECT_TRUE(sawButton);
  EXPECT_EQ(ok["children"][0]["components"][1]["text"], "OK");
  EXPECT_TRUE(dump["surviving"].is_array());
}

TEST_F(ScriptRunnerTest, ScreenshotIsTheDrawnFrameAsPng) {
  auto path = home.root() / "shot.png";
  ExpectPasses("screenshot " + path.string());
  auto bytes = ReadFile(path);
  ASSERT_TRUE(bytes);
  auto picture = DecodeImage(*bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 400);
  EXPECT_EQ(picture->height(), 300);
  EXPECT_EQ(picture->at(0, 0), ToRgba8(Camera::main()->backgroundColor));
  // Pixel (65, 235) is five in from okBtn's corner at (60, 230), with rows counted from the
  // bottom; the corner (0, 0) above is covered by no element and shows the background.
  EXPECT_NE(picture->at(65, 235), ToRgba8(Camera::main()->backgroundColor)) << "the interface is drawn over the world";
}

TEST_F(ScriptRunnerTest, WritingIntoAMissingFolderFails) {
  auto message = FailureOf("dump " + (home.root() / "no/such/dump.json").string());
  // The rest of the message depends on the temporary folder, so only its start is compared.
  EXPECT_EQ(message.rfind("script:1: cannot create", 0), 0u) << message;
}

TEST_F(ScriptRunnerTest, QuitStopsTheRest) {
  // The second step would fail if it ran, so passing proves that quit ends the script without an
  // error.
  ExpectPasses("quit\nexpect-active nobody true");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ScriptRunnerTest, AQuitDuringFramesStopsTheFrames) {
  button->GetComponent<Button>()->onClick.AddListener([] { Engine::Current().RequestQuit(); });
  ExpectPasses("click okBtn\nframes 100\nexpect-active nobody true");
  // The listener runs in the click's release frame, the third in all, and none of the 100 frames
  // follow.
  EXPECT_EQ(engine.time.frameCount, 1 + 2);
}

TEST_F(ScriptRunnerTest, WaitTextRunsFramesUntilTheTextArrives) {
  GameObject::Create("late")->AddComponent<LateText>()->text = label;
  ExpectPasses("wait-text status arrived\nexpect-text status arrived");
  EXPECT_GE(engine.time.frameCount, 30);
  EXPECT_LT(engine.time.frameCount, 40) << "no frames past the arrival";
}

TEST_F(ScriptRunnerTest, TheFirstStepSeesTheScreenAfterStartUp) {
  ExpectPasses("expect-active startPanel false");
}

TEST_F(ScriptRunnerTest, TextTypedBeforeAClickReachesTheFocusedFieldFirst) {
  // No frame stands between the typing and the click, which moves the focus away. The text has to
  // be delivered before that press, or the field would not get it.
  ExpectPasses("click nameInput\ntype drag\nclick okBtn\nexpect-text nameInput drag");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, ClickFailsWhereThePressWouldNotReachTheElement) {
  struct Case {
    const char* script;
    const char* failure;
  };
  // farItem is centred at screen height 20, which is row 279: inside the window, but below the
  // list's lower edge at 70.
  for (const Case& c : {
           Case{"click farItem", "script:1: farItem is not under the pointer at (100, 279): outside its scroll view"},
           Case{"click coveredBtn", "script:1: coveredBtn is not under the pointer at (350, 149): covered by coverPanel"},
       })
    EXPECT_EQ(FailureOf(c.script), c.failure) << c.script;
  EXPECT_EQ(log, std::vector<std::string>{}) << "a failing click presses nothing";
}

// A headless run draws no frames, and drawing is what lays out what a frame
// showed too late for its own layout: a list a click opens and fills.
TEST_F(ScriptRunnerTest, ClickReachesARowInAListTheClickBeforeOpened) {
  auto* rows = AddElement(*GameObject::Find("Canvas"), "rows", {200, 70}, {80, 100});
  auto* grid = rows->AddComponent<GridLayoutGroup>();
  grid->cellSize = {80, 40};
  grid->spacing = {0, 10};
  rows->SetActive(false);
  auto addRow = [this, rows](const std::string& name) {
    auto* row = AddElement(*rows, name, {0, 0}, {80, 40});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.AddListener([this, name] { log.push_back("clicked " + name); });
  };
  button->GetComponent<Button>()->onClick.AddListener([rows, addRow] {
    rows->SetActive(true);
    addRow("firstRow");
    addRow("secondRow");
  });
  // The rows element spans heights 20 to 120. Cells of 40 with a gap of 10 put firstRow at 80 to
  // 120 and secondRow at 30 to 70, centre 50. Both were created at the same place, so a press
  // aimed before the grid had laid them out would go to height 70 instead.
  ExpectPasses("click okBtn\nclick secondRow");
  EXPECT_EQ(log, (std::vector<std::string>{"down0 100,250", "up0 100,250", "down0 200,50", "clicked secondRow",
                                           "up0 200,50"}));
}

TEST_F(ScriptRunnerTest, ScrollToBringsAnElementIntoItsScrollView) {
  // The list moves only as far as needed: farItem ends at the view's lower edge, 70 to 90 with
  // centre 80, and nearItem at its upper edge, 110 to 130 with centre 120. okBtn is in no scroll
  // view but wholly in the window, so that step passes.
  ExpectPasses("scroll-to farItem\nclick farItem\nscroll-to nearItem\nclick nearItem\nscroll-to okBtn");
  EXPECT_EQ(log, (std::vector<std::string>{"down0 100,80", "clicked farItem", "up0 100,80", "down0 100,120",
                                           "clicked nearItem", "up0 100,120"}));
  EXPECT_EQ(FailureOf("scroll-to nobody"), "script:1: no active interface element named \"nobody\"");
}

TEST_F(ScriptRunnerTest, ScrollToFailsForAnElementOutsideTheWindowAndAnyScrollView) {
  button->GetComponent<RectTransform>()->anchoredPosition = {100, 400};
  EXPECT_EQ(FailureOf("scroll-to okBtn"), "script:1: \"okBtn\" is not inside a scroll view and not wholly in the window");
}

TEST_F(ScriptRunnerTest, WorldFailsOutsideTheWindowAndNamesTheInterfaceUnderIt) {
  EXPECT_EQ(FailureOf("world 5 0"), "script:1: world (5, 0) is at window pixel (450, 149), outside the window (400 x 300)");
  // World (3, 0) is screen (350, 150), the middle of coverPanel. The world step itself passes; the
  // runner remembers what lay under the pointer and adds it to the failure of a later step.
  EXPECT_EQ(FailureOf("world 3 0\nexpect-active nobody true"),
            "script:2: \"nobody\" is not active, expected true (the pointer at world (3, 0) is over the interface "
            "element \"coverPanel\")");
  EXPECT_EQ(FailureOf("world 3 0\nmouse 0 0\nexpect-active nobody true"), "script:3: \"nobody\" is not active, expected true")
      << "the note goes when the pointer moves";
}

}  // namespace
}  // namespace platform
