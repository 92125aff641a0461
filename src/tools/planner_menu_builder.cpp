/*
 * Builds the planner's menu as a tree of UI objects under one root and puts pointers to its parts
 * into PlannerMenu, Clearer, SelectTool and MaterialsFinder, which do the work afterwards.
 * BuildPlannerMenu runs a short-lived MenuBuilder; its steps share the root, the menu and the
 * clear button, so the tool bar has to come before the steps that read its buttons. Callbacks
 * stored in the scene outlive the builder and therefore hold copies or scene pointers, not the
 * builder itself. AddToolButton works later on the finished menu: it finds the tool bar by name
 * and grows a separate column beside it.
 */
#include "tools/planner_menu_builder.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "placement/build_system.h"
#include "placement/clearer.h"
#include "platform/services/application.h"
#include "platform/ui/modal_dialog.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/tooltip_text.h"
#include "platform/ui/ui_factory.h"
#include "tools/hotkeys.h"
#include "tools/key_bindings.h"
#include "tools/materials_finder.h"
#include "tools/planner_menu.h"
#include "tools/select_tool.h"

namespace tools {
namespace {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

constexpr float kToolSize = 52;
constexpr float kToolGap = 4;
constexpr float kToolGroupGap = 14;
constexpr float kIconSize = 24;
// The right-hand column is kToolSize + 2 * kToolGap = 60 wide and stands one gap of 4 from the
// screen edge, so it takes 64 units. A larger tool size must come with a larger kToolColumnRoom,
// or the build stops here.
static_assert(kToolColumnRoom >= kToolSize + 3 * kToolGap);
constexpr float kPadding = 18;
constexpr float kTitleHeight = 44;
constexpr Vector2 kDialogButton{150, 42};
constexpr Color kFrameColor = Color::Rgb(84, 98, 130);
constexpr float kPhoneHeight = 600;  // the planner's canvas height on a phone
constexpr float kStatsRowHeight = 36;
// Used twice in a row of the statistics list: the name ends where this width begins, and the count
// fills it. Changing it moves both, so they cannot overlap.
constexpr float kStatsCountWidth = 90;

// The help in two columns: the mouse and the tools, then the keys.
constexpr const char* kHelpText =
    "Mouse\n"
    " \u2022 Left button: place the item in your hand; drag to paint a\n"
    "   line of items (a drag goes on past the world's edge and over\n"
    "   the tool bar).\n"
    " \u2022 Right button: removes what the held item would replace: items\n"
    "   of its own category (blocks and props replace each other). Over\n"
    "   anything else the preview turns red and nothing is removed; the\n"
    "   base rows always stay.\n"
    " \u2022 Middle button: pick up the item drawn on top under the pointer.\n"
    " \u2022 Shift+click: a straight line of items from the last placed\n"
    "   one; it shows while Shift is held.\n"
    " \u2022 Wheel with left Ctrl held (Scroll Zoom): zoom; the point under\n"
    "   the pointer stays put, and every step is a whole number of\n"
    "   pixels a cell.\n"
    " \u2022 Wheel with left Shift held (Scroll LR): pan sideways.\n"
    " \u2022 Hold Space and drag, or turn on Move, to pan the view.\n"
    " \u2022 Rest the pointer on an item, a variant or a tool to read its\n"
    "   name (and the tool's key).\n"
    "\n"
    "Tools (the column on the right)\n"
    " \u2022 Fit (Home) shows the whole world, 0 one cell per 32 pixels\n"
    "   (100%); the zoom level shows beside the cell coordinates.\n"
    " \u2022 Brush: two clicks set the corners of a rectangle; choose a\n"
    "   shape (press it again for its other form) and Accept to fill it.\n"
    " \u2022 Fill (F): a click fills the connected cells that hold what the\n"
    "   clicked cell holds in the hand's category (or nothing of it);\n"
    "   the region shows under the pointer first. Escape ends it.\n"
    " \u2022 Layers (K): hide a category, or the custom blocks alone, in the\n"
    "   planner (pictures show all, or what is shown with \"Picture:\n"
    "   shown\") or lock it; kept for each world.\n"
    " \u2022 Map (O) shows or hides the minimap: the whole world with the\n"
    "   view's frame; a press or a drag on it moves the view there.\n"
    " \u2022 Import (or a picture dropped on the window) turns a PNG or\n"
    "   JPEG into blocks and backgrounds; a click places it.";

// Both help texts are fixed: they name default keys and do not follow a rebinding. Their line
// breaks are made by hand, because HelpColumn lets a long line run on instead of wrapping it.
constexpr const char* kHelpKeysText =
    "Keys (the defaults; change them under Menu > Key bindings)\n"
    " \u2022 Ctrl+Z undo, Ctrl+Y or Ctrl+Shift+Z redo (and the Undo and\n"
    "   Redo bindings): a click, a drag, a line, a fill, a brush shape,\n"
    "   a paste, a move, a turn or a clear is one step.\n"
    " \u2022 Ctrl+S saves the world now; F11 switches full screen.\n"
    " \u2022 In a text field Ctrl+A selects its text; typing replaces it.\n"
    " \u2022 = and - zoom in and out; the arrow keys pan.\n"
    " \u2022 M move mode, G grid, R save a picture of the world,\n"
    "   S statistics. s also saves a picture while no binding uses S;\n"
    "   the Picture button always does.\n"
    " \u2022 Select (L): drag a rectangle; Ctrl+C copy, Ctrl+X cut, Delete\n"
    "   remove, drag it to move it, E (or the Rotate button) turns it\n"
    "   clockwise and Q back, on its lower left cell. Ctrl+V pastes:\n"
    "   H and V flip, E and Q turn, a click places, Escape cancels.\n"
    " \u2022 1 to 6 choose a variant of the item in your hand.\n"
    " \u2022 n (or the Clear button) clears the whole world, after asking;\n"
    "   a restore point of the world is written first; locked\n"
    "   categories stay.\n"
    " \u2022 Escape opens and closes the menu and closes the open panel or\n"
    "   dialog; Enter confirms a name typed in one (a question that\n"
    "   removes things waits for its button). While a binding waits\n"
    "   for its key, Escape cancels it.\n"
    " \u2022 Search: Up and Down mark a result, Enter takes it, Escape\n"
    "   empties the field and a second Escape leaves it.\n"
    "\n"
    "A press outside a panel closes it (and places nothing). The world\n"
    "is saved every minute and when you leave through Menu > Save and\n"
    "exit.";

constexpr const char* kClearButtonName = "clearBtn";

// One entry of the tool bar. `button` points at the PlannerMenu field that receives the finished
// button; null means the menu has no field for it, and ToolBar then keeps it as the clear button.
// A second entry with null would replace the first there.
struct Tool {
  const char* field;
  const char* icon;
  const char* caption;
  PlannerMenu::Ref<Button> PlannerMenu::*button;
  bool groupEnds;  // a wider gap follows
  ToolTip tip;
};

using B = KeyBindings;

// The order here is the order from left to right. A tip can point at a member of KeyBindings, as
// those of Move and Undo do; Menu and Clear carry fixed text alone, so their key must be edited
// here by hand.
constexpr Tool kTools[] = {
    {"menuBtn", "Icons/Menu", "Menu", &PlannerMenu::menuBtn, true, {"Menu", "Escape"}},
    {"moveBtn", "Icons/Move", "Move", &PlannerMenu::moveBtn, false, {"Move mode: drag to pan", "", &B::move}},
    {"selectBtn", "Icons/Select", "Select", &PlannerMenu::selectBtn, false, {"Select", "", &B::select}},
    {"gridBtn", "Icons/Grid", "Grid", &PlannerMenu::gridBtn, false, {"Show grid", "", &B::gridToggle}},
    {"renderBtn", "Icons/Render", "Picture", &PlannerMenu::renderBtn, false,
     {"Save a picture of the world", "", &B::render}},
    {"statsBtn", "Icons/Stats", "Stats", &PlannerMenu::statsBtn, true, {"Statistics", "", &B::stats}},
    {"undoBtn", "Icons/Undo", "Undo", &PlannerMenu::undoBtn, false, {"Undo", "Ctrl+Z", &B::undo}},
    {"redoBtn", "Icons/Redo", "Redo", &PlannerMenu::redoBtn, true, {"Redo", "Ctrl+Y or Ctrl+Shift+Z", &B::redo}},
    {kClearButtonName, "Icons/Clear", "Clear", nullptr, false, {"Clear the whole world", "N"}},
};

// AddToolButton looks the bar up by this name among the children of the menu's root, so the bar
// must keep both its name and its place directly under the root.
constexpr const char* kToolBarName = "toolBar";
constexpr const char* kToolColumnName = "toolColumn";

// The component's object must already have a RectTransform: the result is dereferenced at once.
RectTransform& RectOf(platform::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

// A tool bar button at `x` from the bar's left edge: its icon, when the
// picture exists, with the caption under it (centred without the picture).
Button* MakeToolButton(UiFactory& ui, const char* field, const char* icon, const char* caption, Transform& bar,
                       float x, const ToolTip& tip) {
  Button* button = ui.CreateButton(field, &bar, caption);
  if (auto words = LiveToolTip(tip)) platform::TooltipText::Give(button->gameObject(), std::move(words));
  UiFactory::Place(RectOf(*button), {0, 0.5f}, {x, 0}, {kToolSize, kToolSize});
  // The caption is found as the child named "Text" that CreateButton makes. It must be looked up
  // under that name before anyone renames it, as BindingButton does with its own label.
  Text* label = button->transform().Find("Text")->gameObject().GetComponent<Text>();
  label->fontSize = ui.style().smallFontSize;
  platform::SpritePtr picture = platform::Resources::LoadSprite(icon);
  if (!picture) return button;
  // With a small font of 13 the caption strip is 17 high. It goes to the bottom because the icon,
  // 24 high and 5 below the top edge, needs the upper part of the 52 unit button.
  UiFactory::DockBottom(RectOf(*label), ui.style().smallFontSize + 4, 3);
  platform::Image* image = ui.CreateImage("icon", &button->transform(), picture);
  // The icon lies over the button, so it lets the pointer through to it.
  image->raycastTarget = false;
  image->preserveAspect = true;
  UiFactory::Place(RectOf(*image), {0.5f, 1}, {0, -5}, {kIconSize, kIconSize});
  return button;
}

// A panel: an empty full-screen element whose first child is its box, so a
// press anywhere but the box closes it and still reaches what lies below.
struct Panel {
  GameObject* panel;
  Transform* box;
};

// Used for a single Build and then destroyed, while the objects it made stay in the scene. It
// keeps the context by reference, so the context must live until Build returns.
class MenuBuilder {
 public:
  MenuBuilder(Transform& canvas, const BuildContext& context) : context_(context), ui_(context.style) {
    root_ = Group("Planner Menu", &canvas);
    UiFactory::Stretch(*root_->GetComponent<RectTransform>());
    // A canvas of its own with overridden sorting places the whole menu at the caller's sorting
    // order, independent of the canvas it hangs under.
    auto* sorting = root_->AddComponent<platform::Canvas>();
    sorting->overrideSorting = true;
    sorting->sortingOrder = context.sortingOrder;
    // The menu component is added before any part is built, because each building step writes the
    // fields of this one object.
    menu_ = root_->AddComponent<PlannerMenu>();
  }

  // Some steps depend on earlier ones: ClearPrompt takes the clear button and SelectTool the
  // select button, and both pointers are null until ToolBar has run. The other building steps read
  // only the context and the style.
  PlannerMenu* Build() {
    ToolBar();
    StatisticsPanel();
    FindBar();
    MenuPanel();
    HelpPanel();
    SettingsPanel();
    ClearPrompt();
    LoadingOverlay();
    CopiedNotice();
    SelectTool();
    Wire();
    return menu_;
  }

 private:
  const platform::UiStyle& style() const { return ui_.style(); }

  // The object has a rectangle but no image, so a group gives position and visibility to its
  // children without drawing anything itself.
  static GameObject* Group(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
  }

  Text* Label(std::string name, Transform& parent, std::string text, int size, TextAnchor alignment) {
    Text* label = ui_.CreateText(std::move(name), &parent, std::move(text), size, style().textColor, alignment);
    // Text does not take the pointer, so a press on a label reaches the button or box behind it.
    label->raycastTarget = false;
    return label;
  }

  Panel MakePanel(const char* name, Vector2 boxSize, const char* title) {
    GameObject* panel = Group(name, &root_->transform());
    UiFactory::Stretch(*panel->GetComponent<RectTransform>());
    // The box's own colour shows as a frame around its surface.
    platform::Image* box = ui_.CreatePanel("box", &panel->transform(), kFrameColor);
    // The box must stay the panel's first child, since the menu tells a press inside from one
    // outside by that rectangle. Further children belong in the box, not beside it.
    UiFactory::Place(RectOf(*box), {0.5f, 0.5f}, {0, 0}, boxSize);
    FitBelowTheToolBar(RectOf(*box));
    platform::Image* surface = ui_.CreatePanel("surface", &box->transform(), style().panelColor);
    // The inset of 2 on each side leaves the frame colour visible as a thin border.
    UiFactory::Stretch(RectOf(*surface), {2, 2, 2, 2});
    surface->raycastTarget = false;
    Text* heading = Label("title", box->transform(), title, style().titleFontSize, TextAnchor::MiddleLeft);
    heading->fontStyle = platform::FontStyle::Bold;
    UiFactory::DockTop(RectOf(*heading), kTitleHeight, kPadding / 2);
    // Only the left edge moves, to the padding that the rest of the box uses. The y value is read
    // back after docking so that the height set there is kept.
    RectOf(*heading).set_offsetMin({kPadding, RectOf(*heading).offsetMin().y});
    // Panels start hidden; their contents are still built at once, so the menu's pointers to them
    // are valid before a panel is first opened.
    panel->SetActive(false);
    return {panel, &box->transform()};
  }

  // On a phone, whose screen is no higher than the planner's 600 units, a
  // panel's box keeps below the tool bar and within the screen.
  void FitBelowTheToolBar(RectTransform& box) {
    // A least touch size of zero or below means no touch screen, and the box keeps its designed
    // size in the middle of the screen.
    if (style().leastTouchSize <= 0) return;
    // One gap of 4 stays free above the box and one below it. A box that is already lower than
    // this room keeps its height, since the smaller value wins.
    const float room = kPhoneHeight - kToolBarHeight - 2 * kToolGap;
    box.sizeDelta = {box.sizeDelta.x, std::min(box.sizeDelta.y, room)};
    // The free area below the bar has its middle half a bar height under the middle of the screen,
    // so the box is centred there.
    box.anchoredPosition = {0, -kToolBarHeight / 2};
  }

  // Whatever keeps room for the bottom buttons, such as the statistics list and the help text,
  // must ask this function and not use kDialogButton.y, because the height can differ on a touch
  // screen.
  Vector2 DialogButtonSize() const { return {kDialogButton.x, style().TouchSize(kDialogButton.y)}; }
  float EntryHeight() const { return style().TouchSize(48); }

  // A button at the lower right of a box, `slot` places from the right.
  Button* DialogButton(const char* name, Transform& box, const char* caption, int slot) {
    Button* button = ui_.CreateButton(name, &box, caption);
    // Slot 0 ends 18 from the right edge. Slot 1 ends at -18 - (150 + 8) = -176, which leaves 8
    // between the two buttons.
    const float x = -kPadding - slot * (kDialogButton.x + kToolGap * 2);
    UiFactory::Place(RectOf(*button), {1, 0}, {x, kPadding}, DialogButtonSize());
    return button;
  }

  void ToolBar() {
    float width = 0;
    // Six tools advance by 52 + 4 and the three that end a group by 52 + 14, which gives 336 + 198
    // = 534. The last tool needs no gap after it, so 530 remains, and the strip adds 4 at each end
    // to reach 538.
    for (const Tool& tool : kTools) width += kToolSize + (tool.groupEnds ? kToolGroupGap : kToolGap);
    width -= kToolGap;
    platform::Image* strip = ui_.CreatePanel(kToolBarName, &root_->transform(), style().panelColor);
    // The strip is centred in the space between the palette on the left and the search field on
    // the right, not on the screen. Rooms of 100 and 300, for example, would move it by (100 -
    // 300) / 2 = -100.
    UiFactory::Place(RectOf(*strip), {0.5f, 1}, {(kPaletteColumnRoom - kSearchFieldRoom) / 2, -2},
                     {width + 2 * kToolGap, kToolSize + 2 * kToolGap});
    GameObject* bar = &strip->gameObject();
    float x = kToolGap;
    for (const Tool& tool : kTools) {
      Button* button = MakeToolButton(ui_, tool.field, tool.icon, tool.caption, bar->transform(), x, tool.tip);
      if (tool.button)
        menu_->*tool.button = button;
      else
        clearTool_ = button;  // the one tool that is not the menu's
      // This step must match the one in the width sum above, or the last buttons would miss the
      // end of the strip. The first tool stands at 4 and, as it ends a group, the second at 4 + 66
      // = 70.
      x += kToolSize + (tool.groupEnds ? kToolGroupGap : kToolGap);
    }
  }

  void StatisticsPanel() {
    Panel stats = MakePanel("statsPanel", {480, 540}, "Statistics");
    menu_->statsPanel = stats.panel;
    Button* sort = ui_.CreateButton("sortBtn", stats.box, "Sort: count", platform::ButtonKind::Normal,
                                    style().smallFontSize);
    const float sortHeight = style().TouchSize(kTitleHeight - 8);
    UiFactory::Place(RectOf(*sort), {1, 1}, {-kPadding, -kPadding / 2 - 4}, {150, sortHeight});
    menu_->sortBtn = sort;
    menu_->sortText = sort->gameObject().GetComponentInChildren<Text>(true);
    platform::ScrollRect* list = ui_.CreateScrollView("statsList", stats.box);
    // The list starts below the title or below the sort button, whichever reaches lower. A sort
    // button 36 high ends at 49, plus a gap 53, so the title's 62 wins; only a button higher than
    // 45 pushes the list down.
    const float listTop = std::max(kTitleHeight + kPadding, kPadding / 2 + 4 + sortHeight + kToolGap);
    UiFactory::Stretch(RectOf(*list), {int(kPadding), int(kPadding), int(listTop),
                                       int(DialogButtonSize().y + 2 * kPadding)});
    // The scroll view's content is the column of rows, grown to their number.
    GameObject& content = list->transform().Find("Viewport")->Find("Content")->gameObject();
    // The rename comes after the lookup, which needs the scroll view's own name "Content".
    content.set_name("statsRows");
    auto* column = content.AddComponent<platform::GridLayoutGroup>();
    column->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    column->constraintCount = 1;
    // The list is 480 - 36 = 444 wide; the rows are 420, which leaves 24 free beside them.
    column->cellSize = {480 - 2 * kPadding - 24, kStatsRowHeight};
    column->spacing = {0, 2};
    // The content takes its height from the rows in it, so the scroll range follows when the menu
    // adds or removes rows.
    content.AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    menu_->statsRows = content.GetComponent<RectTransform>();
    menu_->statsRow = StatsRow(ui_);
    Text* total = Label("txt", *stats.box, "", style().fontSize, TextAnchor::MiddleLeft);
    // The total may use only what the two buttons leave: 480 - 300 - 54 = 126. It ends at 144, and
    // the Copy button begins at 154. A longer text shrinks to fit.
    UiFactory::Place(RectOf(*total), {0, 0}, {kPadding, kPadding}, {480 - 2 * kDialogButton.x - 3 * kPadding, DialogButtonSize().y},
                     {0, 0});
    total->resizeTextForBestFit = true;
    total->resizeTextMaxSize = style().fontSize;
    total->resizeTextMinSize = style().smallFontSize * 2 / 3;
    menu_->txt = total;
    menu_->closeStats = DialogButton("closeStats", *stats.box, "Close", 0);
    menu_->copyBtn = DialogButton("copyBtn", *stats.box, "Copy", 1);
  }

  // One row of the materials list: the item's picture and name, its count at the right.
  static decltype(PlannerMenu::statsRow) StatsRow(UiFactory ui) {
    // The function is kept in the menu and called each time rows are made, long after the builder
    // is gone. That is why the factory is captured by value and the enclosing function is static,
    // with no builder to capture by mistake.
    return [ui](Transform& rows, const tools::Stats& entry) {
      Button* row = ui.CreateIconButton("stat " + entry.name, &rows, entry.icon, entry.name, kStatsRowHeight - 6,
                                        platform::ButtonKind::Flat);
      Text* name = row->gameObject().GetComponentInChildren<Text>(true);
      name->rectTransform()->set_offsetMax({-kStatsCountWidth, 0});
      Text* count = ui.CreateText("count", &row->transform(), std::to_string(entry.amount), ui.style().fontSize,
                                  ui.style().textColor, TextAnchor::MiddleRight);
      count->raycastTarget = false;
      // The count is anchored to the row's right edge, from 90 to 10 units inside it, so it stays
      // in line however wide the row is.
      UiFactory::Span(*count->rectTransform(), {1, 0}, {1, 1}, {-kStatsCountWidth, 0}, {-10, 0});
      return row;
    };
  }

  // The bar under the tool bar while the cells of one material are framed.
  void FindBar() {
    platform::Image* bar = ui_.CreatePanel("findBar", &root_->transform(), style().panelColor);
    UiFactory::Place(RectOf(*bar), {0.5f, 1}, {0, -kToolBarHeight - 6}, {560, 52});
    Text* where = Label("findText", bar->transform(), "", style().fontSize, TextAnchor::MiddleLeft);
    // The right inset of 244 keeps the text clear of the buttons: Next begins 128 + 110 = 238 from
    // the right edge, so 6 units stay between them.
    UiFactory::Stretch(RectOf(*where), {14, 2 * 110 + 24, 0, 0});
    where->resizeTextForBestFit = true;
    where->horizontalOverflow = true;
    where->resizeTextMaxSize = style().fontSize;
    where->resizeTextMinSize = style().smallFontSize * 2 / 3;
    Button* next = ui_.CreateButton("nextBtn", &bar->transform(), "Next");
    UiFactory::Place(RectOf(*next), {1, 0.5f}, {-120 - 8, 0}, {110, 40}, {1, 0.5f});
    Button* done = ui_.CreateButton("doneBtn", &bar->transform(), "Done");
    UiFactory::Place(RectOf(*done), {1, 0.5f}, {-8, 0}, {110, 40}, {1, 0.5f});
    // The finder gets an object of its own without a parent, so it is not part of the menu's tree;
    // only the bar it controls is.
    auto* finder = GameObject::Create("Material Highlight")->AddComponent<MaterialsFinder>();
    finder->findBar = &bar->gameObject();
    finder->findText = where;
    finder->nextBtn = next;
    finder->doneBtn = done;
    menu_->finder = finder;
  }

  void MenuPanel() {
    struct Entry {
      const char* field;
      const char* caption;
      PlannerMenu::Ref<Button> PlannerMenu::*button;
    };
    constexpr Entry kEntries[] = {
        {"resumeBtn", "Resume", &PlannerMenu::resumeBtn},
        {"helpBtn", "Help", &PlannerMenu::helpBtn},
        {"settingsBtn", "Key bindings", &PlannerMenu::settingsBtn},
        {"exitBtn", "Save and exit", &PlannerMenu::exitBtn},
    };
    Panel menu = MakePanel("menuPanel", {360, 480}, "Menu");
    menu_->menuPanel = menu.panel;
    // Entries are placed downwards from just under the title, and y ends as the first free
    // position. With entries 48 high it goes from -62 to -62 - 4 * 58 = -294.
    float y = -(kTitleHeight + kPadding);
    for (const Entry& entry : kEntries) {
      Button* button = ui_.CreateButton(entry.field, menu.box, entry.caption);
      UiFactory::Place(RectOf(*button), {0.5f, 1}, {0, y}, {300, EntryHeight()});
      menu_->*entry.button = button;
      y -= EntryHeight() + 10;
    }
    Text* notice = Label("exitNotice", *menu.box, "", style().smallFontSize, TextAnchor::UpperLeft);
    notice->color = Color::Rgb(255, 140, 120);
    // The notice fills what is left between the last entry and the leave button. At an entry
    // height of 48 its insets are 298 at the top and 84 at the bottom, so 98 of the box's 480
    // remain. One more entry would take 58 of that.
    UiFactory::Stretch(RectOf(*notice), {int(kPadding), int(kPadding), int(-y + 4), int(2 * kPadding + EntryHeight())});
    menu_->exitNotice = notice;
    LeaveWithoutSavingButtons(*menu.box);
  }

  // Shown once Save and exit has failed: leaving anyway, after a confirmation.
  void LeaveWithoutSavingButtons(Transform& box) {
    // Hidden at first: leaving without saving is not on offer until the menu shows this button.
    Button* leave = ui_.CreateButton("leaveBtn", &box, "Leave without saving");
    UiFactory::Place(RectOf(*leave), {0.5f, 0}, {0, kPadding}, {300, EntryHeight()});
    leave->gameObject().SetActive(false);
    menu_->leaveBtn = leave;
    // Yes and No share a group so that the menu can show or hide both together. They lie over the
    // same strip at the bottom of the box as the leave button.
    GameObject* confirm = Group("leaveConfirm", &box);
    UiFactory::Stretch(*confirm->GetComponent<RectTransform>());
    menu_->leaveYesBtn = DialogButton("leaveYesBtn", confirm->transform(), "Leave", 0);
    menu_->leaveNoBtn = DialogButton("leaveNoBtn", confirm->transform(), "Stay", 1);
    confirm->SetActive(false);
    menu_->leaveConfirm = confirm;
  }

  // A phone has no keys: its help is the first column alone.
  void HelpPanel() {
    const bool keys = !platform::Application::IsPhone();
    const float width = keys ? 1020 : 700;
    Panel help = MakePanel("helpPanel", {width, 560}, "Help");
    menu_->helpPanel = help.panel;
    const int half = int(width / 2);
    // With keys the box is split at 510: the first column runs from 18 to 510 and the second from
    // 510 to 1002. Without them the single column runs from 18 to 682 in the narrower box.
    HelpColumn("helpText", *help.box, kHelpText, int(kPadding), keys ? half : int(kPadding));
    if (keys) HelpColumn("helpKeysText", *help.box, kHelpKeysText, half, int(kPadding));
    menu_->helpCloseBtn = DialogButton("helpCloseBtn", *help.box, "Close", 0);
  }

  // Its lines stay whole: the text shrinks where the box is short.
  void HelpColumn(const char* name, Transform& box, const char* text, int left, int right) {
    Text* body = Label(name, box, text, style().smallFontSize, TextAnchor::UpperLeft);
    UiFactory::Stretch(RectOf(*body),
                       {left, right, int(kTitleHeight + kPadding), int(DialogButtonSize().y + 2 * kPadding)});
    // Lines may overflow sideways, so best fit lowers the font size, down to 8 at the least,
    // instead of breaking a line.
    body->horizontalOverflow = true;
    body->resizeTextForBestFit = true;
    body->resizeTextMinSize = 8;
    body->resizeTextMaxSize = style().smallFontSize;
  }

  void SettingsPanel() {
    constexpr int kRows = 10;
    // Rounds up, so a partly filled column still counts: 27 bindings would give 36 / 10 = 3
    // columns. The width of the box follows from it.
    constexpr int kColumns = int((kBindingCount + kRows - 1) / kRows);
    constexpr float kRowHeight = 38, kRowGap = 6, kColumnWidth = 320, kCaptionWidth = 160;
    Panel settings =
        MakePanel("settingsPanel", {kColumns * kColumnWidth + (kColumns + 1) * kPadding, 600}, "Key bindings");
    menu_->settingsPanel = settings.panel;
    Text* hint = Label("hint", *settings.box, "Click a binding, then press the key it should answer to.",
                       style().smallFontSize, TextAnchor::MiddleLeft);
    UiFactory::Place(RectOf(*hint), {0, 1}, {kPadding, -kTitleHeight - kPadding / 2}, {2 * kColumnWidth, 24});
    int index = 0;
    for (const BindingInfo& binding : BindingTable()) {
      // The integer division gives the column and the remainder below gives the row, so columns
      // fill from top to bottom. Index 13 is column 1, row 3: x = 18 + 338 = 356 and y = -92 - 3 *
      // 44 = -224.
      const float x = kPadding + (index / kRows) * (kColumnWidth + kPadding);
      const float y = -(kTitleHeight + kPadding + 30) - (index % kRows) * (kRowHeight + kRowGap);
      Text* caption = Label(std::string(binding.name) + "Caption", *settings.box, std::string(binding.caption),
                            style().fontSize, TextAnchor::MiddleLeft);
      UiFactory::Place(RectOf(*caption), {0, 1}, {x, y}, {kCaptionWidth, kRowHeight});
      BindingButton(binding, *settings.box, {x + kCaptionWidth, y}, {kColumnWidth - kCaptionWidth, kRowHeight});
      ++index;
    }
    menu_->settingsCloseBtn = DialogButton("settingsCloseBtn", *settings.box, "Close", 0);
    menu_->resetKeysBtn = DialogButton("resetKeysBtn", *settings.box, "Reset keys", 1);
    Text* note = Label("bindingNote", *settings.box, "", style().smallFontSize, TextAnchor::MiddleLeft);
    // The note stays to the left of the Reset keys and Close buttons, which share the bottom strip
    // with it.
    UiFactory::Place(RectOf(*note), {0, 0}, {kPadding, kPadding}, {2 * kColumnWidth - 2 * kDialogButton.x, 44});
    menu_->bindingNote = note;
  }

  // The row's button shows the binding's key in a label named after the
  // menu's field for it, and asks for a new key when clicked.
  void BindingButton(const BindingInfo& binding, Transform& box, Vector2 position, Vector2 size) {
    Button* button = ui_.CreateButton(std::string(binding.labelName) + "Binding", &box, "None");
    UiFactory::Place(RectOf(*button), {0, 1}, position, size);
    Text* label = button->transform().Find("Text")->gameObject().GetComponent<Text>();
    label->gameObject().set_name(std::string(binding.labelName));
    // LabelFor returns a reference to the menu's own field, so this assignment is what ties the
    // binding to the label on its button.
    menu_->LabelFor(binding) = label;
    // The listener lives as long as the button, longer than the builder and independent of the
    // table entry. It therefore gets the menu pointer, its own copy of the name and a Ref to the
    // label, and neither `this` nor `binding`.
    PlannerMenu* menu = menu_;
    const std::string name(binding.name);
    platform::Ref<Text> shown(label);
    button->onClick.AddListener([menu, name, shown] {
      menu->ChangeText(shown.get());
      menu->StartAssignment(name);
    });
  }

  // The confirmation of the clear button and the key n: a shade over the
  // whole screen, so nothing below takes the pointer while it asks.
  void ClearPrompt() {
    // Not made with MakePanel: a panel lets presses outside its box through, while this shade has
    // an image that catches them.
    platform::Image* shade = ui_.CreatePanel("clearPrompt", &root_->transform(), Color::Rgb(8, 10, 16, 190));
    UiFactory::Stretch(RectOf(*shade));
    platform::Image* box = ui_.CreatePanel("box", &shade->transform(), kFrameColor);
    UiFactory::Place(RectOf(*box), {0.5f, 0.5f}, {0, 0}, {460, 190});
    platform::Image* surface = ui_.CreatePanel("surface", &box->transform(), style().panelColor);
    UiFactory::Stretch(RectOf(*surface), {2, 2, 2, 2});
    surface->raycastTarget = false;
    Text* question = Label("question", box->transform(),
                           "Clear the whole world?\nEvery placed item is removed.\nA restore point of the world is kept.",
                           style().fontSize, TextAnchor::MiddleCenter);
    UiFactory::DockTop(RectOf(*question), 100, kPadding);
    // "No" takes slot 0, the rightmost place, where the other boxes have their Close button; "Yes,
    // clear" stands to its left.
    Button* yes = DialogButton("clearYes", box->transform(), "Yes, clear", 1);
    Button* no = DialogButton("clearNo", box->transform(), "No", 0);
    shade->gameObject().SetActive(false);

    // The Clearer sits on the root and not on the shade, because the shade is switched off until
    // the question is asked and the button and the key have to work before that.
    auto* clearer = root_->AddComponent<placement::Clearer>();
    clearer->btn = clearTool_;
    clearer->placeholder = context_.placement;
    clearer->searchField = context_.searchInput;
    clearer->yesBtn = yes;
    clearer->noBtn = no;
    clearer->panel = &shade->gameObject();
    // This is the box with the question, whereas `panel` above is the whole shade, which is what
    // gets shown and hidden.
    clearer->prompt = &RectOf(*box);
    clearer->xml = context_.xml;
    clearer->undoRedo = context_.undoRedo;
    clearer->modes = menu_;
    clearer->question = question;
    // Asks the bindings at each call, so a key that the user rebinds while the planner is open is
    // judged by its present use.
    clearer->hotKeyOn = [](platform::KeyCode key) { return Hotkeys::CurrentlyBinds(key); };
    // Escape counts as the answer No. The captured pointer stays valid while the shade exists,
    // since the Clearer belongs to an object above it.
    shade->gameObject().AddComponent<platform::ModalDialog>()->onEscape = [clearer] { clearer->No(); };
  }

  void LoadingOverlay() {
    platform::Image* overlay = ui_.CreatePanel("loading", &root_->transform(), Color::Rgb(18, 21, 29));
    platform::Slider* bar = ui_.CreateSlider("slider", &overlay->transform());
    UiFactory::Place(RectOf(*bar), {0.5f, 0.5f}, {0, -24}, {520, 16});
    bar->set_interactable(false);
    Text* text = Label("loadText", overlay->transform(), "", style().titleFontSize, TextAnchor::MiddleLeft);
    // Left-aligned in a fixed box, so the growing text does not wander.
    UiFactory::Place(RectOf(*text), {0.5f, 0.5f}, {-90, 24}, {200, 48});
    // With the pivot on the left edge, the x of -90 marks where the text begins, and its box
    // reaches from -90 to 110.
    RectOf(*text).pivot = {0, 0.5f};
    menu_->loading = &overlay->gameObject();
    menu_->loadText = text;
    overlay->gameObject().SetActive(false);
  }

  void CopiedNotice() {
    platform::Image* notice = ui_.CreateImage("copiedTemplate", &root_->transform(), nullptr, Color::Rgb(232, 160, 64));
    // The notice must not catch presses while it lies over the planner.
    notice->raycastTarget = false;
    UiFactory::Place(RectOf(*notice), {0.5f, 0.5f}, {0, -300}, {300, 40});
    Text* text =
        Label("Text", notice->transform(), "Copied to the clipboard", style().fontSize, TextAnchor::MiddleCenter);
    text->color = Color::Rgb(30, 24, 16);
    UiFactory::Stretch(RectOf(*text));
    menu_->copiedTemplate = &notice->gameObject();
    notice->gameObject().SetActive(false);
  }

  void SelectTool() {
    auto* tool = root_->AddComponent<tools::SelectTool>();
    tool->placement = context_.placement;
    tool->undoRedo = context_.undoRedo;
    tool->selectBtn = menu_->selectBtn;
    tool->menu = menu_;
    // Points into the world list held by the XML manager, so the tool sees that list as it
    // changes. Without a manager the pointer keeps its default.
    if (context_.xml) tool->worldCustom = &context_.xml->worldList.custom;
    // The menu and the build system both get this same tool object, so they read one set of
    // selection flags.
    menu_->selectMode = tool;
    if (context_.buildSystem) context_.buildSystem->select = tool;
  }

  // Hands on what the context supplies. The build system and the undo history may be absent, and
  // their connections are then skipped.
  void Wire() {
    menu_->placement = context_.placement;
    menu_->xml = context_.xml;
    menu_->undoRedo = context_.undoRedo;
    menu_->grid = context_.grid;
    menu_->pngConvert = context_.pngConvert;
    menu_->searchInput = context_.searchInput;
    if (context_.buildSystem) context_.buildSystem->menu = menu_;
    if (context_.undoRedo) ConnectHotkeys(*context_.undoRedo);
  }

  const BuildContext& context_;
  UiFactory ui_;
  GameObject* root_ = nullptr;
  PlannerMenu* menu_ = nullptr;
  Button* clearTool_ = nullptr;
};

}  // namespace

platform::UiStyle PlannerStyle() {
  platform::UiStyle style;
  style.fontSize = 18;
  style.smallFontSize = 13;
  style.titleFontSize = 24;
  style.textColor = Color::Rgb(236, 239, 244);
  style.buttonTextColor = Color::Rgb(236, 239, 244);
  style.placeholderColor = Color::Rgb(160, 170, 190);
  // States can only darken a face, so the face is the lightest state and
  // the normal state darkens it.
  style.buttonColor = Color::Rgb(120, 136, 170);
  // Each state multiplies the face colour. Here 120, 136, 170 becomes about 64, 76, 104, and the
  // highlighted state gives about 82, 97, 129.
  style.buttonColors.normalColor = {0.53f, 0.56f, 0.61f, 1};
  style.buttonColors.highlightedColor = {0.68f, 0.71f, 0.76f, 1};
  style.buttonColors.pressedColor = {0.40f, 0.43f, 0.48f, 1};
  // A button that was clicked and remains selected looks like any other. The normal colour must be
  // set before this line, as its value is copied.
  style.buttonColors.selectedColor = style.buttonColors.normalColor;
  style.buttonColors.disabledColor = {0.40f, 0.42f, 0.48f, 0.5f};
  style.panelColor = Color::Rgb(40, 47, 64);
  style.fieldColor = Color::Rgb(22, 26, 36);
  style.trackColor = Color::Rgb(58, 68, 92);
  style.handleColor = Color::Rgb(120, 136, 170);
  style.fillColor = Color::Rgb(232, 160, 64);
  style.controlHeight = 40;
  style.scrollbarWidth = 10;
  return style;
}

// The column of the tools the menu does not own, along the right edge
// under the search field, made with its first button.
RectTransform& ToolColumn(UiFactory& ui, Transform& parent) {
  // Found by name, so that later calls add to the one existing column instead of making a new one.
  if (Transform* found = parent.Find(kToolColumnName)) return *found->gameObject().GetComponent<RectTransform>();
  platform::Image* strip = ui.CreatePanel(kToolColumnName, &parent, ui.style().panelColor);
  // The size starts at zero and AddToolButton sets it. With the upper right corner as pivot, the
  // column then grows down and to the left while that corner stays in place.
  UiFactory::Place(RectOf(*strip), {1, 1}, {-kToolGap, -kToolBarHeight - kToolGap}, {0, 0}, {1, 1});
  return RectOf(*strip);
}

PlannerMenu* BuildPlannerMenu(Transform& canvas, const BuildContext& context) {
  // The builder is a temporary that ends with this statement; the returned menu belongs to the
  // object tree under the canvas.
  return MenuBuilder(canvas, context).Build();
}

Button* AddToolButton(PlannerMenu& menu, const char* field, const char* icon, const char* caption, const ToolTip& tip,
                      const platform::UiStyle& style) {
  Transform* bar = menu.transform().Find(kToolBarName);
  // A menu whose root has no tool bar gets no column either; callers must expect null.
  if (!bar) return nullptr;
  UiFactory ui(style);
  RectTransform& column = ToolColumn(ui, *bar->parent());
  // Each button goes below the ones before it.
  const int above = column.transform().childCount();
  // The number of children was read before the new button joins them, and it counts buttons only
  // as long as the column holds nothing else. With two above, the height is 3 * 56 + 4 = 172 and
  // the new button starts at -4 - 2 * 56 = -116.
  column.sizeDelta = {kToolSize + 2 * kToolGap, (above + 1) * (kToolSize + kToolGap) + kToolGap};
  Button* button = MakeToolButton(ui, field, icon, caption, column.transform(), kToolGap, tip);
  // MakeToolButton has placed the button for a horizontal bar, centred on the left edge. This
  // second placement replaces that with a position measured from the column's upper left corner.
  UiFactory::Place(RectOf(*button), {0, 1}, {kToolGap, -kToolGap - above * (kToolSize + kToolGap)},
                   {kToolSize, kToolSize});
  return button;
}

// The undo history gets functions instead of key values. They look the binding up at each call, so
// a rebound key works at once and nothing has to be connected again.
void ConnectHotkeys(placement::UndoRedo& undoRedo) {
  undoRedo.undoKey = [] { return Hotkeys::Current(&KeyBindings::undo); };
  undoRedo.redoKey = [] { return Hotkeys::Current(&KeyBindings::redo); };
}

}  // namespace tools
