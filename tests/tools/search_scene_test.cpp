// The item search in the real planner scene, over the shipped catalogue:
// results as the user types, clicking one, clearing, and the shortcut keys
// kept off while the field takes the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "placement/build_system.h"
#include "placement/clearer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/planner_scene.h"
#include "platform/ui/image.h"
#include "tools/catalogue_lookup.h"
#include "tools/planner_menu.h"
#include "tools/search_handler.h"
#include "tools/switcher.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;

// gtest builds a new fixture for each test, so scene, engine and temporary home start fresh. Tests
// act through text, keys and clicks.
class SearchSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::OpenPlannerScene(engine, ui);
    search = GameObject::Find("Item Search")->GetComponent<SearchHandler>();
    build = GameObject::Find("Block Placement")->GetComponent<placement::BuildSystem>();
    ASSERT_NE(search, nullptr);
  }

  platform::InputField& field() { return *search->txt.get(); }
  bool PanelShown() { return search->temp->gameObject().activeSelf(); }
  // Copies the names in rank order, nearest first. A copy is needed where a test compares them
  // later, because a new top ten or an emptied field destroys the buttons.
  std::vector<std::string> Results() {
    std::vector<std::string> names;
    for (auto& result : search->current) names.push_back(result->name());
    return names;
  }
  // The field takes the text in one frame, the results follow in the next
  // and are laid out in the panel in the one after.
  void Type(const std::string& text) {
    engine.input.AddText(text);
    ui.Frames(3);
  }
  // The palette's item buttons carry the same names, so results are
  // clicked where they are rather than by name.
  void ClickResult(std::size_t rank) {
    // The rect is right only after the results are laid out, so call this after Type, whose third
    // frame does that.
    ui.ClickAt(search->current[rank]->GetComponent<platform::RectTransform>()->ScreenRect().center());
  }
  // Holds the key for one frame and runs another with it up, so that a second Press of the same
  // key counts as a new stroke, as the repeated arrows and Escapes need.
  void Press(KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }

  // Members are built in this order and destroyed in reverse: the temporary home exists before the
  // engine and outlives it, and ui refers to engine, so it has to come later.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  SearchHandler* search = nullptr;
  placement::BuildSystem* build = nullptr;
};

TEST_F(SearchSceneTest, TypingListsTheTenNearestNamesAndClearingClosesThePanel) {
  EXPECT_FALSE(PanelShown());
  ui.Click("searchInput");
  // Typed in capitals while the catalogue spells it Soil Block: the name still has to come first,
  // so case must not push it down.
  Type("SOIL BLOCK");
  ASSERT_TRUE(PanelShown());
  ASSERT_EQ(Results().size(), 10u);
  EXPECT_EQ(Results()[0], "Soil Block");
  EXPECT_TRUE(ui.Active("Soil Block")) << "result buttons are named after their item";
  // A Ref turns false once its object is destroyed, so it can be tested below where a plain
  // pointer would dangle.
  platform::Ref<GameObject> first = search->current[0];

  field().set_text("");
  ui.Frames(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(search->current.empty());
  EXPECT_FALSE(first) << "the buttons are destroyed";
}

TEST_F(SearchSceneTest, ALetterThatKeepsTheTopTenKeepsTheButtons) {
  // No catalogue name holds a q, so each extra q leaves every name as far
  // from the text as it was: all of its letters differ.
  ui.Click("searchInput");
  Type("q");
  // Keeps the Refs, not just the names: rebuilt buttons could show the same names, and the pointer
  // comparison below tells them apart.
  std::vector<platform::Ref<GameObject>> before = search->current;
  const std::vector<std::string> names = Results();
  Type("q");
  ASSERT_EQ(Results(), names);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].get(), search->current[i].get());

  Type("stone");
  EXPECT_NE(Results(), names);
  for (auto& old : before) EXPECT_FALSE(old) << "a new top ten replaces the old buttons";
}

TEST_F(SearchSceneTest, ClickingAResultTakesItsItemEmptiesTheFieldAndKeepsRemoveMode) {
  build->Remover();  // remove mode as its button turns it on
  ui.Click("searchInput");
  Type("glass block");
  ASSERT_FALSE(Results().empty());
  const std::string chosen = Results()[0];
  ClickResult(0);
  ui.Frames(1);
  ASSERT_NE(build->item, nullptr);
  EXPECT_EQ(build->item->name, chosen);
  EXPECT_EQ(field().text(), "");
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(search->current.empty());
  // Taking an item sets build->item but must not reset the remove flag.
  EXPECT_TRUE(build->remove);
}

TEST_F(SearchSceneTest, AVariantChosenOnAFoundItemLastsOnlyWhileItIsInHand) {
  auto take = [&](const std::string& name) {
    ui.Click("searchInput");
    Type(name);
    ASSERT_FALSE(Results().empty());
    ASSERT_EQ(Results()[0], name);
    ClickResult(0);
    ui.Frames(2);
    ASSERT_EQ(build->item->name, name);
  };
  auto bar = [&] {
    std::vector<std::string> names;
    for (auto& button : GameObject::Find("variantBar")->GetComponent<Switcher>()->objs) names.push_back(button->name());
    return names;
  };
  const std::vector<std::string> curtains{"Curtain Background", "Curtain Background 1", "Curtain Background 3"};
  take("Curtain Background");
  ASSERT_EQ(bar(), curtains);
  // The bar holds three pictures and no Curtain Background 2; key 3 takes the third button, whose
  // name also ends in 3.
  Press(KeyCode::Alpha3);
  ASSERT_EQ(build->item->sprite->name, "Curtain Background 3");
  // Puts another item in hand, so the curtain's variant has to be dropped; taking the curtain
  // twice in a row would not show that.
  take("Soil Block");
  take("Curtain Background");
  EXPECT_EQ(bar(), curtains) << "the base picture leads the bar again";
  // The chosen variant is held in the item's own sprite, so a leftover choice would show here as
  // Curtain Background 3.
  EXPECT_EQ(build->item->sprite->name, "Curtain Background");
}

TEST_F(SearchSceneTest, DownAndUpMarkAResultAndEnterTakesTheMarkedOne) {
  ui.Click("searchInput");
  Type("lant");
  ASSERT_GE(Results().size(), 3u);
  EXPECT_EQ(search->keys.marked(), 0u) << "the first result is marked";
  const std::vector<std::string> shown = Results();
  // The mark goes 0, 1, 2 and back to 1. Ending on 1 shows that both arrows work: without Up it
  // would be 2.
  Press(KeyCode::DownArrow);
  Press(KeyCode::DownArrow);
  Press(KeyCode::UpArrow);
  EXPECT_EQ(search->keys.marked(), 1u);
  EXPECT_EQ(field().text(), "lant") << "the arrows move the mark, not the caret's text";
  Press(KeyCode::Return);
  ASSERT_NE(build->item, nullptr);
  EXPECT_EQ(build->item->name, shown[1]);
  EXPECT_EQ(field().text(), "");
  EXPECT_FALSE(PanelShown());
}

TEST_F(SearchSceneTest, EnterTakesTheFirstResultAndTheMarkStopsAtTheEnds) {
  ui.Click("searchInput");
  Type("lantern");
  ASSERT_FALSE(Results().empty());
  // Already on the first result: Up must neither go below 0 nor jump to the last.
  Press(KeyCode::UpArrow);
  EXPECT_EQ(search->keys.marked(), 0u);
  // Twelve presses are more than a list of ten needs: from 0, nine reach index 9 and the rest must
  // leave it there instead of wrapping to the top.
  for (int i = 0; i < 12; ++i) Press(KeyCode::DownArrow);
  EXPECT_EQ(search->keys.marked(), Results().size() - 1);
  Type("x");  // new results: the mark goes back to the first
  EXPECT_EQ(search->keys.marked(), 0u);
  field().set_text("lantern");
  ui.Frames(2);
  Press(KeyCode::Return);
  ASSERT_NE(build->item, nullptr);
  EXPECT_EQ(build->item->name, "Oil Lantern");
}

// Both the field and the menu react to Escape, and one press must do one thing. The states follow
// in turn: text in a focused field, empty focused field, no focus, menu open.
TEST_F(SearchSceneTest, EscapeEmptiesTheFieldThenLeavesItAndOnlyThenOpensTheMenu) {
  ui.Click("searchInput");
  Type("soil");
  ASSERT_TRUE(PanelShown());
  Press(KeyCode::Escape);
  EXPECT_EQ(field().text(), "");
  EXPECT_TRUE(field().isFocused()) << "the first Escape keeps the focus";
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(ui.Active("menuPanel"));
  // Typed without another click, so the text arrives only if the focus was really kept.
  Type("s");
  EXPECT_EQ(field().text(), "s") << "typing goes on in the field";
  // Emptied by code, not by Escape, so the next press meets a field that is empty but still
  // focused.
  field().set_text("");
  Press(KeyCode::Escape);
  EXPECT_FALSE(field().isFocused()) << "Escape in an empty field leaves it";
  EXPECT_FALSE(ui.Active("menuPanel")) << "the Escape that left the field opens no menu";
  Press(KeyCode::Escape);
  EXPECT_TRUE(ui.Active("menuPanel")) << "once out of the field, Escape opens the menu as ever";
}

TEST_F(SearchSceneTest, ResultsShowTheirItemsPicture) {
  ui.Click("searchInput");
  Type("glass");
  ASSERT_FALSE(search->current.empty());
  for (auto& result : search->current) {
    platform::Transform* icon = result->transform().Find("Icon");
    ASSERT_NE(icon, nullptr) << result->name();
    auto item = FindCatalogueItem({search->invBlocks, search->invProps, search->invBackgrounds, search->invSpecials,
                                    search->invWires},
                                   result->name());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(icon->gameObject().GetComponent<platform::Image>()->sprite, item->sprite) << result->name();
  }
}

TEST_F(SearchSceneTest, AResultWhoseNameNoLongerMatchesSetsNoItem) {
  ui.Click("searchInput");
  Type("soil");
  ASSERT_FALSE(search->current.empty());
  GameObject* stale = search->current[0].get();
  // The click finds its item by the button's name, so this name leads to none. Nothing was in hand
  // before, hence the null check; the field is emptied all the same.
  stale->set_name("Gone Block");
  ClickResult(0);
  ui.Frames(2);
  EXPECT_EQ(build->item, nullptr);
  EXPECT_EQ(field().text(), "");
}

TEST_F(SearchSceneTest, TypingTheGridKeyGoesIntoTheFieldAndLeavesTheGridAlone) {
  auto* menu = GameObject::Find("Planner Menu")->GetComponent<PlannerMenu>();
  ASSERT_NE(menu, nullptr);
  GameObject* grid = menu->grid.get();
  ASSERT_NE(grid, nullptr);
  const bool shown = grid->activeSelf();

  ui.Click("searchInput");
  // Characters and key states reach the engine separately, while a real stroke gives both. Sending
  // both gives the field its letter and the shortcut its chance to fire.
  engine.input.AddText("g");
  Press(KeyCode::G);
  EXPECT_TRUE(menu->inputFocused);
  EXPECT_EQ(field().text(), "g");
  EXPECT_EQ(grid->activeSelf(), shown);

  field().DeactivateInputField();
  ui.Frames(1);
  Press(KeyCode::G);
  EXPECT_NE(grid->activeSelf(), shown) << "the same key toggles the grid once the field lets go";
}

// N clears the world after asking, S takes a world picture: neither while
// the letters go into the field.
TEST_F(SearchSceneTest, TypingNOrSAsksNothingAndTakesNoPicture) {
  auto* clearer = GameObject::Find("Planner Menu")->GetComponent<placement::Clearer>();
  ASSERT_NE(clearer, nullptr);
  ASSERT_TRUE(clearer->panel);
  ui.Click("searchInput");
  for (KeyCode key : {KeyCode::N, KeyCode::S}) {
    engine.input.AddText(key == KeyCode::N ? "n" : "s");
    Press(key);
  }
  EXPECT_EQ(field().text(), "ns");
  EXPECT_FALSE(clearer->panel->activeSelf()) << "the clear prompt stays closed";
  EXPECT_FALSE(ui.Active("pictureNotice")) << "no world picture was taken";

  field().DeactivateInputField();
  ui.Frames(1);
  // The same key opens the prompt now, so the closed prompt above was due to the focus and not to
  // a dead shortcut.
  Press(KeyCode::N);
  EXPECT_TRUE(clearer->panel->activeSelf()) << "the key asks once the field lets go";
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// Five names at the same distance from the text, one per category: they
// come in catalogue order, blocks before props, backgrounds, specials and
// wires, whatever the order of the categories' own numbers.
TEST(SearchHandlerOrder, EqualDistancesComeInCatalogueOrder) {
  // No planner scene here, so the catalogue is just the five items below. Each name has four
  // letters and no q, which puts them all equally far from QQQQ.
  platform::Engine engine;
  placement::Inventory blocks, props, backgrounds, specials, wires;
  // Listed in the reverse of the expected order, so neither the order of adding nor the alphabet
  // (Door, Lamp, Sand, Tile, Wire) could give the right answer by chance.
  const std::pair<placement::Inventory*, const char*> entries[] = {
      {&wires, "Wire"}, {&specials, "Door"}, {&backgrounds, "Tile"}, {&props, "Lamp"}, {&blocks, "Sand"}};
  // All five get the type Blocks: the rank must follow from which inventory holds the item, not
  // from its type.
  for (auto [inventory, name] : entries)
    inventory->Add(std::make_shared<placement::Items>(placement::Items{name, nullptr, storage::ItemType::Blocks, 3}));
  platform::UiFactory ui;
  auto* canvas = ui.CreateCanvas("Canvas");
  auto* field = ui.CreateInputField("searchInput", &canvas->transform());
  auto* panel = ui.CreatePanel("searchResults", &canvas->transform(), platform::Color::White());
  auto* search = canvas->gameObject().AddComponent<SearchHandler>();
  search->txt = field;
  search->temp = panel->gameObject().GetComponent<platform::RectTransform>();
  search->invBlocks = &blocks;
  search->invProps = &props;
  search->invBackgrounds = &backgrounds;
  search->invSpecials = &specials;
  search->invWires = &wires;
  search->resultTemplate = [ui](platform::Transform& parent, const platform::SpritePtr&) mutable {
    return &ui.CreateButton("Result", &parent, "")->gameObject();
  };
  field->set_text("QQQQ");
  engine.Frame(1.0 / 60);
  std::vector<std::string> names;
  for (auto& result : search->current) names.push_back(result->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Sand", "Lamp", "Tile", "Door", "Wire"}));
  EXPECT_TRUE(panel->gameObject().activeSelf());
  auto* label = search->current[0]->GetComponentInChildren<platform::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Sand") << "the button's label is its item's name";
}

}  // namespace
}  // namespace tools
