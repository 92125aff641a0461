#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"

namespace platform {
namespace {

// One frame's view of a key: held, went down, went up.
std::string Seen(const Input& input, KeyCode k) {
  std::string s;
  if (input.GetKeyDown(k)) s += "down ";
  if (input.GetKeyUp(k)) s += "up ";
  s += input.GetKey(k) ? "held" : "free";
  return s;
}

struct Fed {
  const char* name;
  std::vector<bool> changes;          // the key's changes, all fed before the first frame
  std::vector<std::string> frames;  // what each frame then sees
};

TEST(InputChanges, EveryChangeOfAKeyGetsAFrameOfItsOwn) {
  const Fed cases[] = {
      {"press and release in one frame", {true, false}, {"down held", "up free", "free"}},
      {"down, up, down again", {true, false, true}, {"down held", "up free", "down held", "held"}},
      {"one press", {true}, {"down held", "held"}},
      {"a repeat of a held key changes nothing", {true, true, true}, {"down held", "held"}},
  };
  for (const Fed& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    for (bool held : c.changes) input.SetKey(KeyCode::Z, held);
    for (const std::string& frame : c.frames) {
      EXPECT_EQ(Seen(input, KeyCode::Z), frame);
      input.EndFrame();
    }
    EXPECT_FALSE(input.hasUnseenChanges());
  }
}

TEST(InputChanges, AQuickCombinationIsSeenWithItsModifierHeld) {
  Input input;
  input.SetKey(KeyCode::LeftControl, true);
  input.SetKey(KeyCode::Z, true);
  input.SetKey(KeyCode::Z, false);
  input.SetKey(KeyCode::LeftControl, false);
  EXPECT_TRUE(input.GetKey(KeyCode::LeftControl));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Z));
  input.EndFrame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Z));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftControl));
}

TEST(InputChanges, ATapIsReleasedWhereItWasReleasedAndWhatFollowsWaitsInOrder) {
  Input input;
  input.SetMousePosition({10, 10});
  input.SetMouseButton(0, true);
  input.SetMousePosition({20, 20});
  input.SetMouseButton(0, false);
  input.SetMousePosition({30, 30});
  input.AddText("a");
  input.AddWheel({0, 1});
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), (Vector2{10, 10}));  // pressed where it was pressed
  EXPECT_EQ(input.inputString(), "");
  EXPECT_TRUE(input.hasUnseenChanges());
  input.EndFrame();
  EXPECT_TRUE(input.GetMouseButton(0));  // the move is seen held
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), (Vector2{20, 20}));
  input.EndFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), (Vector2{20, 20}));  // released where it was released
  EXPECT_EQ(input.inputString(), "");
  input.EndFrame();
  EXPECT_EQ(input.mousePosition(), (Vector2{30, 30}));
  EXPECT_EQ(input.inputString(), "a");
  EXPECT_EQ(input.mouseScrollDelta(), (Vector2{0, 1}));
  input.EndFrame();
  EXPECT_FALSE(input.hasUnseenChanges());
}

// One frame's view of a mouse button and the pointer.
std::string SeenPointer(const Input& input, int button) {
  const Vector2 at = input.mousePosition();
  return Seen(input, static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)) + " at " +
         std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
}

// A stroke fed all before one frame, as a very fast drag gives it: each
// frame then sees the press where it was made, the pointer's last place
// with the button still held, and the release there.
TEST(InputChanges, AStrokeWithinOneFrameIsSeenPressedMovedHeldAndReleased) {
  struct Stroke {
    const char* name;
    int button;
    std::vector<Vector2> moves;         // after the press at (10, 10)
    std::vector<std::string> frames;
  };
  const Stroke cases[] = {
      {"a drag that leaves the window",
       0,
       {{20, 10}, {30, 10}, {5000, 10}},
       {"down held at 10,10", "held at 5000,10", "up free at 5000,10", "free at 5000,10"}},
      {"a right-button flick", 1, {{-900, 10}}, {"down held at 10,10", "held at -900,10", "up free at -900,10"}},
      {"a tap that does not move", 0, {{10, 10}}, {"down held at 10,10", "up free at 10,10", "free at 10,10"}},
  };
  for (const Stroke& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    input.SetMousePosition({10, 10});
    input.EndFrame();
    input.SetMouseButton(c.button, true);
    for (Vector2 move : c.moves) input.SetMousePosition(move);
    input.SetMouseButton(c.button, false);
    for (const std::string& frame : c.frames) {
      EXPECT_EQ(SeenPointer(input, c.button), frame);
      input.EndFrame();
    }
    EXPECT_FALSE(input.hasUnseenChanges());
  }
}

TEST(InputChanges, OtherKeysShareAFrameUntilOneChangesTwice) {
  Input input;
  input.SetKey(KeyCode::A, true);
  input.SetKey(KeyCode::B, true);
  input.SetKey(KeyCode::A, false);
  input.SetKey(KeyCode::C, true);  // after A's second change: waits with it
  EXPECT_EQ(Seen(input, KeyCode::A), "down held");
  EXPECT_EQ(Seen(input, KeyCode::B), "down held");
  EXPECT_EQ(Seen(input, KeyCode::C), "free");
  input.EndFrame();
  EXPECT_EQ(Seen(input, KeyCode::A), "up free");
  EXPECT_EQ(Seen(input, KeyCode::C), "down held");
}

TEST(InputChanges, ReleasingAllDropsWhatWaited) {
  Input input;
  input.SetMouseButton(0, true);
  input.SetMouseButton(0, false);
  input.SetMouseButton(0, true);
  input.ReleaseAll();
  EXPECT_FALSE(input.GetMouseButton(0));
  input.EndFrame();
  EXPECT_FALSE(input.hasUnseenChanges());
  EXPECT_FALSE(input.GetMouseButton(0));
  input.SetMouseButton(0, true);  // a new press after the release is seen
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

}  // namespace
}  // namespace platform
