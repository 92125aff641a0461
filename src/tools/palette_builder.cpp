/*
 * Builds the palette's interface objects in code and wires them to the components that run them.
 * BuildPalette calls one builder per part: the side panel with its category tabs and item area,
 * the variant bar, the held item's name, the tooltip, the remove prompt and the base rows. The
 * builders fill in the components' fields as they go, so some depend on parts made before them.
 * Slots, grids, variants and base tiles are handed over as templates, functions that make one more
 * object under a given parent when called.
 */
#include "tools/palette_builder.h"

#include <algorithm>
#include <array>
#include <string>

#include "placement/layers.h"
#include "platform/ui/animator.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_factory.h"
#include "tools/choice_button.h"
#include "tools/held_item_name.h"
#include "tools/palette_tooltip.h"
#include "platform/ui/tooltip.h"
#include "tools/planner_menu_builder.h"
#include "tools/slots_handler.h"
#include "tools/world_backgrounds.h"
#include "tools/unclick.h"

namespace tools {

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

constexpr float kColumnWidth = BlockMenu::kColumnWidth;
// A negative offset that tucks the panel away to the left: its left edge moves out by the item
// area's width, which puts its right edge level with the column's.
constexpr float kClosedPanelX = kColumnWidth - BlockMenu::kPanelWidth;
constexpr float kItemAreaWidth = BlockMenu::kPanelWidth - kColumnWidth;
constexpr float kTitleHeight = 44;
constexpr float kSlotSize = 56;
constexpr float kSlotSpacing = 6;
constexpr int kSlotColumns = 4;
constexpr float kVariantMarkSize = 16;
constexpr Vector2 kOrbSize{136, 90};
constexpr int kOrbColumns = 2;
constexpr float kOrbCaptionHeight = 20;
constexpr float kVariantSize = 48;
constexpr float kVariantSpacing = 4;
constexpr Vector2 kCategorySize{kColumnWidth - 8, 52};
constexpr int kBaseSortingOrder = 2;
constexpr int kCategoryFontSize = 15;

// Ties a button's object name to the BlockMenu field that receives it. An entry's place in
// kCategoryButtons is also the number given to BlockMenu::TitleOf, so reordering the entries alone
// would put titles on the wrong buttons.
struct CategoryButton {
  const char* name;
  platform::Ref<platform::Button> BlockMenu::*field;
};

// The tabs carry the names their panels' titles show (BlockMenu::TitleOf).
constexpr std::array<CategoryButton, InvDisplay::kGridCount> kCategoryButtons = {{
    {"blocksBtn", &BlockMenu::blocksBtn},
    {"propsBtn", &BlockMenu::propsBtn},
    {"backgroundsBtn", &BlockMenu::backgroundsBtn},
    {"specialsBtn", &BlockMenu::specialsBtn},
    {"wiringsBtn", &BlockMenu::wiringsBtn},
    {"orbsBtn", &BlockMenu::orbsBtn},
    {"customsBtn", &BlockMenu::customsBtn},
}};

// The callers use the result unchecked, so the object must already have a RectTransform;
// MakeElement adds one for plain objects.
RectTransform* Rect(GameObject& object) { return object.GetComponent<RectTransform>(); }

// Spans the parent's height at its left edge, `width` wide, pivot at the left.
void DockLeft(RectTransform& rect, float width, float x) {
  rect.SetAnchors({0, 0}, {0, 1});
  rect.pivot = {0, 0.5f};
  rect.sizeDelta = {width, 0};
  rect.anchoredPosition = {x, 0};
}

GameObject* MakeElement(const std::string& name, Transform& parent) {
  auto* object = GameObject::Create(name, &parent);
  object->AddComponent<RectTransform>();
  return object;
}

// Gives the panel one clip for each direction, named after the parameter it goes with. A clip
// holds just its end position: 0 for open, kClosedPanelX for closed.
platform::Animator* AddSlide(GameObject& panel) {
  auto* animator = panel.AddComponent<platform::Animator>();
  const auto clip = [](const char* parameter, float x) {
    platform::AnimationClip slide;
    slide.name = parameter;
    slide.parameter = parameter;
    slide.duration = float(BlockMenu::kSlideSeconds);
    slide.toPosition = Vector2{x, 0};
    return slide;
  };
  animator->AddClip(clip("Open", 0));
  animator->AddClip(clip("Close", kClosedPanelX));
  return animator;
}

void BuildCategoryColumn(UiFactory& ui, Transform& sideUI, BlockMenu& menu) {
  auto* column = ui.CreatePanel("categoryColumn", &sideUI, ui.style().panelColor);
  DockLeft(*Rect(column->gameObject()), kColumnWidth, 0);
  for (std::size_t i = 0; i < kCategoryButtons.size(); ++i) {
    const CategoryButton& entry = kCategoryButtons[i];
    auto* button = ui.CreateButton(entry.name, &column->transform(), BlockMenu::TitleOf(int(i)));
    // Tabs are 52 high with 4 between them, so they stand at -4, -60, -116 and so on down from the
    // column's top.
    const float y = -4 - float(i) * (kCategorySize.y + 4);
    UiFactory::Place(*Rect(button->gameObject()), {0.5f, 1}, {0, y}, kCategorySize);
    if (auto* label = button->gameObject().GetComponentInChildren<platform::Text>(true)) {
      // One line; a name too long for the tab at full size is drawn smaller.
      label->horizontalOverflow = true;
      label->resizeTextForBestFit = true;
      label->resizeTextMaxSize = kCategoryFontSize;
      // Multiplied before dividing, as these are ints: 15 * 2 / 3 is 10, while 2 / 3 on its own
      // would be 0.
      label->resizeTextMinSize = kCategoryFontSize * 2 / 3;
      UiFactory::Stretch(*label->rectTransform(), {3, 3, 0, 0});
    }
    menu.*entry.field = button;
  }
}

// Makes the empty grid that the item lists share. It hangs from the viewport's top edge at the
// viewport's full width, and the fitter sets its height from its content, so it grows downward as
// slots are added. Four slots with their gaps and padding need 4 * 56 + 3 * 6 + 2 * 8 = 258 units
// across.
InvDisplay::Template GridTemplate() {
  return [](Transform& parent) {
    GameObject* grid = MakeElement("Grid", parent);
    RectTransform& rect = *Rect(*grid);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto* layout = grid->AddComponent<platform::GridLayoutGroup>();
    layout->cellSize = {kSlotSize, kSlotSize};
    layout->spacing = {kSlotSpacing, kSlotSpacing};
    layout->padding = {8, 8, 8, 8};
    layout->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = kSlotColumns;
    grid->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    return grid;
  };
}

// The returned function keeps its own copy of the factory, because the one in BuildPalette is a
// local that is gone by the time later slots are made; mutable lets that copy be used as
// non-const. The catalogue is kept as a pointer and so has to outlive the template.
InvDisplay::Template SlotTemplate(UiFactory& ui, const placement::Handler* catalogue, platform::Color chosen) {
  return [ui, catalogue, chosen](Transform& parent) mutable {
    auto* button = MakeChoiceButton(ui, "Slot", parent, chosen, 6);
    auto* slot = button->gameObject().AddComponent<SlotsHandler>();
    // Relies on MakeChoiceButton giving the button a child called "Icon" with an Image; a change
    // of that name there would break this line and the orbs.
    slot->icon = button->transform().Find("Icon")->gameObject().GetComponent<platform::Image>();
    slot->button = button;
    auto* mark = ui.CreateImage("variantMark", &button->transform(), platform::Resources::LoadSprite("Icons/Variants"));
    // Lets clicks on the mark's corner through to the slot's button.
    mark->raycastTarget = false;
    UiFactory::Place(*Rect(mark->gameObject()), {1, 1}, {-3, -3}, {kVariantMarkSize, kVariantMarkSize}, {1, 1});
    // Hidden to begin with; the slot gets a reference to the mark, through which it can be shown.
    mark->gameObject().SetActive(false);
    slot->variantMark = &mark->gameObject();
    if (catalogue) {
      // The slot points at the catalogue's own lists and holds no copies. Without a catalogue
      // these fields keep their defaults.
      slot->invBlocks = &catalogue->invBlocks;
      slot->invProps = &catalogue->invProps;
      slot->invBackgrounds = &catalogue->invBackgrounds;
      slot->invSpecials = &catalogue->invSpecials;
      slot->invWires = &catalogue->invWires;
    }
    return &button->gameObject();
  };
}

// An orb shows its background's layers stacked, as the world shows them,
// with the background's name under them.
platform::Button* MakeOrbButton(UiFactory& ui, const WorldBackgroundArt& art, int index, Transform& grid,
                                platform::Color chosen) {
  auto* orb = MakeChoiceButton(ui, ("orb" + std::to_string(index)).c_str(), grid, chosen, 4);
  auto* sky = orb->transform().Find("Icon")->gameObject().GetComponent<platform::Image>();
  // Leaves 22 units free at the foot of the button: 20 for the caption and 2 of space.
  const int bottom = int(kOrbCaptionHeight) + 2;
  UiFactory::Stretch(*Rect(sky->gameObject()), {4, 4, 4, bottom});
  // The layers fill the same area whatever their proportions, so they stay in register with one
  // another.
  sky->preserveAspect = false;
  for (std::size_t i = 0; i < art.layers.size(); ++i) {
    // The first layer goes into the button's own icon; the others become new images added after
    // it, in the order of the list.
    auto* picture = i == 0 ? sky : ui.CreateImage(art.layers[i].picture, &orb->transform(), nullptr);
    picture->sprite = platform::Resources::LoadSprite(std::string("Worlds/") + art.layers[i].picture);
    picture->raycastTarget = false;
    if (i > 0) UiFactory::Stretch(*Rect(picture->gameObject()), {4, 4, 4, bottom});
  }
  auto* caption = ui.CreateLabel("Text", &orb->transform(), art.name);
  caption->fontSize = kCategoryFontSize;
  caption->raycastTarget = false;
  UiFactory::DockBottom(*Rect(caption->gameObject()), kOrbCaptionHeight, 1);
  return orb;
}

// Fills the orbs' grid with one button per world background. The grid comes from the template the
// item slots use, so its cell size and column count are replaced first: two orbs with gap and
// padding take 2 * 136 + 6 + 2 * 8 = 294 units.
void BuildOrbButtons(UiFactory& ui, GameObject& grid, BackgroundChanger& changer, platform::Color chosen) {
  auto* layout = grid.GetComponent<platform::GridLayoutGroup>();
  layout->cellSize = kOrbSize;
  layout->constraintCount = kOrbColumns;
  int index = 0;
  for (const WorldBackgroundArt& art : WorldBackgroundList()) {
    platform::Button* orb = MakeOrbButton(ui, art, index, grid.transform(), chosen);
    // A Ref in place of a bare pointer, so a click after the changer has gone does nothing. The
    // button itself can be captured bare, since the listener belongs to it.
    platform::Ref<BackgroundChanger> target(&changer);
    // The index is captured by value; by reference, the listeners would share a variable that the
    // loop goes on changing and that ends with this function.
    orb->onClick.AddListener([target, index, orb] {
      if (auto* backgrounds = target.get()) {
        backgrounds->Change(index);
        backgrounds->ChangeInteract(orb);
      }
    });
    changer.buttons.emplace_back(orb);
    ++index;
  }
  // Comes after the loop so that the changer has its buttons when the current background is
  // applied.
  changer.ApplyBackground(changer.current);
}

// Builds the part of the panel that lists items: a title, a close button and a scroll view whose
// viewport carries the InvDisplay. The parts that the menu works with later are stored in its
// fields on the way.
platform::ScrollRect* BuildItemArea(UiFactory& ui, Transform& animationPanel, const PaletteContext& context,
                                    BlockMenu& menu) {
  auto* area = ui.CreatePanel("blockSelectUI", &animationPanel, ui.style().panelColor);
  DockLeft(*Rect(area->gameObject()), kItemAreaWidth, BlockMenu::kShownX);
  menu.blockSelectUI = Rect(area->gameObject());

  auto* title = ui.CreateLabel("title", &area->transform(), "", platform::TextAnchor::MiddleLeft);
  UiFactory::DockTop(*Rect(title->gameObject()), kTitleHeight);
  // Moves the title's left edge in by 12; the bottom offset repeats the height that DockTop was
  // given, so the strip keeps its 44 units.
  Rect(title->gameObject())->set_offsetMin({12, -kTitleHeight});
  menu.title = title;

  auto* close = ui.CreateButton("closeBtn", &area->transform(), "X");
  const float closeSize = ui.style().TouchSize(32);
  UiFactory::Place(*Rect(close->gameObject()), {1, 1}, {-6, -6}, {closeSize, closeSize});
  menu.closeBtn = close;

  auto* scroll = ui.CreateScrollView("itemScroll", &area->transform());
  // The list starts below the taller of the title and the close button. A button of 32 needs 40,
  // so the title's 44 decides; one of 48 needs 56 and pushes the list down.
  UiFactory::Stretch(*Rect(scroll->gameObject()), {0, 0, int(std::max(kTitleHeight, closeSize + 8)), 0});
  GameObject& viewport = scroll->viewport.assigned()->gameObject();
  // The grids are put straight into the viewport, so the scroll view's ready-made content object
  // isn't wanted.
  if (auto* placeholder = viewport.transform().Find("Content")) platform::Destroy(&placeholder->gameObject());
  if (auto* bar = scroll->verticalScrollbar.assigned()) bar->gameObject().AddComponent<Unclick>();

  auto* grids = viewport.AddComponent<InvDisplay>();
  const placement::Handler* catalogue = context.handler;
  if (catalogue) {
    grids->invBlocks = &catalogue->invBlocks;
    grids->invProps = &catalogue->invProps;
    grids->invBackgrounds = &catalogue->invBackgrounds;
    grids->invSpecials = &catalogue->invSpecials;
    grids->invWires = &catalogue->invWires;
  }
  grids->gridTemplate = GridTemplate();
  grids->slotTemplate = SlotTemplate(ui, catalogue, context.chosenColor);
  // The orbs and customs grids are made here rather than left to the template's later use, so
  // gridTemplate has to be set before this line. Both come out named "Grid" and are renamed.
  grids->orbs = grids->gridTemplate(viewport.transform());
  grids->orbs->set_name("Orbs");
  // With no background changer the orbs grid still exists but stays empty.
  if (context.backgrounds) BuildOrbButtons(ui, *grids->orbs, *context.backgrounds, context.chosenColor);
  grids->customs = grids->gridTemplate(viewport.transform());
  grids->customs->set_name("Customs");
  grids->rect = scroll;
  menu.inv = grids;
  return scroll;
}

// Builds the left side of the planner. The BlockMenu is added before its contents because the
// builders called below write their buttons, title and scroll view into it.
BlockMenu* BuildSidePanel(UiFactory& ui, Transform& canvas, const PaletteContext& context) {
  GameObject* side = MakeElement("sideUI", canvas);
  RectTransform& sideRect = *Rect(*side);
  sideRect.SetAnchors({0, 0}, {0, 1});
  sideRect.pivot = {0, 0.5f};
  sideRect.sizeDelta = {BlockMenu::kPanelWidth, -kToolBarHeight};
  // Keeps the panel clear of the tool bar. The height is the canvas's less the bar's, and the
  // centre moves down by half the bar: for a bar of 60 the top edge ends 60 below the canvas's
  // top, and the bottom edge stays on its lower edge.
  sideRect.anchoredPosition = {0, -kToolBarHeight / 2};
  auto* menu = side->AddComponent<BlockMenu>();
  menu->sideUI = &sideRect;
  menu->viewPort = context.viewPort;

  GameObject* sliding = MakeElement("animationPanel", side->transform());
  // Starts in the closed position, the same x that the "Close" clip ends at.
  DockLeft(*Rect(*sliding), BlockMenu::kPanelWidth, kClosedPanelX);
  menu->animationPanel = Rect(*sliding);
  // The backing shows the slide while the item area waits to be shown.
  sliding->AddComponent<platform::Image>()->color = ui.style().panelColor;
  AddSlide(*sliding);
  BuildItemArea(ui, sliding->transform(), context, *menu);
  // Made after the sliding panel and so a later sibling of it; when closed, the panel lies across
  // the same strip as the column.
  BuildCategoryColumn(ui, side->transform(), *menu);
  return menu;
}

// Copies the factory for the same reason as SlotTemplate: the bar makes its variants after
// BuildPalette has returned.
Switcher::Template VariantTemplate(UiFactory& ui, platform::Color chosen) {
  return [ui, chosen](Transform& parent) mutable {
    return &MakeChoiceButton(ui, "Variant", parent, chosen, 5)->gameObject();
  };
}

Switcher* BuildVariantBar(UiFactory& ui, Transform& canvas, const PaletteContext& context) {
  Transform& parent = context.viewPort ? context.viewPort->transform() : canvas;
  GameObject* bar = MakeElement("variantBar", parent);
  // The viewport's top is taken to be clear already, so 8 units of space are enough there.
  // Directly on the canvas, the tool bar's height is added.
  const float top = context.viewPort ? -8 : -kToolBarHeight - 8;
  const float size = ui.style().TouchSize(kVariantSize);
  // Wide enough for the largest number of variants in one row, at a cell and a gap apiece: 52
  // units each when the cell is 48.
  const float width = Switcher::kMaxVariants * (size + kVariantSpacing);
  UiFactory::Place(*Rect(*bar), {0, 1}, {8, top}, {width, size});
  auto* layout = bar->AddComponent<platform::GridLayoutGroup>();
  layout->cellSize = {size, size};
  layout->spacing = {kVariantSpacing, 0};
  layout->constraint = platform::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  auto* switcher = bar->AddComponent<Switcher>();
  switcher->variantTemplate = VariantTemplate(ui, context.chosenColor);
  switcher->buildSystem = context.buildSystem;
  switcher->menu = context.menu;
  return switcher;
}

// A dark label box that reads over the world's sky and items.
platform::Text* MakeLabelBox(UiFactory& ui, const char* name, Transform& parent, float padding) {
  auto* box = ui.CreatePanel(name, &parent, platform::Color::Rgb(18, 21, 29, 215));
  box->raycastTarget = false;
  auto* text = ui.CreateText("Text", &box->transform(), "", ui.style().fontSize, ui.style().textColor,
                             platform::TextAnchor::MiddleLeft);
  text->raycastTarget = false;
  text->horizontalOverflow = true;
  const int margin = int(padding);
  UiFactory::Stretch(*Rect(text->gameObject()), {margin, margin, 0, 0});
  return text;
}

HeldItemName* BuildHeldItemName(UiFactory& ui, Switcher& bar, const PaletteContext& context) {
  // Takes the bar's parent, whichever of viewport and canvas that was, so the anchors and position
  // copied from the bar below mean the same place.
  Transform& parent = *bar.transform().parent();
  auto* text = MakeLabelBox(ui, "heldItemName", parent, HeldItemName::kPadding);
  RectTransform& box = *Rect(text->transform().parent()->gameObject());
  const RectTransform& barRect = *Rect(bar.gameObject());
  // The box starts with no width, at the bar's own position and height.
  UiFactory::Place(box, barRect.anchorMin, barRect.anchoredPosition, {0, ui.style().TouchSize(kVariantSize)});
  // With the pivot at the top left, a change of width moves the right edge and leaves the left one
  // where it is.
  box.pivot = {0, 1};
  auto* name = bar.gameObject().AddComponent<HeldItemName>();
  name->buildSystem = context.buildSystem;
  name->switcher = &bar;
  name->label = text;
  name->backing = &box;
  // The distance from one variant to the next. It repeats the cell size and spacing used in
  // BuildVariantBar, so the two have to be changed together.
  name->variantStep = ui.style().TouchSize(kVariantSize) + kVariantSpacing;
  return name;
}

// The Tooltip component sits on the layer and not on the box: the box is switched off until there
// is something to show, and a component on it would be switched off as well.
platform::Tooltip* BuildTooltip(UiFactory& ui, Transform& canvas) {
  GameObject* layer = MakeElement("tooltipLayer", canvas);
  UiFactory::Stretch(*Rect(*layer));
  // Above the palette and the planner menu's panels.
  auto* sorting = layer->AddComponent<platform::Canvas>();
  sorting->overrideSorting = true;
  sorting->sortingOrder = 50;
  auto* text = MakeLabelBox(ui, "tooltip", layer->transform(), platform::Tooltip::kPadding);
  GameObject& box = text->transform().parent()->gameObject();
  box.SetActive(false);
  auto* tooltip = layer->AddComponent<platform::Tooltip>();
  tooltip->box = Rect(box);
  tooltip->label = text;
  tooltip->textFor = PaletteTooltipText;
  return tooltip;
}

// Builds the question asked before a custom block is removed. The storer is on the holder, which
// stays active, while the dimmed panel with the box in it starts hidden; the storer can thus be
// found and used while no prompt is open.
PromptStorer* BuildRemovePrompt(UiFactory& ui, Transform& canvas) {
  GameObject* holder = MakeElement(kPromptPanelName, canvas);
  UiFactory::Stretch(*Rect(*holder));
  auto* storer = holder->AddComponent<PromptStorer>();
  auto* dim = ui.CreatePanel("removePrompt", &holder->transform(),
                                                      platform::Color::Rgb(8, 10, 16, 190));
  auto* box = ui.CreatePanel("box", &dim->transform(), ui.style().panelColor);
  UiFactory::Place(*Rect(box->gameObject()), {0.5f, 0.5f}, {0, 0}, {420, 170});
  auto* question = ui.CreateLabel("question", &box->transform(), "Remove this custom block?");
  UiFactory::DockTop(*Rect(question->gameObject()), 90);
  auto* yes = ui.CreateButton("removeYes", &box->transform(), "Yes");
  // The two buttons are 180 apart and 150 wide, which leaves 30 between them, evenly about the
  // middle of the box.
  UiFactory::Place(*Rect(yes->gameObject()), {0.5f, 0}, {-90, 20}, {150, 44});
  auto* no = ui.CreateButton("removeNo", &box->transform(), "No");
  UiFactory::Place(*Rect(no->gameObject()), {0.5f, 0}, {90, 20}, {150, 44});
  storer->removePrompt = &dim->gameObject();
  storer->question = question->gameObject().GetComponent<platform::Text>();
  storer->removeYes = yes;
  storer->removeNo = no;
  dim->gameObject().SetActive(false);
  return storer;
}

// Returns a maker for one kind of base tile. The name and picture are kept as bare pointers and
// read at each later call, so they must be string literals or live as long.
BaseHandler::Template BaseTile(const char* name, const char* picture) {
  return [name, picture](Transform& parent) {
    auto* tile = GameObject::Create(name, &parent);
    tile->set_layer(placement::ProtectedLayer());
    auto* renderer = tile->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Resources::LoadSprite(picture);
    renderer->sortingOrder = kBaseSortingOrder;
    auto* collider = tile->AddComponent<platform::BoxCollider2D>();
    // The collider is held at exactly one cell instead of following the picture's size.
    collider->set_autoFit(false);
    collider->set_size({1, 1});
    return tile;
  };
}

}  // namespace

// Makes no tiles itself: the handler gets three templates to make them from.
BaseHandler* BuildBaseRows(Transform* parent) {
  auto* rows = GameObject::Create("Base Rows", parent);
  auto* handler = rows->AddComponent<BaseHandler>();
  handler->baseLava = BaseTile("baseLava", "Planner/Base/Lava");
  handler->baseMix = BaseTile("baseMix", "Planner/Base/Mix");
  handler->baseBlock = BaseTile("baseBlock", "Planner/Base/Block");
  return handler;
}

// The order matters in two places: inv is read from the menu, which BuildSidePanel has filled by
// then, and the held item's name is laid out from the finished variant bar. The factory lives for
// this call alone, which is why the templates carry copies.
Palette BuildPalette(Transform& canvas, const PaletteContext& context) {
  UiFactory ui(context.style);
  Palette palette;
  palette.blockMenu = BuildSidePanel(ui, canvas, context);
  palette.inv = palette.blockMenu->inv.get();
  palette.switcher = BuildVariantBar(ui, canvas, context);
  palette.heldItemName = BuildHeldItemName(ui, *palette.switcher, context);
  palette.tooltip = BuildTooltip(ui, canvas);
  palette.promptStorer = BuildRemovePrompt(ui, canvas);
  palette.baseHandler = BuildBaseRows(context.baseParent);
  return palette;
}

}  // namespace tools
