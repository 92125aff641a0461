// The outfit designer: the gender choice, then the character large in the
// middle of the free part of the screen beside the side panel, which holds
// the section buttons (one icon a section), the search box with its
// results, the open section's grid of item icons (worn ones marked), and
// the tools: clear with its confirmation, break, the outfit list, the
// picture, and the background colour field. The way back to the menu is
// at the upper left. Shell's Resize places the camera and the side panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outfit/character_view.h"
#include "outfit/equip_handle.h"
#include "outfit/name_tip.h"
#include "outfit/outfit_code_buttons.h"
#include "outfit/outfit_editor.h"
#include "outfit/outfit_notice.h"
#include "outfit/saved_outfits_panel.h"
#include "outfit/scroll_keys.h"
#include "outfit/wearables.h"
#include "outfit/wearables_buttons.h"
#include "outfit/wearables_handle.h"
#include "outfit/wearables_render.h"
#include "outfit/wearables_search.h"
#include "outfit/wearables_slot.h"
#include "outfit/wearables_start.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/services/application.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/safe_area_fitter.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/modal_dialog.h"
#include "scenes/app_style.h"
#include "scenes/outfit_character.h"
#include "scenes/scenes.h"
#include "storage/data_folder.h"
#include "shell/resize.h"

namespace scenes {

namespace {

using outfit::WearablesList;
using platform::ButtonKind;
using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

// The width the side panel is built with. MakeSearch derives the width of its result rows from it
// too, so the two change together.
constexpr float kPanelWidth = 500;
constexpr float kEdge = 16;
constexpr float kSwitchCell = 42;
constexpr float kSwitchSpacing = 4;
// Three rows of cells, the two gaps between them and 8 of padding above and below: 126 + 8 + 16 =
// 150. The eight columns and the padding are set in MakeSections, so a ninth column or a fourth
// row there has to be matched here.
constexpr float kSwitchHeight = 3 * kSwitchCell + 2 * kSwitchSpacing + 2 * 8;
constexpr float kItemCell = 60;
constexpr float kToolRow = 52;
// A phone's screen is short: its outfit and editing tools share one row,
// leaving the item list room for a whole row of items, and the saved
// outfits' buttons stand under the way back.
int ToolRows() { return platform::Application::IsPhone() ? 1 : 3; }
// The 80 holds the colour field at the bottom and the margins round the rows: 132 in all on a
// phone, 236 elsewhere. In both cases the lowest row of buttons ends 72 above the bottom, 12 clear
// of the colour field's top edge at 60.
float ToolsHeight() { return 80 + ToolRows() * kToolRow; }
constexpr float kResultHeight = 30;
constexpr float kResultGap = 3;
// Ten rows, nine gaps, and 4 of padding above and below: 300 + 27 + 8 = 335. MakeSearch sets that
// padding, and its comment's ten rows rest on this sum.
constexpr float kResultsHeight = 10 * kResultHeight + 9 * kResultGap + 8;
// Four to three, the same shape as the 96 by 72 picture box in MakeOutfitRow.
constexpr int kPictureWidth = 1440;
constexpr int kPictureHeight = 1080;
const Color kWornColor = Color::Rgb(232, 160, 64);
const Color kBreakColor = Color::Rgb(176, 56, 52);

// Both forms dereference the lookup unchecked, so they are only for objects that carry a
// RectTransform, as interface objects do.
RectTransform& RectOf(platform::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }
RectTransform& RectOf(GameObject& g) { return *g.GetComponent<RectTransform>(); }

platform::Camera* MakeMainCamera() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
  camera->backgroundColor = Color::Rgb(92, 148, 204);
  return camera;
}

// Shows the reason on the bare canvas as well as in the log. It needs nothing from OutfitScreen,
// which is not built when loading fails.
void ShowLoadError(Transform& canvas, const std::string& error) {
  platform::Log::Error(error);
  auto* note = Ui().CreateText("loadError", &canvas, "The wearables could not be loaded:\n" + error,
                               Ui().style().fontSize, Ui().style().dangerColor);
  UiFactory::Place(*note->rectTransform(), {0.5f, 0.5f}, {0, 0}, {1100, 200}, {0.5f, 0.5f});
}

// Centred 110 from the left and 36 down, so it covers 12 to 208 across and 12 to 60 down. The top
// band starts at 224 to clear it. No listener is attached here: the caller either adds one or
// hands the button to a component.
platform::Button* MakeBackButton(Transform& canvas) {
  auto* back = Ui().CreateButton("backBtn", &canvas, "Back to Menu", ButtonKind::Accent);
  UiFactory::Place(*back->rectTransform(), {0, 1}, {110, -36}, {196, 48}, {0.5f, 0.5f});
  return back;
}

// A dimmed full-screen cover with a card in the middle; the card is returned.
// The cover is modal: while it is shown nothing beneath takes a press, and
// it answers Escape and Enter.
platform::Image* MakeModal(const std::string& name, Transform& canvas, Vector2 size, std::function<void()> onEscape,
                           std::function<void()> onEnter) {
  // The card is a direct child of the cover. DialogOf and the callers that store the cover step up
  // one parent from the card, so no object may be put between the two.
  auto* cover = Ui().CreatePanel(name, &canvas, Ui().style().dimColor);
  auto* dialog = cover->gameObject().AddComponent<platform::ModalDialog>();
  dialog->onEscape = std::move(onEscape);
  dialog->onEnter = std::move(onEnter);
  auto* card = Ui().CreatePanel("card", &cover->transform(), Ui().style().surfaceColor);
  UiFactory::Place(*card->rectTransform(), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f});
  // Hidden from the start. Whoever shows or hides the panel must switch the cover, not the card,
  // or the dimming and the dialog stay as they were.
  cover->gameObject().SetActive(false);
  return card;
}

// Takes a card returned by MakeModal and finds the dialog on the cover above it. Any other image
// would give a null parent or a null component, and neither is checked.
platform::ModalDialog& DialogOf(platform::Image& card) {
  return *card.transform().parent()->gameObject().GetComponent<platform::ModalDialog>();
}

platform::Text* MakeNoticeText(Transform& box, const std::string& text, Color color) {
  auto* label = Ui().CreateText("Text", &box, text, Ui().style().smallFontSize, color);
  UiFactory::Stretch(*label->rectTransform(), {10, 10, 6, 6});
  return label;
}

// Builds the screen top to bottom and wires the outfit components.
class OutfitScreen {
 public:
  // The initialisers run in the order the members are declared, so canvas_ is set before
  // SafeAreaOf reads it. The safe area made here is the canvas's first child from this class,
  // which puts what is added to the canvas later over it.
  OutfitScreen(platform::Canvas& canvas, platform::Camera& camera, const outfit::Wearables& wearables)
      : canvas_(canvas.transform()), safe_(SafeAreaOf(canvas_)), camera_(camera), wearables_(wearables) {}

  // The order matters twice. Each step uses pointers that earlier ones set: the side panel makes
  // buttons_, the character needs hint_, the sections need eh_ and tip_, the notices need codes_
  // and shelf_, and the picture needs notices_. And siblings made later are drawn over earlier
  // ones, so moving a step can also change what covers what.
  void Build() {
    MakeStage();
    MakeSidePanel();
    MakeHint();
    eh_ = BuildCharacter(wearables_, nullptr, hint_);
    MakeTip();
    MakeSections();
    MakeTools();
    MakeSearch();
    MakeNotices();
    MakePicture();
    MakeGenderChoice();
    // Above the gender choice's cover: the way back is open from the start;
    // the modal panels lie over it.
    buttons_->back = MakeBackButton(SafeAreaOf(canvas_));
    MakeStatsPanel();
    MakeClearPrompt();
    MakeSavedOutfits();
    MakeLoading();
    MakeLayout();
  }

 private:
  // The part of the screen the side panel leaves free, for the notices: a
  // band at its top beside the way back and one at its bottom, which the
  // character keeps out of.
  void MakeStage() {
    // The stage fills the whole safe area, including the part under the side panel. Nothing here
    // narrows it; MakeLayout hands it to the character view as its free area, together with both
    // bands.
    stage_ = Ui().CreateGroup("stage", &safe_)->GetComponent<RectTransform>();
    UiFactory::Stretch(*stage_);
    topBand_ = Ui().CreateGroup("topBand", &stage_->transform())->GetComponent<RectTransform>();
    // From 224, which is 16 past the back button's right edge, to 16 short of the stage's right
    // edge, and from 12 to 60 down, level with that button.
    UiFactory::Span(*topBand_, {0, 1}, {1, 1}, {224, -60}, {-16, -12});
    bottomBand_ = Ui().CreateGroup("bottomBand", &stage_->transform())->GetComponent<RectTransform>();
    UiFactory::Span(*bottomBand_, {0, 0}, {1, 0}, {16, 8}, {-16, 60});
  }

  // A box over a whole band with a line of text: readable over any
  // background colour, since its own colour is opaque.
  static platform::Image* MakeBandBox(const std::string& name, RectTransform& band, Color box, Color text,
                                      const std::string& line = "") {
    auto* panel = Ui().CreatePanel(name, &band.transform(), box);
    UiFactory::Stretch(*panel->rectTransform());
    // The box is there to be read only, so it must not catch presses or drags meant for what lies
    // beneath it.
    panel->raycastTarget = false;
    ShrinkToFit(*MakeNoticeText(panel->transform(), line, text), Lines::Wrapped);
    return panel;
  }

  void MakeSidePanel() {
    side_ = Ui().CreatePanel("sidePanel", &safe_, Ui().style().sidebarColor);
    RectTransform& rect = *side_->rectTransform();
    // Anchored to the full height of the right edge with its pivot on that edge, so a change of
    // width moves only the left side. A height of 0 in sizeDelta means as tall as the parent.
    rect.SetAnchors({1, 0}, {1, 1});
    rect.pivot = {1, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {kPanelWidth, 0};
    slots_ = Ui().CreateGroup("slots", &side_->transform())->GetComponent<RectTransform>();
    UiFactory::Stretch(*slots_);
    // With the pivot in the middle, taking 150 off the height trims 75 at each end, and moving the
    // group down by 75 puts all of it at the top. The bottom edge stays on the panel's, and the
    // strip left free holds the section buttons.
    slots_->sizeDelta = {0, -kSwitchHeight};
    slots_->anchoredPosition = {0, -kSwitchHeight / 2};
    // This component gathers the screen's buttons and panels. The later steps store what they make
    // in its fields, so it has to exist before them.
    buttons_ = side_->gameObject().AddComponent<outfit::WearablesButtons>();
    buttons_->wear = &wearables_;
    buttons_->mainCamera = &camera_;
  }

  void MakeHint() {
    // Made before the notices that share this band, so that they cover it. BuildCharacter receives
    // the object right after this step.
    hint_ = &MakeBandBox("baseObj", *bottomBand_, Ui().style().panelColor, Ui().style().textColor,
                         "Press an item to put it on, again to take it off")
                 ->gameObject();
  }

  void MakeTip() {
    // The component sits on the canvas and not on the box it controls, since the box itself is
    // switched off here and only shown for a name.
    tip_ = canvas_.gameObject().AddComponent<outfit::NameTip>();
    tipBox_ = Ui().CreatePanel("nameTip", &canvas_, Color::Rgb(14, 17, 24, 235));
    RectTransform& rect = *tipBox_->rectTransform();
    rect.sizeDelta = {260, 34};
    // The pivot is the middle of the bottom edge, so a position given to the box is the point it
    // stands above.
    rect.pivot = {0.5f, 0};
    // If the box took the pointer, it could cut off the very button whose name it is showing.
    tipBox_->raycastTarget = false;
    tip_->box = &tipBox_->gameObject();
    tip_->label = MakeNoticeText(tipBox_->transform(), "", Ui().style().textColor);
    tipBox_->gameObject().SetActive(false);
  }

  // The 24 section buttons, each showing the first icon of its section.
  void MakeSections() {
    auto* switches = Ui().CreateGroup("wSwitch", &side_->transform());
    UiFactory::DockTop(RectOf(*switches), kSwitchHeight);
    wSwitch_ = switches->AddComponent<platform::GridLayoutGroup>();
    wSwitch_->cellSize = {kSwitchCell, kSwitchCell};
    wSwitch_->spacing = {kSwitchSpacing, kSwitchSpacing};
    wSwitch_->padding = {8, 8, 8, 8};
    wSwitch_->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    // Eight columns make the 24 sections three rows, the number kSwitchHeight is worked out for.
    wSwitch_->constraintCount = 8;
    wSwitch_->childAlignment = TextAnchor::MiddleCenter;

    auto* title = Ui().CreateLabel("sectionTitle", &slots_->transform(), "", TextAnchor::MiddleLeft);
    // The upper part of slots_ is shared out by fixed offsets from its top: the search box from 14
    // to 60, this title from 68 to 104, and the item list from 110 down.
    UiFactory::Span(*title->rectTransform(), {0, 1}, {1, 1}, {kEdge, -104}, {-kEdge, -68});

    platform::ScrollRect* sr = Ui().CreateScrollView("itemScroll", &slots_->transform());
    sr->hideBarsWithNothingToScroll = true;
    // The lower edge stops at the height of the tools, so the list loses exactly what the tool
    // rows take.
    UiFactory::Span(RectOf(*sr), {0, 0}, {1, 1}, {kEdge, ToolsHeight()}, {-kEdge, -110});
    // The grids are made by the handle; the view's own content goes.
    platform::Destroy(&sr->content.assigned()->gameObject());
    auto* handle = sr->viewport.assigned()->gameObject().AddComponent<outfit::WearablesHandle>();
    handle->wear = &wearables_;
    handle->sr = sr;
    handle->eh = eh_;
    handle->sectionTitle = title;
    // Both templates are called later by the handle. They go through static functions and capture
    // at most the tip component, which lives on the canvas.
    handle->gridTemplate = [](Transform& parent, const std::string& name) { return MakeGrid(parent, name); };
    handle->slotTemplate = [tip = tip_](Transform& grid) { return MakeSlot(grid, tip); };
    // Pushed in section order, so a button's place in switchBtn is its section number.
    for (int i = 0; i < WearablesList::kListCount; ++i) handle->switchBtn.push_back(MakeSwitch(*switches, i));
  }

  platform::Button* MakeSwitch(GameObject& switches, int section) {
    auto* button = Ui().CreateButton("section" + std::to_string(section), &switches.transform(), "", ButtonKind::Flat);
    const auto& list = wearables_.wearablesDB.List(section);
    // The first entry that passes outfit::Wearable supplies the icon. A section with no such entry
    // still gets its button, without a picture, so the numbering of the buttons keeps in step with
    // the sections.
    const auto first = std::find_if(list.begin(), list.end(), outfit::Wearable);
    if (first != list.end()) {
      auto* icon = Ui().CreateImage("icon", &button->transform(), platform::Resources::LoadSprite(first->icon));
      icon->preserveAspect = true;
      // The icon lies over the button, so it must let the press through to it.
      icon->raycastTarget = false;
      UiFactory::Stretch(*icon->rectTransform(), {3, 3, 3, 3});
    }
    // The button has no caption; the tip is what tells the section's name.
    tip_->Add(*button, std::string(WearablesList::SectionName(section)));
    return button;
  }

  static GameObject* MakeGrid(Transform& parent, const std::string& name) {
    RectTransform* content = Ui().CreateGroup(name, &parent)->GetComponent<RectTransform>();
    // The grid spans the top edge of its parent with no height of its own. The fitter below sets
    // the height from the rows it holds, and the pivot at the top makes it grow downwards.
    UiFactory::Span(*content, {0, 1}, {1, 1});
    content->pivot = {0, 1};
    auto* grid = content->gameObject().AddComponent<platform::GridLayoutGroup>();
    grid->cellSize = {kItemCell, kItemCell};
    grid->spacing = {6, 6};
    grid->padding = {8, 8, 8, 8};
    grid->childAlignment = TextAnchor::UpperCenter;
    content->gameObject().AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    return &content->gameObject();
  }

  // Called when the handle starts, after this builder is gone: it keeps nothing of it.
  static outfit::WearablesSlot* MakeSlot(Transform& grid, outfit::NameTip* tip) {
    auto* button = Ui().CreateButton("slot", &grid, "", ButtonKind::Flat);
    // The mark and the face make a frame: the face is inset by 3, so only a border of the worn
    // colour shows. The face is the mark's child, which lets one switch on the mark show or hide
    // both.
    auto* mark = Ui().CreatePanel("worn", &button->transform(), kWornColor);
    mark->raycastTarget = false;
    auto* inner = Ui().CreatePanel("face", &mark->transform(), Ui().style().buttonColor);
    inner->raycastTarget = false;
    UiFactory::Stretch(*inner->rectTransform(), {3, 3, 3, 3});
    // The icon fills the cell inside the mark, whatever its own size.
    auto* icon = Ui().CreateImage("icon", &button->transform(), nullptr);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    UiFactory::Stretch(*icon->rectTransform(), {6, 6, 6, 6});
    // A new slot starts unmarked. The mark is handed to the slot below as its wornMark, so that
    // the component can switch it.
    mark->gameObject().SetActive(false);
    auto* slot = button->gameObject().AddComponent<outfit::WearablesSlot>();
    slot->iconImg = icon;
    slot->button = button;
    slot->wornMark = &mark->gameObject();
    slot->tip = tip;
    return slot;
  }

  void MakeSearch() {
    auto* input = Ui().CreateInputField("searchInput", &slots_->transform(), "Search wearables by name");
    UiFactory::Span(*input->rectTransform(), {0, 1}, {1, 1}, {kEdge, -60}, {-kEdge, -14});
    // A column of ten, the best match first, each with its icon, over the
    // section's grid while shown.
    auto* results = Ui().CreatePanel("searchGrid", &slots_->transform(), Ui().style().panelColor);
    // Starts 4 under the search box and runs down 335, to 399 below the top. It is made after the
    // item list and shares its parent, so it lies over the grid without moving it.
    UiFactory::Span(*results->rectTransform(), {0, 1}, {1, 1}, {kEdge, -64 - kResultsHeight}, {-kEdge, -64});
    auto* grid = results->gameObject().AddComponent<platform::GridLayoutGroup>();
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // The panel's width less both edges and the grid's padding at the sides: 500 - 32 - 8 = 460.
    grid->cellSize = {kPanelWidth - 2 * kEdge - 8, kResultHeight};
    grid->spacing = {0, kResultGap};
    grid->padding = {4, 4, 4, 4};
    grid->childAlignment = TextAnchor::UpperCenter;
    auto* search = input->gameObject().AddComponent<outfit::WearablesSearch>();
    search->wearables = &wearables_;
    search->eh = eh_;
    search->input = input;
    search->searchGrid = &results->gameObject();
    search->keys.markColor = Ui().style().itemHighlightColor;
    // Called by the search with its own parent and icon. It captures nothing, so it can outlive
    // this builder.
    search->resultTemplate = [](Transform& parent, const platform::SpritePtr& icon) -> GameObject* {
      auto* button = Ui().CreateIconButton("result", &parent, icon, "", kResultHeight - 6, ButtonKind::Flat,
                                           Ui().style().smallFontSize);
      return &button->gameObject();
    };
  }

  // What MakeToolRow and MakeQuestion need for one button. field is the address of the component's
  // pointer that is to receive the button, so the component must exist before a Tool is filled in.
  struct Tool {
    const char* name;
    const char* caption;
    ButtonKind kind;
    platform::Button** field;
  };

  // A row of equal buttons across the tools, the first row at the top.
  void MakeToolRow(Transform& tools, int row, std::initializer_list<Tool> buttons) {
    // With four buttons each share is 0.25, so the second runs from 0.25 to 0.5 of the width. Each
    // row is 48 high in a step of 52: row 0 lies 12 to 60 below the top, row 1 from 64 to 112.
    const float share = 1.f / buttons.size();
    const float top = -12 - row * kToolRow;
    std::size_t i = 0;
    for (const Tool& tool : buttons) {
      auto* button = Ui().CreateButton(tool.name, &tools, tool.caption, tool.kind, Ui().style().smallFontSize);
      // The row keeps the panel's edges; narrow gaps inside it leave the
      // captions room on one line, and one row of all the tools leaves
      // each button a finger's width only with narrower gaps still.
      const float gap = ToolRows() == 1 ? 1 : 3;
      const float edge = ToolRows() == 1 ? 4 : kEdge;
      // The outer sides of the first and last buttons get the edge, the inner sides the gap.
      // Neighbours therefore stand twice the gap apart: 6 in the separate rows, 2 in the phone's
      // single row.
      UiFactory::Span(*button->rectTransform(), {share * i, 1}, {share * (i + 1), 1}, {i == 0 ? edge : gap, top - 48},
                      {i + 1 == buttons.size() ? -edge : -gap, top});
      // A phone's single row of eight leaves room for two short lines only.
      ShrinkToFit(*button->gameObject().GetComponentInChildren<platform::Text>(),
                  ToolRows() == 1 ? Lines::Wrapped : Lines::One);
      *tool.field = button;
      ++i;
    }
  }

  // The components are created before the tables that follow, because the tables take the
  // addresses of their fields. The fields of buttons_ come from MakeSidePanel, so that step must
  // have run.
  void MakeTools() {
    auto* tools = Ui().CreateGroup("tools", &slots_->transform());
    UiFactory::DockBottom(RectOf(*tools), ToolsHeight());
    editor_ = canvas_.gameObject().AddComponent<outfit::OutfitEditor>();
    editor_->mainCamera = &camera_;
    codes_ = tools->AddComponent<outfit::OutfitCodeButtons>();
    codes_->editor = editor_;
    codes_->mainCamera = &camera_;
    // The three tables name the buttons once for both layouts. The branches below only decide
    // where each one goes, and every button has to be placed in both, or its field stays unset.
    const Tool outfit[] = {{"clearBtn", "Clear", ButtonKind::Danger, &buttons_->clearer},
                           {"breakBtn", "Break", ButtonKind::Normal, &buttons_->breaker},
                           {"infoBtn", "Outfit list", ButtonKind::Normal, &buttons_->infoBtn},
                           {"renderBtn", "Picture", ButtonKind::Accent, &buttons_->render}};
    const Tool editing[] = {{"undoBtn", "Undo", ButtonKind::Normal, &editor_->undoBtn},
                            {"redoBtn", "Redo", ButtonKind::Normal, &editor_->redoBtn},
                            {"copyCodeBtn", "Copy code", ButtonKind::Normal, &codes_->copyCodeBtn},
                            {"pasteCodeBtn", "Paste code", ButtonKind::Normal, &codes_->pasteCodeBtn}};
    shelf_ = tools->AddComponent<outfit::SavedOutfitsPanel>();
    shelf_->editor = editor_;
    shelf_->mainCamera = &camera_;
    shelf_->folder = storage::DataFolder() / "Outfits";
    const Tool saving[] = {{"saveOutfitBtn", "Save outfit", ButtonKind::Normal, &shelf_->saveOutfitBtn},
                           {"outfitsBtn", "Outfits", ButtonKind::Normal, &shelf_->outfitsBtn}};
    // One row of eight on a phone; elsewhere two rows of four here and the saving buttons as the
    // third. ToolRows counts the same rows, so the two must agree or the list and the tools
    // overlap.
    if (platform::Application::IsPhone()) {
      MakeToolRow(tools->transform(), 0,
                  {outfit[0], outfit[1], outfit[2], outfit[3], editing[0], editing[1], editing[2], editing[3]});
    } else {
      MakeToolRow(tools->transform(), 0, {outfit[0], outfit[1], outfit[2], outfit[3]});
      MakeToolRow(tools->transform(), 1, {editing[0], editing[1], editing[2], editing[3]});
    }
    if (platform::Application::IsPhone()) {
      for (int i = 0; i < 2; ++i) {
        *saving[i].field = Ui().CreateButton(saving[i].name, &safe_, saving[i].caption, saving[i].kind,
                                             Ui().style().smallFontSize);
        // Same centre line and width as the back button. The two run from 70 to 114 and from 122
        // to 166 down, which leaves 10 under the back button and 8 between them.
        UiFactory::Place(*(*saving[i].field)->rectTransform(), {0, 1}, {110, -92 - 52.f * i}, {196, 44},
                         {0.5f, 0.5f});
      }
    } else {
      MakeToolRow(tools->transform(), 2, {saving[0], saving[1]});
    }
    auto* field = Ui().CreateInputField("colorInput", &tools->transform(), "");
    // The left half of the strip under the tool rows, from 16 to 60 above the bottom. The note
    // beside it takes the right half, with 12 between the two.
    UiFactory::Span(*field->rectTransform(), {0, 0}, {0.5f, 0}, {kEdge, 16}, {-4, 60});
    buttons_->colorInput = field;
    // The placeholder is held as a more general type, so the cast gives null if it is anything but
    // a text.
    buttons_->placeholder = dynamic_cast<platform::Text*>(field->placeholder.assigned());
    auto* hint = Ui().CreateText("colorHint", &tools->transform(), "Background: a colour code or name",
                                 Ui().style().smallFontSize, Ui().style().mutedTextColor, TextAnchor::MiddleLeft);
    UiFactory::Span(*hint->rectTransform(), {0.5f, 0}, {1, 0}, {8, 16}, {-kEdge, 60});
    ShrinkToFit(*hint, Lines::Wrapped);
  }

  enum class Lines { One, Wrapped };

  // The side panel is narrower on a small window: a caption shrinks there
  // (on one line, or wrapped) rather than breaking a word or running out
  // of its box.
  static void ShrinkToFit(platform::Text& text, Lines lines = Lines::One) {
    // Overflow is allowed only for a single line, which keeps the text from wrapping; best fit
    // then shrinks it to the box.
    text.horizontalOverflow = lines == Lines::One;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    // The size the text has now becomes the upper limit, so set the font size before calling this.
    // The text can get smaller, down to 10, but not larger than designed.
    text.resizeTextMaxSize = text.fontSize;
  }

  // The notices take the band of the hint, over it, and break mode's the
  // top band.
  void MakeNotices() {
    // Kept by buttons_ here and passed to the outfit editor in MakeLayout, so both refer to the
    // same box.
    buttons_->breakerTxt = &MakeBandBox("breakerTxt", *topBand_, kBreakColor, Ui().style().textColor,
                                        "Break mode: press Break again to start over")
                                ->gameObject();
    buttons_->breakerTxt->SetActive(false);

    buttons_->copied = &MakeBandBox("copied", *bottomBand_, Ui().style().accentColor, Ui().style().textOnAccentColor,
                                    "Outfit list copied to the clipboard")
                            ->gameObject();
    buttons_->copied->SetActive(false);

    // One line of notice shared by the outfit codes, the saved outfits and the side panel's
    // buttons. They hold the same component, so a message from one takes the place of another's.
    platform::Image* line = MakeBandBox("outfitNotice", *bottomBand_, Ui().style().panelColor, Ui().style().textColor);
    auto* notice = line->gameObject().AddComponent<outfit::OutfitNotice>();
    notice->label = line->gameObject().GetComponentInChildren<platform::Text>();
    line->gameObject().SetActive(false);
    codes_->notice = notice;
    shelf_->notice = notice;
    buttons_->notice = notice;

    // An empty group over the whole band, made last so that what it holds lies over the hint and
    // the other notices. MakePicture gives it to the picture component as the parent for its
    // notices.
    notices_ = Ui().CreateGroup("animationObj", &bottomBand_->transform())->GetComponent<RectTransform>();
    UiFactory::Stretch(*notices_);
  }

  void MakeStatsPanel() {
    // The callbacks outlive this builder, so they capture the component through a local pointer
    // and not this. They read buttons->copy when the key is pressed, by which time it has been set
    // further down.
    outfit::WearablesButtons* buttons = buttons_;
    platform::Image* card = MakeModal(
        "statsPanel", canvas_, {620, 520}, [buttons] { buttons->ExitClick(); },
        [buttons] { buttons->copy->interactable() ? buttons->CopyClick() : buttons->ExitClick(); });
    buttons_->statsPanel = &card->transform().parent()->gameObject();
    auto* title = Ui().CreateText("statsTitle", &card->transform(), "Outfit list", Ui().style().titleFontSize,
                                  Ui().style().textColor);
    UiFactory::DockTop(*title->rectTransform(), 64);
    // A long list scrolls between the title and the buttons: the text is
    // the view's content, as tall as its lines.
    platform::ScrollRect* list = Ui().CreateScrollView("statsList", &card->transform());
    list->hideBarsWithNothingToScroll = true;
    UiFactory::Stretch(RectOf(*list), {24, 24, 72, 84});
    // The view comes with a content object of its own. It is replaced by the text, and
    // list->content has to be pointed at the text below, or the view would be left with the
    // destroyed one.
    platform::Destroy(&list->content.assigned()->gameObject());
    auto* text = Ui().CreateText("statsTxt", &list->viewport.assigned()->transform(), "", Ui().style().fontSize,
                                 Ui().style().textColor, TextAnchor::UpperLeft);
    UiFactory::Span(*text->rectTransform(), {0, 1}, {1, 1}, {10, 0}, {-10, 0});
    // With the pivot at the top the fitter extends the text downwards, so its first line stays
    // where it is as lines are added.
    text->rectTransform()->pivot = {0, 1};
    text->gameObject().AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    list->content = text->rectTransform();
    buttons_->statsTxt = text;
    list->gameObject().AddComponent<outfit::ScrollKeys>()->scroll = list;
    buttons_->copy = Ui().CreateButton("copyBtn", &card->transform(), "Copy", ButtonKind::Accent);
    UiFactory::Place(*buttons_->copy->rectTransform(), {0.5f, 0}, {-100, 44}, {180, 48}, {0.5f, 0.5f});
    buttons_->exitStats = Ui().CreateButton("exitStats", &card->transform(), "Close");
    UiFactory::Place(*buttons_->exitStats->rectTransform(), {0.5f, 0}, {100, 44}, {180, 48}, {0.5f, 0.5f});
  }

  // A question with a yes and a no button; the dimmed cover is returned.
  // Escape answers no, Enter yes; both are one undo step away.
  GameObject* MakeQuestion(const std::string& name, const std::string& text, Tool yes, Tool no) {
    // The dialog is made before the buttons, so the callbacks copy the Tool and follow its field
    // only when a key is pressed. Copying the button pointer itself here would keep the value from
    // before the button was made. Invoking onClick runs the same listeners as a press.
    platform::Image* card = MakeModal(
        name, canvas_, {560, 220}, [no] { (*no.field)->onClick.Invoke(); }, [yes] { (*yes.field)->onClick.Invoke(); });
    auto* question =
        Ui().CreateText("question", &card->transform(), text, Ui().style().fontSize, Ui().style().textColor);
    UiFactory::DockTop(*question->rectTransform(), 110);
    *yes.field = Ui().CreateButton(yes.name, &card->transform(), yes.caption, yes.kind);
    UiFactory::Place(*(*yes.field)->rectTransform(), {0.5f, 0}, {-100, 56}, {180, 48}, {0.5f, 0.5f});
    *no.field = Ui().CreateButton(no.name, &card->transform(), no.caption, no.kind);
    UiFactory::Place(*(*no.field)->rectTransform(), {0.5f, 0}, {100, 56}, {180, 48}, {0.5f, 0.5f});
    return card->transform().parent() ? &card->transform().parent()->gameObject() : nullptr;
  }

  void MakeSavedOutfits() {
    outfit::SavedOutfitsPanel* shelf = shelf_;
    // There is nothing to confirm in the list, so Escape and Enter both close it.
    platform::Image* card = MakeModal(
        "outfitsPanel", canvas_, {760, 600}, [shelf] { shelf->CloseClick(); }, [shelf] { shelf->CloseClick(); });
    shelf_->outfitsPanel = &card->transform().parent()->gameObject();
    auto* title = Ui().CreateText("outfitsTitle", &card->transform(), "Saved outfits", Ui().style().titleFontSize,
                                  Ui().style().textColor);
    UiFactory::DockTop(*title->rectTransform(), 64);
    // The last argument asks for content with a grid, which is fetched and used unchecked below.
    // Unlike the list of the stats panel, this view keeps its own content.
    platform::ScrollRect* list = Ui().CreateScrollView("outfitsList", &card->transform(), true);
    UiFactory::Stretch(RectOf(*list), {24, 24, 72, 84});
    auto* grid = list->content.assigned()->gameObject().GetComponent<platform::GridLayoutGroup>();
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    // The list is 760 - 48 = 712 wide inside the card, and 704 without the grid's padding, so rows
    // of 690 leave 14 to spare at the side.
    grid->cellSize = {690, 84};
    grid->spacing = {0, 6};
    grid->padding = {4, 4, 4, 4};
    shelf_->rows = &list->content.assigned()->transform();
    shelf_->listNote = Ui().CreateText("listNote", &card->transform(), "", Ui().style().smallFontSize,
                                       Ui().style().mutedTextColor);
    // Laid over the top of the list, from 80 to 140 below the card's top edge, and empty until a
    // text is set.
    UiFactory::Span(*shelf_->listNote->rectTransform(), {0, 1}, {1, 1}, {24, -140}, {-24, -80});
    shelf_->closeOutfits = Ui().CreateButton("closeOutfits", &card->transform(), "Close");
    UiFactory::Place(*shelf_->closeOutfits->rectTransform(), {0.5f, 0}, {0, 44}, {180, 48}, {0.5f, 0.5f});

    // Asked over the list when renaming, so made after it.
    platform::Image* ask = MakeModal(
        "savePrompt", canvas_, {560, 250}, [shelf] { shelf->SaveNo(); }, [shelf] { shelf->SaveYes(); });
    shelf_->savePrompt = &ask->transform().parent()->gameObject();
    shelf_->nameProblem = Ui().CreateText("nameProblem", &ask->transform(), "", Ui().style().smallFontSize,
                                          Ui().style().textColor);
    UiFactory::DockTop(*shelf_->nameProblem->rectTransform(), 70);
    shelf_->nameInput = Ui().CreateInputField("nameInput", &ask->transform(), "Outfit name");
    UiFactory::Span(*shelf_->nameInput->rectTransform(), {0, 1}, {1, 1}, {28, -126}, {-28, -78});
    // The dialog is on the cover and was made before the field, so its focus can only be set here.
    DialogOf(*ask).focus = shelf_->nameInput;
    shelf_->saveYes = Ui().CreateButton("saveYes", &ask->transform(), "Save", ButtonKind::Accent);
    UiFactory::Place(*shelf_->saveYes->rectTransform(), {0.5f, 0}, {-100, 52}, {180, 48}, {0.5f, 0.5f});
    shelf_->saveNo = Ui().CreateButton("saveNo", &ask->transform(), "Cancel");
    UiFactory::Place(*shelf_->saveNo->rectTransform(), {0.5f, 0}, {100, 52}, {180, 48}, {0.5f, 0.5f});

    shelf_->rowTemplate = [](Transform& parent) { return MakeOutfitRow(parent); };
  }

  // Builds one row and returns its parts unfilled: no picture, no name, and buttons without
  // listeners. The caller supplies those.
  static outfit::OutfitRow MakeOutfitRow(Transform& parent) {
    outfit::OutfitRow row;
    auto* box = Ui().CreatePanel("row", &parent, Ui().style().buttonColor);
    row.root = &box->gameObject();
    row.picture = Ui().CreateImage("picture", &box->transform(), nullptr);
    row.picture->preserveAspect = true;
    UiFactory::Place(*row.picture->rectTransform(), {0, 0.5f}, {8, 0}, {96, 72}, {0, 0.5f});
    row.label = Ui().CreateText("label", &box->transform(), "", Ui().style().smallFontSize, Ui().style().textColor,
                                TextAnchor::MiddleLeft);
    // Begins 12 past the picture, which ends at 104, and stops 10 before the buttons, which start
    // 320 from the right. In a row of 690 that gives the name 360 - 116 = 244.
    UiFactory::Span(*row.label->rectTransform(), {0, 0}, {1, 1}, {116, 4}, {-330, -4});
    // Matched by position with the captions below, so the two lists must keep the same order.
    platform::Button** buttons[] = {&row.open, &row.rename, &row.remove};
    const char* captions[][2] = {{"openOutfit", "Open"}, {"renameOutfit", "Rename"}, {"deleteOutfit", "Delete"}};
    for (int i = 0; i < 3; ++i) {
      *buttons[i] = Ui().CreateButton(captions[i][0], &box->transform(), captions[i][1], ButtonKind::Normal,
                                      Ui().style().smallFontSize);
      // Each button is 100 wide in a step of 106. They start 320, 214 and 108 from the right edge,
      // so the last ends 8 short of it.
      UiFactory::Place(*(*buttons[i])->rectTransform(), {1, 0.5f}, {-320 + i * 106.f, 0}, {100, 44}, {0, 0.5f});
    }
    return row;
  }

  void MakeClearPrompt() {
    // Both questions are made after the back button, so their covers take presses from it too
    // while they are shown.
    buttons_->clearerPrompt =
        MakeQuestion("clearerPrompt", "Take everything off and start again?",
                     {"clearYes", "Clear", ButtonKind::Danger, &buttons_->clearerYes},
                     {"clearNo", "Keep", ButtonKind::Normal, &buttons_->clearerNo});
    buttons_->breakPrompt =
        MakeQuestion("breakPrompt", "Leave break mode? Everything drawn is taken off.",
                     {"breakYes", "Leave", ButtonKind::Danger, &buttons_->breakYes},
                     {"breakNo", "Stay", ButtonKind::Normal, &buttons_->breakNo});
  }

  // The picture camera draws only when asked, into the picture.
  void MakePicture() {
    // A scene object of its own, outside the canvas. Turning the camera off keeps it from drawing
    // to the screen every frame beside the main one.
    auto* object = GameObject::Create("renderCam");
    renderCam_ = object->AddComponent<platform::Camera>();
    renderCam_->set_enabled(false);
    auto* picture = object->AddComponent<outfit::WearablesRender>();
    picture->thisCam = renderCam_;
    picture->captureWidth = kPictureWidth;
    picture->captureHeight = kPictureHeight;
    picture->format = platform::ImageFormat::Png;
    // Needs the group made by MakeNotices, so that step has to come first.
    picture->animationObj = &notices_->transform();
    picture->noticeTemplate = [](Transform& parent) -> GameObject* {
      // MakeBandBox takes a RectTransform, so the parent passed in must have one; the notice group
      // does.
      return &MakeBandBox("pictureNotice", *parent.gameObject().GetComponent<RectTransform>(),
                          Ui().style().panelColor, Ui().style().textColor)
                  ->gameObject();
    };
    buttons_->renderCam = renderCam_;
  }

  void MakeGenderChoice() {
    // Left active, unlike the other covers, so the choice is there when the scene opens. It is a
    // plain panel without a ModalDialog, so this builder gives it no answer to Escape or Enter.
    auto* panel = Ui().CreatePanel("genderChoice", &canvas_, Ui().style().dimColor);
    auto* question = Ui().CreateText("question", &panel->transform(), "Dress a male or a female character?",
                                     Ui().style().titleFontSize, Ui().style().textColor);
    UiFactory::Place(*question->rectTransform(), {0.5f, 0.5f}, {0, 80}, {800, 60}, {0.5f, 0.5f});
    auto* start = panel->gameObject().AddComponent<outfit::WearablesStart>();
    start->eh = &eh_->gameObject();
    start->male = Ui().CreateButton("maleBtn", &panel->transform(), "Male", ButtonKind::Accent);
    UiFactory::Place(*start->male->rectTransform(), {0.5f, 0.5f}, {-110, 0}, {180, 56}, {0.5f, 0.5f});
    start->female = Ui().CreateButton("femaleBtn", &panel->transform(), "Female", ButtonKind::Accent);
    UiFactory::Place(*start->female->rectTransform(), {0.5f, 0.5f}, {110, 0}, {180, 56}, {0.5f, 0.5f});
    // The editor gets the panel as well, beside the start component that sits on it.
    editor_->genderChoice = &panel->gameObject();
  }

  void MakeLoading() {
    // The last thing put on the canvas, so that when shown it covers the controls, the back button
    // and the modal panels alike.
    auto* overlay = Ui().CreatePanel("loading", &canvas_, Ui().style().backgroundColor);
    auto* text = Ui().CreateText("loadText", &overlay->transform(), "Loading the menu", Ui().style().titleFontSize,
                                 Ui().style().textColor);
    UiFactory::Place(*text->rectTransform(), {0.5f, 0.5f}, {0, 30}, {600, 50}, {0.5f, 0.5f});
    auto* bar = Ui().CreateProgressBar("slider", &overlay->transform());
    UiFactory::Place(RectOf(*bar), {0.5f, 0.5f}, {0, -24}, {520, 16}, {0.5f, 0.5f});
    buttons_->loading = &overlay->gameObject();
    buttons_->slider = bar;
    overlay->gameObject().SetActive(false);
  }

  // Runs last because it joins what the other steps made: the cameras, the bands, the character
  // and the panels. The character view and Resize are given the same padding object and the same
  // side panel, so they work from one shared layout.
  void MakeLayout() {
    auto* padding = GameObject::Create("paddingObj");
    auto* view = GameObject::Create("characterView")->AddComponent<outfit::CharacterView>();
    view->camera = &camera_;
    view->character = &eh_->transform();
    view->paddingObj = &padding->transform();
    view->sidePanel = side_->rectTransform();
    view->freeArea = stage_;
    view->pictureCamera = renderCam_;
    view->keepClear = {topBand_, bottomBand_};
    auto* resize = GameObject::Create("Resize")->AddComponent<shell::Resize>();
    resize->paddingObj = &padding->transform();
    resize->sidePanel = side_->rectTransform();
    resize->canvas = canvas_.gameObject().GetComponent<platform::CanvasScaler>();
    resize->wSwitch = wSwitch_;
    resize->slots = slots_;
    resize->renderCam = &renderCam_->transform();
    // The remaining users of the character are connected here; the handle and the search got it
    // when they were made.
    buttons_->eh = eh_;
    editor_->eh = eh_;
    codes_->eh = eh_;
    shelf_->eh = eh_;
    shelf_->pictureCamera = renderCam_;
    editor_->breakerTxt = buttons_->breakerTxt;
  }

  // The screen's own controls keep clear of a phone's notch; the covers
  // and the name tip lie over the whole screen.
  static Transform& SafeAreaOf(Transform& canvas) {
    // Each call adds a new group at the end of the canvas. Build uses this for a second one that
    // holds only the back button, lying over the gender choice, while the rest of the controls
    // stay in safe_ beneath it.
    auto* safe = Ui().CreateGroup("safeArea", &canvas);
    safe->AddComponent<platform::SafeAreaFitter>();
    return safe->transform();
  }

  Transform& canvas_;
  // Must stay declared after canvas_, from which its initialiser makes it.
  Transform& safe_;
  platform::Camera& camera_;
  const outfit::Wearables& wearables_;
  // The pointers from here down are null until the step of Build that sets them, and the steps use
  // them unchecked. They are plain references to objects in the scene; the builder frees none of
  // them.
  outfit::EquipHandle* eh_ = nullptr;
  platform::Image* side_ = nullptr;
  RectTransform* slots_ = nullptr;
  platform::GridLayoutGroup* wSwitch_ = nullptr;
  outfit::WearablesButtons* buttons_ = nullptr;
  outfit::OutfitEditor* editor_ = nullptr;
  outfit::OutfitCodeButtons* codes_ = nullptr;
  outfit::SavedOutfitsPanel* shelf_ = nullptr;
  outfit::NameTip* tip_ = nullptr;
  platform::Image* tipBox_ = nullptr;
  GameObject* hint_ = nullptr;
  RectTransform* notices_ = nullptr;
  RectTransform* stage_ = nullptr;
  RectTransform* topBand_ = nullptr;
  RectTransform* bottomBand_ = nullptr;
  platform::Camera* renderCam_ = nullptr;
};

}  // namespace

// Builds the scene in one pass. The event system, the camera and the canvas come first, since the
// error screen needs them as much as the full one does.
void BuildSetScene(platform::Scene&) {
  Ui().CreateEventSystem();
  platform::Camera* camera = MakeMainCamera();
  auto* canvas = Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f);
  LoadedWearables loaded = LoadShippedWearables();
  if (!loaded.list) {
    ShowLoadError(canvas->transform(), loaded.error);
    // With no WearablesButtons in this case, the button gets its listener here, so that the user
    // can still return to the menu.
    MakeBackButton(canvas->transform())->onClick.AddListener(
        [] { platform::Engine::Current().scenes.LoadScene(kMenuScene); });
    return;
  }
  // The list is moved into a component of the scene, because the handle, the search and the
  // buttons keep pointers to it long after this function returns. Dereferencing loaded.list is
  // valid only past the check above.
  auto* wearables = GameObject::Create("Wearables")->AddComponent<outfit::Wearables>(std::move(*loaded.list));
  // The builder is a temporary that is gone when this statement ends, so no callback it sets up
  // may capture it.
  OutfitScreen(*canvas, *camera, *wearables).Build();
}

}  // namespace scenes
