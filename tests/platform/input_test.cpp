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
  EXPECT_EQ(input.mousePosition(), (Vector2{20, 20}));  // moves before the release are in
  EXPECT_EQ(input.inputString(), "");
  EXPECT_TRUE(input.hasUnseenChanges());
  input.EndFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), (Vector2{30, 30}));
  EXPECT_EQ(input.inputString(), "a");
  EXPECT_EQ(input.mouseScrollDelta(), (Vector2{0, 1}));
  input.EndFrame();
  EXPECT_FALSE(input.hasUnseenChanges());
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
