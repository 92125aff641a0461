// What users type into the two searches, and the three results each screen
// must show first: the planner's item search over the shipped catalogue
// and the outfit designer's wearables search over the shipped wearables,
// read from the result buttons as they are laid out (reading order: top
// row first, left before right).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "outfit/wearables_search.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "support/planner_scene.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "tools/search_handler.h"

namespace scenes {
namespace {

using Three = std::vector<std::string>;

// One typed text and the names of the buttons that must come first on each screen, in reading
// order. The order counts, since the lists are compared as a whole.
struct Query {
  const char* typed;
  Three planner;
  Three outfit;
};

// The texts include whole words, the start of a word ("lant") and misspellings ("wizrd", "soil
// blok"). Three results are expected even where no name contains the text: the planner answers
// "hat" with "Gate", "Pot" and "Statue". The rows depend on the shipped items as well as on the
// ranking, so a change to either can alter them.
const Query kQueries[] = {
    {"glass", {"Glass Block", "Stained Glass Background", "Tall Grass"}, {"3D Glasses", "Heart Glasses", "Round Glasses"}},
    {"lant", {"Oil Lantern", "Cactus Plant", "Fan"}, {"Lantern", "Blue Jeans", "Rain Boots"}},
    {"lantern", {"Oil Lantern", "Banner", "Ladder"}, {"Lantern", "Water Gun", "Blaster Rifle"}},
    {"hat", {"Gate", "Pot", "Statue"}, {"Top Hat", "Party Hat", "Cowboy Hat"}},
    {"wizrd", {"Wire", "Wire Corner", "Window Background"}, {"Wizard Hat", "White Beard", "Unibrow"}},
    {"red", {"Red Flower", "Powered Wire", "Barrel"}, {"Red Cap", "Red Cape", "Red Flag"}},
    {"soil blok", {"Soil Block", "Wool Block", "Coral Block"}, {"Spell Book", "Rain Boots", "Rosy Blush"}},
    {"ghost", {"Pot", "Lamp Post", "Checkpoint"}, {"Ghost Ring", "Blue Ghost Ring", "Purple Ghost Ring"}},
};

// Goes by where the buttons stand and not by their order in the list, so a right ranking laid out
// wrongly fails too.
template <class Buttons>
Three FirstThreeAsLaidOut(const Buttons& buttons) {
  // The rectangles read below are only right once the layouts have taken in the latest results.
  platform::Canvas::RebuildLayouts();
  std::vector<std::pair<platform::Rect, std::string>> shown;
  for (const auto& button : buttons) shown.emplace_back(button->template GetComponent<platform::RectTransform>()->ScreenRect(), button->name());
  // Screen rectangles have their origin at the lower left: higher rows first.
  std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    // Heights are compared exactly, so buttons form a row only when their y is equal. Buttons at
    // (200, 300), (100, 300) and (50, 180) come out as the second, the first, then the third.
    if (a.first.y != b.first.y) return a.first.y > b.first.y;
    return a.first.x < b.first.x;
  });
  Three three;
  // With fewer than three buttons the result is shorter, which fails the comparison instead of
  // reading past the end.
  for (std::size_t i = 0; i < std::min<std::size_t>(3, shown.size()); ++i) three.push_back(shown[i].second);
  return three;
}

class SearchTable : public ::testing::Test {
 protected:
  // Enters text as a user does: the click gives the field the focus, and AddText goes in through
  // the engine's input. The field is emptied in between, or "lant" would be added to the "glass"
  // of the query before. The closing frames let the search take the text in before the caller
  // reads its results.
  void Type(const char* field, const std::string& text) {
    ui.Click(field);
    platform::GameObject* object = ui.Find(field);
    ASSERT_NE(object, nullptr);
    object->GetComponent<platform::InputField>()->set_text("");
    ui.Frames(1);
    engine.input.AddText(text);
    ui.Frames(3);
  }

  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_F(SearchTable, ThePlannerShowsTheBestThreeFirst) {
  testsupport::OpenPlannerScene(engine, ui);
  auto* search = platform::GameObject::Find("Item Search")->GetComponent<tools::SearchHandler>();
  ASSERT_NE(search, nullptr);
  for (const Query& query : kQueries) {
    Type("searchInput", query.typed);
    // `current` is read anew for each query, after the typing has changed it.
    EXPECT_EQ(FirstThreeAsLaidOut(search->current), query.planner) << '"' << query.typed << '"';
  }
}

TEST_F(SearchTable, TheOutfitDesignerShowsTheBestThreeFirst) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  // The button positions depend on the window, so its size is fixed before the scene is loaded.
  engine.screen = {1280, 800};
  RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(kSetScene);
  ui.Frames(2);
  // The gender choice comes up first and has to be answered before the search can be used.
  ui.Click("maleBtn");
  ui.Frames(1);
  std::vector<outfit::WearablesSearch*> found;
  for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
  // found[0] is used below, so an empty list has to end the test here.
  ASSERT_FALSE(found.empty());
  for (const Query& query : kQueries) {
    Type("searchInput", query.typed);
    EXPECT_EQ(FirstThreeAsLaidOut(found[0]->current), query.outfit) << '"' << query.typed << '"';
  }
}

}  // namespace
}  // namespace scenes
