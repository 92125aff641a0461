// The binding table and the reading rule, without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "tools/key_bindings.h"

namespace tools {
namespace {

using platform::KeyCode;

using Stored = std::map<std::string, std::string, std::less<>>;

// The returned function holds a reference to the map, so the map must outlive it; the tests keep
// it in a local variable while ReadBindings runs. The transparent comparator std::less<> in Stored
// lets find take a string_view without building a string. A key that isn't stored gives nullopt,
// which differs from a key stored with empty text.
StoredText From(const Stored& stored) {
  return [&stored](std::string_view key) -> std::optional<std::string> {
    auto it = stored.find(key);
    if (it == stored.end()) return std::nullopt;
    return it->second;
  };
}

// The expected values are written out as literals, so a change to a preference key, which would
// orphan the players' stored choices, shows up here. The label is checked apart from the name
// because the two can differ: "move" has the label "moveHold".
struct Row {
  const char* name;
  const char* prefKey;
  KeyCode firstRun;
  const char* label;
};

// Rows are compared by index, so a new binding needs its row at the same position as in
// BindingTable. The order also decides which bindings ReadBindings has filled when it meets a bad
// text. KeyCode::None marks a binding that has no key until one is assigned.
constexpr Row kExpected[] = {
    {"zoomIn", "zoomInKey", KeyCode::Equals, "zoomIn"},
    {"zoomOut", "zoomOutKey", KeyCode::Minus, "zoomOut"},
    {"undo", "undoKey", KeyCode::None, "undo"},
    {"redo", "redoKey", KeyCode::None, "redo"},
    {"moveLeft", "moveLeftKey", KeyCode::LeftArrow, "moveLeft"},
    {"moveRight", "moveRightKey", KeyCode::RightArrow, "moveRight"},
    {"moveUp", "moveUpKey", KeyCode::UpArrow, "moveUp"},
    {"moveDown", "moveDownKey", KeyCode::DownArrow, "moveDown"},
    {"move", "moveKey", KeyCode::M, "moveHold"},
    {"gridToggle", "gridToggleKey", KeyCode::G, "gridToggle"},
    {"render", "renderKey", KeyCode::R, "render"},
    {"stats", "statsKey", KeyCode::S, "statsKey"},
    {"alt1", "alt1Key", KeyCode::None, "alt1"},
    {"alt2", "alt2Key", KeyCode::None, "alt2"},
    {"alt3", "alt3Key", KeyCode::None, "alt3"},
    {"alt4", "alt4Key", KeyCode::None, "alt4"},
    {"alt5", "alt5Key", KeyCode::None, "alt5"},
    {"alt6", "alt6Key", KeyCode::None, "alt6"},
    {"select", "selectKey", KeyCode::L, "selectKey"},
    {"fill", "fillKey", KeyCode::F, "fillKey"},
    {"line", "lineKey", KeyCode::LeftShift, "lineKey"},
    {"rotate", "rotateKey", KeyCode::E, "rotateKey"},
    {"rotateBack", "rotateBackKey", KeyCode::Q, "rotateBackKey"},
    {"layers", "layersKey", KeyCode::K, "layersKey"},
    {"minimap", "minimapKey", KeyCode::O, "minimapKey"},
    {"fitWorld", "fitWorldKey", KeyCode::Home, "fitWorldKey"},
    {"actualSize", "actualSizeKey", KeyCode::Alpha0, "actualSizeKey"},
};

TEST(KeyBindingTable, HoldsEveryBindingInOrderWithItsEntryAndFirstRunKey) {
  auto table = BindingTable();
  // This has to be an ASSERT: the loop runs to the table's size and would read past kExpected if
  // the table were longer.
  ASSERT_EQ(table.size(), std::size(kExpected));
  const KeyBindings firstRun = DefaultBindings();
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(kExpected[i].name);
    EXPECT_EQ(table[i].name, kExpected[i].name);
    EXPECT_EQ(table[i].prefKey, kExpected[i].prefKey);
    EXPECT_EQ(table[i].labelName, kExpected[i].label);
    // The table stores a pointer to a member of KeyBindings, not a key, so the first-run key is
    // found by applying that pointer to the default bindings.
    EXPECT_EQ(firstRun.*table[i].key, kExpected[i].firstRun);
  }
}

// The keys the planner reads whatever the bindings say (Ctrl+Z/Y/S/C/X/V,
// H and V while pasting, n to clear, s for a picture, Delete, Space,
// Escape, Enter): no first-run key of a binding may be one of them, nor
// the first-run key of another binding.
TEST(KeyBindingTable, FirstRunKeysClashWithNoFixedKeyAndNoOtherBinding) {
  constexpr KeyCode kFixed[] = {KeyCode::Z,      KeyCode::Y,      KeyCode::C,     KeyCode::X,     KeyCode::V,
                                KeyCode::H,      KeyCode::N,      KeyCode::Delete, KeyCode::Space, KeyCode::Escape,
                                KeyCode::Return, KeyCode::LeftControl, KeyCode::RightControl};
  const KeyBindings firstRun = DefaultBindings();
  // Remembers which binding took a key first, so that a clash can name both: the trace gives the
  // later one, the map the earlier.
  std::map<KeyCode, std::string> taken;
  for (const BindingInfo& binding : BindingTable()) {
    const KeyCode key = firstRun.*binding.key;
    // Several bindings start without a key, such as undo and redo, and they would otherwise count
    // as sharing None.
    if (key == KeyCode::None) continue;
    SCOPED_TRACE(binding.name);
    EXPECT_EQ(std::count(std::begin(kFixed), std::end(kFixed), key), 0);
    // emplace leaves an occupied entry as it was and returns false. If render also had G, the
    // message would read "shared with gridToggle".
    EXPECT_TRUE(taken.emplace(key, std::string(binding.name)).second) << "shared with " << taken[key];
  }
}

// Writes the numbers 1 to 27 through the member pointers, then reads them back. If the third and
// fourth rows pointed at one field, it would hold 4 where the third row expects 3. The numbers
// needn't be real keys, only different from each other.
TEST(KeyBindingTable, EveryBindingHasAFieldOfItsOwn) {
  KeyBindings keys;
  int index = 0;
  for (const BindingInfo& binding : BindingTable()) keys.*binding.key = static_cast<KeyCode>(++index);
  index = 0;
  for (const BindingInfo& binding : BindingTable()) EXPECT_EQ(keys.*binding.key, static_cast<KeyCode>(++index));
}

TEST(KeyBindingTable, FindsNamesExactlyAndCaseSensitively) {
  ASSERT_NE(FindBinding("zoomIn"), nullptr);
  EXPECT_EQ(FindBinding("zoomIn")->prefKey, "zoomInKey");
  EXPECT_EQ(FindBinding("stats")->labelName, "statsKey");
  EXPECT_EQ(FindBinding("ZoomIn"), nullptr);
  EXPECT_EQ(FindBinding("zoomin"), nullptr);
  // "statsKey" is both the preference key and the label of stats, but the lookup goes by the
  // binding's name alone.
  EXPECT_EQ(FindBinding("statsKey"), nullptr);
  EXPECT_EQ(FindBinding(""), nullptr);
}

TEST(ReadBindings, StoredNamesWinAndMissingEntriesTakeTheirDefaults) {
  Stored stored{{"zoomInKey", "Z"}, {"undoKey", "U"}, {"alt3Key", "Keypad3"}};
  std::string bad;
  KeyBindings keys = ReadBindings(From(stored), &bad);
  EXPECT_TRUE(bad.empty());
  // Z is among the fixed keys that first-run bindings must avoid, yet a stored choice of it is
  // still taken.
  EXPECT_EQ(keys.zoomIn, KeyCode::Z);
  EXPECT_EQ(keys.zoomOut, KeyCode::Minus);
  EXPECT_EQ(keys.undo, KeyCode::U);
  EXPECT_EQ(keys.move, KeyCode::M);
  EXPECT_EQ(keys.alt3, KeyCode::Keypad3);
  EXPECT_EQ(keys.alt4, KeyCode::None);
}

TEST(ReadBindings, StopsAtTheFirstTextThatIsNotAKeyName) {
  // moveLeft is the fifth binding: it and everything after it stay unbound,
  // the stored and default keys before it still apply.
  Stored stored{{"undoKey", "U"}, {"moveLeftKey", "Sideways"}, {"moveKey", "Q"}, {"alt1Key", "F1"}};
  std::string bad;
  KeyBindings keys = ReadBindings(From(stored), &bad);
  // The out parameter receives the preference key of the bad entry, not the binding's name or the
  // text itself.
  EXPECT_EQ(bad, "moveLeftKey");
  EXPECT_EQ(keys.zoomIn, KeyCode::Equals);
  EXPECT_EQ(keys.zoomOut, KeyCode::Minus);
  EXPECT_EQ(keys.undo, KeyCode::U);
  EXPECT_EQ(keys.redo, KeyCode::None);
  // Q and F1 are valid names, so None for move and alt1 shows that reading ended at the bad entry
  // instead of skipping it. gridToggle, render and stats show that defaults aren't filled in after
  // that point either.
  for (auto key : {&KeyBindings::moveLeft, &KeyBindings::moveRight, &KeyBindings::moveUp, &KeyBindings::moveDown,
                   &KeyBindings::move, &KeyBindings::gridToggle, &KeyBindings::render, &KeyBindings::stats,
                   &KeyBindings::alt1, &KeyBindings::alt6, &KeyBindings::select})
    EXPECT_EQ(keys.*key, KeyCode::None);
}

TEST(ReadBindings, NamesAreReadAsTheyAreWritten) {
  // Case must match, spaces aren't trimmed, and a stored empty text is a bad name, not a missing
  // entry that would take the default.
  for (const char* text : {"m", "leftarrow", " M", "M ", "", "Mouse9"}) {
    SCOPED_TRACE(text);
    Stored stored{{"zoomInKey", text}};
    std::string bad;
    KeyBindings keys = ReadBindings(From(stored), &bad);
    EXPECT_EQ(bad, "zoomInKey");
    EXPECT_EQ(keys.zoomIn, KeyCode::None);
    // zoomIn is the first binding, so a bad text there leaves even stats without its default S.
    EXPECT_EQ(keys.stats, KeyCode::None);
  }
}

}  // namespace
}  // namespace tools
