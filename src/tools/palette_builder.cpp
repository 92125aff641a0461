#include "tools/palette_builder.h"

#include <array>
#include <string>

#include "placement/layers.h"
#include "platform/ui/animator.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_factory.h"
#include "tools/slots_handler.h"
#include "tools/unclick.h"

namespace tools {

namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

constexpr float kToolBarHeight = 64;
constexpr float kColumnWidth = 60;
constexpr float kClosedPanelX = kColumnWidth - BlockMenu::kPanelWidth;
constexpr float kItemAreaWidth = BlockMenu::kPanelWidth - kColumnWidth;
constexpr float kTitleHeight = 44;
constexpr float kSlotSize = 56;
constexpr float kSlotSpacing = 6;
constexpr int kSlotColumns = 4;
constexpr float kVariantSize = 48;
constexpr float kVariantSpacing = 4;
constexpr float kCategorySize = 52;
constexpr int kBaseSortingOrder = 2;
constexpr int kCategoryFontSize = 15;

struct CategoryButton {
  const char* name;
  const char* caption;
  platform::Ref<platform::Button> BlockMenu::*field;
};

constexpr std::array<CategoryButton, InvDisplay::kGridCount> kCategoryButtons = {{
    {"blocksBtn", "Block", &BlockMenu::blocksBtn},
    {"propsBtn", "Prop", &BlockMenu::propsBtn},
    {"backgroundsBtn", "Back", &BlockMenu::backgroundsBtn},
    {"specialsBtn", "Spec", &BlockMenu::specialsBtn},
    {"wiringsBtn", "Wire", &BlockMenu::wiringsBtn},
    {"orbsBtn", "Orb", &BlockMenu::orbsBtn},
    {"customsBtn", "Cust", &BlockMenu::customsBtn},
}};

RectTransform* Rect(GameObject& object) { return object.GetComponent<RectTransform>(); }

platform::Color Scaled(platform::Color c, float factor) {
  const auto channel = [factor](float v) { return v * factor > 1 ? 1 : v * factor; };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// A picture button whose pressed-looking state (not interactive) is the
// chosen one, so it takes the chosen colour rather than a dimmed one.
platform::Button* MakeChoiceButton(UiFactory& ui, const char* name, Transform& parent, platform::Color chosen,
                                   float iconMargin) {
  auto* button = ui.CreateButton(name, &parent, "");
  if (auto* label = button->transform().Find("Text")) platform::Destroy(&label->gameObject());
  const platform::Color base = ui.style().buttonColor;
  button->gameObject().GetComponent<platform::Image>()->color = platform::Color::White();
  button->colors.normalColor = base;
  button->colors.highlightedColor = Scaled(base, 1.3f);
  button->colors.pressedColor = Scaled(base, 0.8f);
  button->colors.selectedColor = base;
  button->colors.disabledColor = chosen;
  auto* icon = ui.CreateImage("Icon", &button->transform(), nullptr);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  const int margin = int(iconMargin);
  UiFactory::Stretch(*Rect(icon->gameObject()), {margin, margin, margin, margin});
  return button;
}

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
    auto* button = ui.CreateButton(entry.name, &column->transform(), entry.caption);
    const float y = -4 - float(i) * (kCategorySize + 4);
    UiFactory::Place(*Rect(button->gameObject()), {0.5f, 1}, {0, y}, {kCategorySize, kCategorySize});
    if (auto* label = button->gameObject().GetComponentInChildren<platform::Text>(true)) {
      label->fontSize = kCategoryFontSize;
      label->horizontalOverflow = true;
    }
    menu.*entry.field = button;
  }
}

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

InvDisplay::Template SlotTemplate(UiFactory& ui, const placement::Handler* catalogue, platform::Color chosen) {
  return [ui, catalogue, chosen](Transform& parent) mutable {
    auto* button = MakeChoiceButton(ui, "Slot", parent, chosen, 6);
    auto* slot = button->gameObject().AddComponent<SlotsHandler>();
    slot->icon = button->transform().Find("Icon")->gameObject().GetComponent<platform::Image>();
    slot->button = button;
    if (catalogue) {
      slot->invBlocks = &catalogue->invBlocks;
      slot->invProps = &catalogue->invProps;
      slot->invBackgrounds = &catalogue->invBackgrounds;
      slot->invSpecials = &catalogue->invSpecials;
      slot->invWires = &catalogue->invWires;
    }
    return &button->gameObject();
  };
}

platform::ScrollRect* BuildItemArea(UiFactory& ui, Transform& animationPanel, const PaletteContext& context,
                                    BlockMenu& menu) {
  auto* area = ui.CreatePanel("blockSelectUI", &animationPanel, ui.style().panelColor);
  DockLeft(*Rect(area->gameObject()), kItemAreaWidth, BlockMenu::kShownX);
  menu.blockSelectUI = Rect(area->gameObject());

  auto* title = ui.CreateLabel("title", &area->transform(), "", platform::TextAnchor::MiddleLeft);
  UiFactory::DockTop(*Rect(title->gameObject()), kTitleHeight);
  Rect(title->gameObject())->set_offsetMin({12, -kTitleHeight});
  menu.title = title;

  auto* close = ui.CreateButton("closeBtn", &area->transform(), "X");
  UiFactory::Place(*Rect(close->gameObject()), {1, 1}, {-6, -6}, {32, 32});
  menu.closeBtn = close;

  auto* scroll = ui.CreateScrollView("itemScroll", &area->transform());
  UiFactory::Stretch(*Rect(scroll->gameObject()), {0, 0, int(kTitleHeight), 0});
  GameObject& viewport = scroll->viewport.assigned()->gameObject();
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
  grids->orbs = grids->gridTemplate(viewport.transform());
  grids->orbs->set_name("Orbs");
  grids->customs = grids->gridTemplate(viewport.transform());
  grids->customs->set_name("Customs");
  grids->rect = scroll;
  menu.inv = grids;
  return scroll;
}

BlockMenu* BuildSidePanel(UiFactory& ui, Transform& canvas, const PaletteContext& context) {
  GameObject* side = MakeElement("sideUI", canvas);
  RectTransform& sideRect = *Rect(*side);
  sideRect.SetAnchors({0, 0}, {0, 1});
  sideRect.pivot = {0, 0.5f};
  sideRect.sizeDelta = {BlockMenu::kPanelWidth, -kToolBarHeight};
  sideRect.anchoredPosition = {0, -kToolBarHeight / 2};
  auto* menu = side->AddComponent<BlockMenu>();
  menu->sideUI = &sideRect;
  menu->viewPort = context.viewPort;

  GameObject* sliding = MakeElement("animationPanel", side->transform());
  DockLeft(*Rect(*sliding), BlockMenu::kPanelWidth, kClosedPanelX);
  menu->animationPanel = Rect(*sliding);
  // The backing shows the slide while the item area waits to be shown.
  sliding->AddComponent<platform::Image>()->color = ui.style().panelColor;
  AddSlide(*sliding);
  BuildItemArea(ui, sliding->transform(), context, *menu);
  BuildCategoryColumn(ui, side->transform(), *menu);
  return menu;
}

Switcher::Template VariantTemplate(UiFactory& ui, platform::Color chosen) {
  return [ui, chosen](Transform& parent) mutable {
    return &MakeChoiceButton(ui, "Variant", parent, chosen, 5)->gameObject();
  };
}

Switcher* BuildVariantBar(UiFactory& ui, Transform& canvas, const PaletteContext& context) {
  Transform& parent = context.viewPort ? context.viewPort->transform() : canvas;
  GameObject* bar = MakeElement("variantBar", parent);
  const float top = context.viewPort ? -8 : -kToolBarHeight - 8;
  const float width = Switcher::kMaxVariants * (kVariantSize + kVariantSpacing);
  UiFactory::Place(*Rect(*bar), {0, 1}, {8, top}, {width, kVariantSize});
  auto* layout = bar->AddComponent<platform::GridLayoutGroup>();
  layout->cellSize = {kVariantSize, kVariantSize};
  layout->spacing = {kVariantSpacing, 0};
  layout->constraint = platform::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = 1;
  auto* switcher = bar->AddComponent<Switcher>();
  switcher->variantTemplate = VariantTemplate(ui, context.chosenColor);
  switcher->buildSystem = context.buildSystem;
  switcher->menu = context.menu;
  return switcher;
}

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
  UiFactory::Place(*Rect(yes->gameObject()), {0.5f, 0}, {-90, 20}, {150, 44});
  auto* no = ui.CreateButton("removeNo", &box->transform(), "No");
  UiFactory::Place(*Rect(no->gameObject()), {0.5f, 0}, {90, 20}, {150, 44});
  storer->removePrompt = &dim->gameObject();
  storer->removeYes = yes;
  storer->removeNo = no;
  dim->gameObject().SetActive(false);
  return storer;
}

BaseHandler::Template BaseTile(const char* name, const char* picture) {
  return [name, picture](Transform& parent) {
    auto* tile = GameObject::Create(name, &parent);
    tile->set_layer(placement::ProtectedLayer());
    auto* renderer = tile->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Resources::LoadSprite(picture);
    renderer->sortingOrder = kBaseSortingOrder;
    auto* collider = tile->AddComponent<platform::BoxCollider2D>();
    collider->set_autoFit(false);
    collider->set_size({1, 1});
    return tile;
  };
}

BaseHandler* BuildBaseRows(Transform* parent) {
  auto* rows = GameObject::Create("Base Rows", parent);
  auto* handler = rows->AddComponent<BaseHandler>();
  handler->baseLava = BaseTile("baseLava", "Planner/Base/Lava");
  handler->baseMix = BaseTile("baseMix", "Planner/Base/Mix");
  handler->baseBlock = BaseTile("baseBlock", "Planner/Base/Block");
  return handler;
}

}  // namespace

Palette BuildPalette(Transform& canvas, const PaletteContext& context) {
  UiFactory ui(context.style);
  Palette palette;
  palette.blockMenu = BuildSidePanel(ui, canvas, context);
  palette.inv = palette.blockMenu->inv.get();
  palette.switcher = BuildVariantBar(ui, canvas, context);
  palette.promptStorer = BuildRemovePrompt(ui, canvas);
  palette.baseHandler = BuildBaseRows(context.baseParent);
  return palette;
}

}  // namespace tools
