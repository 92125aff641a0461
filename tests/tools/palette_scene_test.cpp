// The item palette in a small planner of its own: a catalogue read from a
// picture root of the test's own, the build system on "Block Placement", the
// world's viewport and the palette made by its builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "placement/build_system.h"
#include "placement/handler.h"
#include "placement/layers.h"
#include "placement/planner_modes.h"
#include "placement/test_pictures.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_factory.h"
#include "support/sleeping_window.h"
#include "support/temp_home.h"
#include "tools/dropdown_check.h"
#include "tools/held_item_name.h"
#include "platform/ui/tooltip.h"
#include "tools/hotkeys.h"
#include "tools/palette_builder.h"
#include "tools/slots_handler.h"
#include "tools/switch_handler.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;

// Holds a palette with its catalogue and build system, without the full planner scene. Tests act
// on buttons and keys, let frames pass, and read the result from the hand, the variant bar or the
// panel's positions.
class PaletteTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  PaletteTest() {
    // The pictures must be listed before the catalogue is made from them, and their names set up
    // the cases: Stone has variants 1 and 2, Glass Block has 1 and 3 with a gap, and Soil Block
    // has none.
    pictures.AddAll({"Planner/Blocks/Soil Block", "Planner/Blocks/Stone", "Planner/Blocks/Glass Block",
                     "Planner/Props/Chair", "Planner/Backgrounds/Cave Background", "Planner/Specials/Door",
                     "Planner/Wires/Wire", "Planner/Switch/Stone 1", "Planner/Switch/Stone 2",
                     "Planner/Switch/Glass Block 1", "Planner/Switch/Glass Block 3", "Planner/Base/Lava",
                     "Planner/Base/Mix", "Planner/Base/Block"});
    engine = std::make_unique<platform::Engine>();
    catalogue = GameObject::Create("Catalogue")->AddComponent<placement::Handler>();
    builder = GameObject::Create("Block Placement")->AddComponent<placement::BuildSystem>();
    platform::UiFactory ui;
    auto* canvas = ui.CreateCanvas("Canvas");
    ui.CreateEventSystem();
    auto* view = GameObject::Create("viewPort", &canvas->transform());
    viewPort = view->AddComponent<platform::RectTransform>();
    platform::UiFactory::Stretch(*viewPort, {0, 0, 64, 0});
    PaletteContext context;
    context.buildSystem = builder;
    context.handler = catalogue;
    context.viewPort = viewPort;
    palette = BuildPalette(canvas->transform(), context);
    // The variant bar reads the planner's modes through this pointer, so a test can set a flag in
    // modes directly.
    palette.switcher->menu = &modes;
    // The slots made by the grids' start-up start in the frame after.
    Step(2);
  }
  // Ends the engine while the palette, the modes and the pictures still exist. Left to the order
  // of the members, the palette would be destroyed before it.
  ~PaletteTest() override { engine.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(kFrame);
  }
  // Cuts the time to whole frames and adds one, so at least the time asked for goes by: 0.11 s is
  // 6.6 frames and runs 7.
  void Wait(double seconds) { Step(int(seconds / kFrame) + 1); }
  void Press(KeyCode key) {
    engine->input.SetKey(key, true);
    Step();
    engine->input.SetKey(key, false);
    Step();
  }

  BlockMenu& menu() { return *palette.blockMenu; }
  float ItemAreaX() { return menu().blockSelectUI->anchoredPosition.x; }
  GameObject& Grid(const char* name) { return palette.inv->transform().Find(name)->gameObject(); }
  // Slots are named after their items. The result is dereferenced unchecked, so the grid and the
  // item must exist.
  SlotsHandler& Slot(const char* grid, const char* item) {
    return *Grid(grid).transform().Find(item)->gameObject().GetComponent<SlotsHandler>();
  }
  // The names come in the bar's order, which is also the order in which the digit keys choose.
  std::vector<std::string> BarNames() {
    std::vector<std::string> names;
    for (auto& button : palette.switcher->objs) names.push_back(button->name());
    return names;
  }
  platform::Button& BarButton(int position) {
    return *palette.switcher->objs[std::size_t(position)]->GetComponent<platform::Button>();
  }
  // Looks through the blocks only. It returns the catalogue's own shared item, so a test can
  // compare identity and not just names, and null when no name matches.
  std::shared_ptr<placement::Items> CatalogueItem(const std::string& name) {
    for (auto& slot : catalogue->invBlocks.Container)
      if (slot.name == name) return slot.item;
    return nullptr;
  }
  std::string HandPicture() { return builder->item->sprite->name; }
  // Calls the slot's handler directly, so it works even when the panel is closed. The two frames
  // let the slots and the variant bar follow the new item.
  void TakeInHand(const char* grid, const char* item) {
    Slot(grid, item).button->onClick.Invoke();
    Step(2);
  }

  testsupport::TempHome home;
  placement::testing::TestPictures pictures;
  placement::PlannerModes modes;
  std::unique_ptr<platform::Engine> engine;
  placement::Handler* catalogue = nullptr;
  placement::BuildSystem* builder = nullptr;
  platform::RectTransform* viewPort = nullptr;
  Palette palette;
};


TEST_F(PaletteTest, ClickOnTheShownCategoryClosesAndAnotherClickReopens) {
  // No frame runs in this test: the open state and the parked item area change within the click
  // itself, and only the slide needs time.
  menu().blocksBtn->onClick.Invoke();
  EXPECT_TRUE(menu().panelOut);
  EXPECT_EQ(menu().whichOpen, 0);

  menu().blocksBtn->onClick.Invoke();
  EXPECT_FALSE(menu().panelOut);
  EXPECT_EQ(menu().whichOpen, -1);
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kParkedX);

  menu().blocksBtn->onClick.Invoke();
  EXPECT_TRUE(menu().panelOut);
  EXPECT_EQ(menu().whichOpen, 0);
}

TEST_F(PaletteTest, PanelIsOutWithItsItemAreaShownAfterHalfASecond) {
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kParkedX);
  menu().PropClick();
  EXPECT_TRUE(menu().anim->GetBool("Open"));
  // The two waits, 0.25 s and 0.3 s, lie on either side of the half second after which the item
  // area appears.
  Wait(0.25);
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kParkedX);
  Wait(0.3);
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kShownX);
  EXPECT_FALSE(menu().anim->GetBool("Open"));
  EXPECT_NEAR(menu().animationPanel->anchoredPosition.x, 0, 1e-3);
  EXPECT_EQ(menu().title->text, "Props");
}

TEST_F(PaletteTest, CloseButtonParksTheItemAreaAndResetsCloseAfterHalfASecond) {
  menu().BlockClick();
  Wait(0.6);
  menu().closeBtn->onClick.Invoke();
  // The item area is gone at once, while the panel behind it still slides and the Close flag stays
  // set until the slide is over.
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kParkedX);
  EXPECT_TRUE(menu().anim->GetBool("Close"));
  Wait(0.6);
  EXPECT_FALSE(menu().anim->GetBool("Close"));
  EXPECT_NEAR(menu().animationPanel->anchoredPosition.x, -300, 1e-3);
}

TEST_F(PaletteTest, SlotsOfItemsWithVariantsCarryAMarkBeforeTheyArePicked) {
  menu().BlockClick();
  Wait(0.6);
  // The mark object exists in every slot tested, Soil Block's included, and only its active state
  // differs, so a missing object is an error and not a "no".
  const std::pair<const char*, bool> cases[] = {{"Stone", true}, {"Glass Block", true}, {"Soil Block", false}};
  for (auto [name, marked] : cases) {
    platform::Transform* mark = Grid("Blocks").transform().Find(name)->Find("variantMark");
    ASSERT_NE(mark, nullptr) << name;
    EXPECT_EQ(mark->gameObject().activeSelf(), marked) << name;
  }
}

TEST_F(PaletteTest, CloseDuringTheOpeningSlideKeepsTheItemAreaParked) {
  menu().BlockClick();
  // The opening is due to show the item area after half a second. Closing at 0.1 s must call that
  // off, or the area would appear beside a closed panel.
  Wait(0.1);
  menu().CloseMenu();
  Wait(0.6);
  EXPECT_FLOAT_EQ(ItemAreaX(), BlockMenu::kParkedX);
}

TEST_F(PaletteTest, ViewportFillsTheScreenRightOfThePanel) {
  // The viewport loses the width the panel takes up, and its centre shifts right by half of that,
  // so its right edge stays where it is. At 0 it gives up the full panel width, at -300 it is 300
  // wider.
  for (float p : {-300.0f, -150.0f, 0.0f}) {
    menu().animationPanel->anchoredPosition.x = p;
    Step();
    EXPECT_FLOAT_EQ(viewPort->sizeDelta.x, -BlockMenu::kPanelWidth - p) << p;
    EXPECT_FLOAT_EQ(viewPort->anchoredPosition.x, (-BlockMenu::kPanelWidth - p) * -0.5f) << p;
  }
}

TEST_F(PaletteTest, PaletteOrderIsNotItemTypeOrder) {
  struct Case {
    int index;
    const char* grid;
    const char* title;
  };
  // The index is the palette's own category number. Grid name and title are separate texts: the
  // grid "Orbs" is shown under the title "World".
  const Case cases[] = {{0, "Blocks", "Blocks"},     {1, "Props", "Props"},  {2, "Backgrounds", "Backgrounds"},
                        {3, "Specials", "Specials"}, {4, "Wires", "Wires"},  {5, "Orbs", "World"},
                        {6, "Customs", "Custom"}};
  for (const Case& c : cases) {
    menu().CategoryClick(c.index);
    Step();
    for (int other = 0; other < InvDisplay::kGridCount; ++other)
      EXPECT_EQ(palette.inv->GridOf(other)->activeSelf(), other == c.index) << c.index << " " << other;
    EXPECT_EQ(palette.inv->GridOf(c.index)->name(), c.grid);
    // The scroll view must move the visible grid, so its content changes along with the category.
    EXPECT_EQ(palette.inv->rect->content.assigned(), palette.inv->GridOf(c.index)->GetComponent<platform::RectTransform>());
    EXPECT_EQ(menu().title->text, c.title);
  }
  menu().PropClick();
  Step();
  // Checks the slots as well as the grid's name: the only picture under Props is Chair.
  ASSERT_EQ(Grid("Props").transform().childCount(), 1);
  EXPECT_EQ(Grid("Props").transform().GetChild(0)->gameObject().name(), "Chair");
}

TEST_F(PaletteTest, GridsHoldOneSlotPerCatalogueEntryInOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < Grid("Blocks").transform().childCount(); ++i)
    names.push_back(Grid("Blocks").transform().GetChild(i)->gameObject().name());
  // The pictures were added as Soil Block, Stone, Glass Block, so the slots follow the catalogue's
  // order and not the order of adding.
  EXPECT_EQ(names, (std::vector<std::string>{"Glass Block", "Soil Block", "Stone"}));
  EXPECT_EQ(Grid("Orbs").transform().childCount(), 0);
  EXPECT_EQ(Grid("Customs").transform().childCount(), 0);
}

TEST_F(PaletteTest, ChangeTypeOutsideTheCategoriesHidesEveryGridAndKeepsTheContent) {
  // -1 is the value for no open category, 7 is the first past the last grid and 42 lies far
  // outside. The scroll view keeps its old content, so it isn't left without one.
  for (int value : {-1, 7, 42}) {
    palette.inv->ChangeType(2);
    auto* content = palette.inv->rect->content.assigned();
    palette.inv->ChangeType(value);
    for (int category = 0; category < InvDisplay::kGridCount; ++category)
      EXPECT_FALSE(palette.inv->GridOf(category)->activeSelf()) << value;
    EXPECT_EQ(palette.inv->rect->content.assigned(), content) << value;
  }
}

TEST_F(PaletteTest, SelectedSlotIsNotInteractiveAndShowsItsItem) {
  TakeInHand("Blocks", "Stone");
  // Compares the shared pointers: before a variant is chosen, the hand holds the catalogue's own
  // item.
  EXPECT_EQ(builder->item, CatalogueItem("Stone"));
  EXPECT_FALSE(Slot("Blocks", "Stone").button->interactable());
  EXPECT_TRUE(Slot("Blocks", "Soil Block").button->interactable());
  EXPECT_EQ(Slot("Blocks", "Stone").icon->sprite, CatalogueItem("Stone")->sprite);
}

TEST_F(PaletteTest, ItemWithoutVariantsGivesOneButtonNotInteractiveOnItsBasePicture) {
  TakeInHand("Blocks", "Soil Block");
  EXPECT_EQ(BarNames(), std::vector<std::string>{"Soil Block"});
  EXPECT_FALSE(BarButton(0).interactable());
  // In remove mode the picture is no longer the active choice, so its button has to accept a
  // click, which also leads back to placing.
  builder->remove = true;
  Step();
  EXPECT_TRUE(BarButton(0).interactable());
}

TEST_F(PaletteTest, AVariantIsTheHandsOwnAndTheItemComesBackWithItsBasePicture) {
  menu().BlockClick();
  TakeInHand("Blocks", "Stone");
  const std::vector<std::string> bar{"Stone", "Stone 1", "Stone 2"};
  ASSERT_EQ(BarNames(), bar);
  // Key 3 takes the third place on the bar, and as the base picture is first, that is "Stone 2".
  Press(KeyCode::Alpha3);
  EXPECT_EQ(HandPicture(), "Stone 2");
  EXPECT_EQ(CatalogueItem("Stone")->sprite->name, "Stone") << "the catalogue keeps the base picture";
  EXPECT_EQ(BarNames(), bar) << "the same item in another picture keeps the bar";
  EXPECT_FALSE(Slot("Blocks", "Stone").button->interactable()) << "the slot still reads as in hand";

  // Takes another item in between, so that Stone is picked afresh: its slot must be free again,
  // and the variant chosen earlier must not come back.
  menu().PropClick();
  Step();
  TakeInHand("Props", "Chair");
  menu().BlockClick();
  Step(2);
  EXPECT_TRUE(Slot("Blocks", "Stone").button->interactable());
  TakeInHand("Blocks", "Stone");
  EXPECT_EQ(HandPicture(), "Stone");
  EXPECT_EQ(BarNames(), bar);
}

TEST_F(PaletteTest, AnItemPickedUpInAVariantShowsItsBasePictureFirst) {
  // A copy with a variant's sprite stands for an item picked up from the world. It is a separate
  // object from the catalogue's, so the bar has to find the base picture by other means than the
  // held sprite.
  builder->item = std::make_shared<placement::Items>(*CatalogueItem("Stone"));
  builder->item->sprite = platform::Resources::LoadSprite("Planner/Switch/Stone 2");
  Step(2);
  EXPECT_EQ(BarNames(), (std::vector<std::string>{"Stone", "Stone 1", "Stone 2"}));
}

TEST_F(PaletteTest, MissingVariantIsSkippedSoKeyThreeChoosesTheThirdPicture) {
  TakeInHand("Blocks", "Glass Block");
  ASSERT_EQ(BarNames(), (std::vector<std::string>{"Glass Block", "Glass Block 1", "Glass Block 3"}));
  // The bar closes the gap left by the missing variant 2, so key 3 means the third picture, which
  // happens to be number 3. Key 4 has no picture and leaves the hand as it was.
  Press(KeyCode::Alpha3);
  EXPECT_EQ(HandPicture(), "Glass Block 3");
  Press(KeyCode::Alpha4);
  EXPECT_EQ(HandPicture(), "Glass Block 3");
  Press(KeyCode::Alpha1);
  EXPECT_EQ(HandPicture(), "Glass Block");
}

TEST_F(PaletteTest, DigitKeysChooseNothingWhileTheSearchFieldHasTheFocus) {
  TakeInHand("Blocks", "Stone");
  // Sets the flag that a focused text field would set; the digit then belongs to the text and not
  // to the bar.
  modes.inputFocused = true;
  Press(KeyCode::Alpha2);
  EXPECT_EQ(HandPicture(), "Stone");
  modes.inputFocused = false;
  Press(KeyCode::Alpha2);
  EXPECT_EQ(HandPicture(), "Stone 1");
}

TEST_F(PaletteTest, BoundAltKeyChoosesItsPosition) {
  auto* keys = GameObject::Create("Hotkeys")->AddComponent<Hotkeys>();
  // The new Hotkeys object gets a frame to start before its bindings are changed, so the
  // assignment comes after its own start-up.
  Step();
  keys->Assign(*FindBinding("alt2"), KeyCode::V);
  TakeInHand("Blocks", "Stone");
  Press(KeyCode::V);
  EXPECT_EQ(HandPicture(), "Stone 1");
}

TEST_F(PaletteTest, ChoosingAnItemOrAVariantLeavesRemoveMode) {
  builder->remove = true;
  TakeInHand("Blocks", "Stone");
  EXPECT_FALSE(builder->remove);
  builder->remove = true;
  // Positions on the bar count from 0, so 2 is the third picture, "Stone 2".
  BarButton(2).onClick.Invoke();
  EXPECT_FALSE(builder->remove);
  EXPECT_EQ(HandPicture(), "Stone 2");
}

TEST_F(PaletteTest, BaseRowsLieAcrossTheBottomOnTheProtectedLayer) {
  const platform::Transform& rows = palette.baseHandler->transform();
  // The rows are stored one after the other from the bottom, so a tile's child index is row * 80 +
  // column. Column 0 stands at x = -39 and column 79 at 40; the rows stand at y = -29, -28 and
  // -27.
  ASSERT_EQ(rows.childCount(), 3 * 80);
  const char* names[] = {"baseLava", "baseMix", "baseBlock"};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 80; ++column) {
      GameObject& tile = rows.GetChild(row * 80 + column)->gameObject();
      EXPECT_EQ(tile.name(), names[row]);
      EXPECT_EQ(tile.transform().position().x, float(column - 39));
      EXPECT_EQ(tile.transform().position().y, float(row - 29));
      EXPECT_EQ(tile.layer(), placement::ProtectedLayer());
      ASSERT_NE(tile.GetComponent<platform::SpriteRenderer>(), nullptr);
      EXPECT_NE(tile.GetComponent<platform::SpriteRenderer>()->sprite, nullptr);
    }
  }
  // The query takes a mask of layers, so the layer number is shifted to a bit. The point is the
  // top right tile, index 239, and a hit shows that the tiles have colliders.
  auto* hit = platform::Physics2D::OverlapPoint({40, -27}, 1 << placement::ProtectedLayer());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "baseBlock");
  // The rows must stay outside "Block Placement", whose children are the placed items.
  EXPECT_FALSE(rows.IsChildOf(builder->transform()));
}


// Clicks on the category button during the slide: once everything has
// settled, the panel's look follows the newest state.
struct SlideCase {
  // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
  const char* name;
  bool startOpen;
  int clicks;  // on the blocks button, 0.1 s apart
};

class PaletteSlideTest : public PaletteTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PaletteSlideTest, TheLookFollowsTheNewestState) {
  const SlideCase& c = GetParam();
  if (c.startOpen) {
    menu().BlockClick();
    Wait(0.6);
  }
  // The clicks come 0.1 s apart, well within the half second of a slide, so each one arrives while
  // the effects of earlier ones are still due.
  for (int i = 0; i < c.clicks; ++i) {
    menu().BlockClick();
    Wait(0.1);
  }
  Wait(1.2);
  // Each click flips the state, so an odd number changes it: closed with 3 clicks ends open, open
  // with 2 clicks ends open as well.
  const bool open = c.startOpen != (c.clicks % 2 == 1);
  ASSERT_EQ(menu().panelOut, open);
  EXPECT_NEAR(menu().animationPanel->anchoredPosition.x, open ? 0 : -300, 1e-3) << "the panel itself";
  EXPECT_FLOAT_EQ(ItemAreaX(), open ? BlockMenu::kShownX : BlockMenu::kParkedX) << "the item area";
  EXPECT_FLOAT_EQ(viewPort->sizeDelta.x, open ? -BlockMenu::kPanelWidth : -BlockMenu::kColumnWidth)
      << "the world's viewport";
  // A flag left set would start another slide later, so both must be clear once everything has
  // settled.
  EXPECT_FALSE(menu().anim->GetBool("Open"));
  EXPECT_FALSE(menu().anim->GetBool("Close"));
}

INSTANTIATE_TEST_SUITE_P(Clicks, PaletteSlideTest,
                         ::testing::Values(SlideCase{"OpenCloseOpen", false, 3}, SlideCase{"CloseOpenClose", true, 3},
                                           SlideCase{"OpenClose", false, 2}, SlideCase{"CloseOpen", true, 2},
                                           SlideCase{"FiveClicks", false, 5}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST_F(PaletteTest, TheHeldItemsNameStandsRightOfItsVariants) {
  auto& name = *palette.heldItemName;
  // The build system starts with a Soil Block in hand, so a name shows before anything is picked.
  EXPECT_EQ(name.label->text, "Soil Block");
  EXPECT_TRUE(name.backing->gameObject().activeSelf());
  menu().BlockClick();
  Wait(0.6);
  TakeInHand("Blocks", "Stone");
  ASSERT_EQ(palette.switcher->objs.size(), 3u);
  EXPECT_EQ(name.label->text, "Stone");
  const platform::Rect label = name.backing->ScreenRect();
  const platform::Rect lastVariant =
      palette.switcher->objs.back()->GetComponent<platform::RectTransform>()->ScreenRect();
  EXPECT_GT(label.x, lastVariant.xMax()) << "beside the pictures, not over them";
  // Together with the line above, this puts the name within 20 units of the last variant, so it
  // must move when the bar grows or shrinks.
  EXPECT_LT(label.x, lastVariant.xMax() + 20);
  EXPECT_NEAR(label.center().y, lastVariant.center().y, 1);
  EXPECT_GE(label.width, name.label->preferredWidth());
  builder->item = nullptr;
  Step();
  EXPECT_FALSE(name.backing->gameObject().activeSelf()) << "an empty hand shows no name";
}

TEST_F(PaletteTest, RestingOnASlotOrAVariantShowsItsNameAfterFourTenthsOfASecond) {
  menu().BlockClick();
  Wait(0.6);
  TakeInHand("Blocks", "Stone");
  auto& tooltip = *palette.tooltip;
  GameObject& box = tooltip.box->gameObject();
  const auto centreOf = [](GameObject& object) {
    return object.GetComponent<platform::RectTransform>()->ScreenRect().center();
  };
  // The rest begins here. The waits add up to at least 0.45 s, just past the 0.4 s limit, with a
  // check on the near side of it at 0.3 s.
  engine->input.SetMousePosition(centreOf(Slot("Blocks", "Glass Block").gameObject()));
  Wait(0.3);
  EXPECT_FALSE(box.activeSelf()) << "not before the pointer has rested";
  Wait(0.15);
  ASSERT_TRUE(box.activeSelf());
  EXPECT_EQ(tooltip.label->text, "Glass Block");
  EXPECT_TRUE(tooltip.box->ScreenRect().Contains(
      tooltip.label->gameObject().GetComponent<platform::RectTransform>()->ScreenRect().center()));

  // Object 1 is the second picture on the bar, "Stone 1".
  engine->input.SetMousePosition(centreOf(*palette.switcher->objs[1]));
  Step();
  EXPECT_FALSE(box.activeSelf()) << "leaving the slot hides it";
  // A window whose picture stands still sleeps: the rest wakes it.
  const double movedAt = engine->time.time;
  // Runs no frames in between, as a sleeping window would. If the tooltip didn't announce when its
  // rest ends, nothing would wake the window and the name would not appear.
  ASSERT_TRUE(testsupport::SleepUntilWorkThenFrame(*engine, kFrame)) << "the rest is work to wake for";
  ASSERT_TRUE(box.activeSelf()) << "shown by the frame the sleep ends with";
  // Two frames of tolerance, because time moves in whole frames both when the pointer is seen to
  // move and when the window wakes.
  EXPECT_NEAR(engine->time.time, movedAt + platform::Tooltip::kRestSeconds, 2 * kFrame);
  EXPECT_EQ(tooltip.label->text, "Stone, variant 2 (key 2)");
  Step();
  // Infinity means no work is due. A tooltip that kept asking for frames would keep a still window
  // awake.
  EXPECT_TRUE(std::isinf(engine->SecondsUntilWork())) << "nothing more to wake for";

  engine->input.SetMousePosition(centreOf(Slot("Blocks", "Glass Block").gameObject()));
  Wait(0.45);
  ASSERT_TRUE(box.activeSelf());
  // The pointer doesn't move here, so the tooltip must notice that its slot has gone and not just
  // that the pointer has left.
  menu().CloseMenu();
  Step();
  EXPECT_FALSE(box.activeSelf()) << "the palette closing under the resting pointer hides it";

  engine->input.SetMousePosition(viewPort->ScreenRect().center() + platform::Vector2{300, 0});
  Wait(0.5);
  EXPECT_FALSE(box.activeSelf()) << "nothing to name over the world";
}

TEST_F(PaletteTest, SlotNamedAfterNoCatalogueEntryShowsNothingAndDoesNothing) {
  GameObject* stray = palette.inv->slotTemplate(Grid("Blocks").transform());
  // The name is set before the slot's first frame, since the slot looks up its catalogue item by
  // that name when it starts.
  stray->set_name("Not An Item");
  Step(2);
  auto& slot = *stray->GetComponent<SlotsHandler>();
  EXPECT_EQ(slot.thisItem, nullptr);
  EXPECT_EQ(slot.icon->sprite, nullptr);
  auto hand = builder->item;
  // A click on a slot without an item must leave the hand as it is, and not empty it.
  slot.button->onClick.Invoke();
  Step();
  EXPECT_EQ(builder->item, hand);
}

TEST_F(PaletteTest, ScrollBarIsEnabledOnlyWhileThePointerIsOverTheInterface) {
  auto* bar = palette.inv->rect->verticalScrollbar.assigned();
  ASSERT_NE(bar, nullptr);
  menu().BlockClick();
  Wait(0.6);
  // The same bar is tested with the pointer over the item area and then over the open world, so
  // both changes of state are seen.
  engine->input.SetMousePosition(menu().blockSelectUI->ScreenRect().center());
  Step(2);
  EXPECT_TRUE(bar->enabled());
  engine->input.SetMousePosition(viewPort->ScreenRect().center() + platform::Vector2{300, 0});
  Step(2);
  EXPECT_FALSE(bar->enabled());
}

TEST_F(PaletteTest, RemovalPromptIsFoundOnPromptPanelAndStartsHidden) {
  GameObject* holder = GameObject::Find("Prompt Panel");
  ASSERT_NE(holder, nullptr);
  auto* storer = holder->GetComponent<PromptStorer>();
  ASSERT_EQ(storer, palette.promptStorer);
  // Checked before the prompt is used below. The holder is active and can be found by name, while
  // the prompt under it starts hidden.
  ASSERT_TRUE(storer->removePrompt);
  EXPECT_FALSE(storer->removePrompt->activeSelf());
  // Both buttons lie under the prompt, so they appear and disappear with it.
  EXPECT_TRUE(storer->removeYes->transform().IsChildOf(storer->removePrompt->transform()));
  EXPECT_TRUE(storer->removeNo->transform().IsChildOf(storer->removePrompt->transform()));
}

TEST(DropdownCheckTest, LabelTakesTheSelectedColourWhileItsToggleIsOn) {
  platform::Engine engine;
  platform::UiFactory ui;
  auto* canvas = ui.CreateCanvas("Canvas");
  auto* toggle = ui.CreateToggle("Item", &canvas->transform(), "Entry");
  auto* check = toggle->gameObject().AddComponent<DropdownCheck>();
  check->ori = platform::Color::Rgb(200, 200, 200);
  check->selected = platform::Color::Rgb(232, 160, 64);
  auto* label = toggle->transform().Find("Label")->gameObject().GetComponent<platform::Text>();
  // The label is handed over explicitly, and the colours are set before the first frame applies
  // one of them.
  check->text = label;
  // Three values give a change in each direction, from on to off and back, and the frame after
  // each is what applies the colour.
  for (bool on : {true, false, true}) {
    toggle->set_isOn(on);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(label->color, on ? check->selected : check->ori) << on;
  }
}
}  // namespace
}  // namespace tools
