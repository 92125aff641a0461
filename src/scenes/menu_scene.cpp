// The menu screen: a sidebar of navigation buttons on the left, and on the
// right ("Middle Panel") the title or one of five panels: the world list,
// the outfit designer's entry, the two calculators and the about page.
// Overlays above: the closing animation, the loading screen, the two
// dialogs (new world name, delete confirmation) and a world's history with
// its restore confirmation.
#include <array>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area_fitter.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/calculator_panels.h"
#include "scenes/scenes.h"
#include "scenes/app_style.h"
#include "shell/about_panel.h"
#include "shell/closing_overlay.h"
#include "shell/credits_handler.h"
#include "shell/deleted_worlds_panel.h"
#include "shell/empty_list_hint.h"
#include "shell/grid_changer.h"
#include "platform/ui/modal_dialog.h"
#include "shell/history_panel.h"
#include "shell/link_button.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "shell/planner_slot.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "shell/world_list.h"
#include "shell/world_name_dialog.h"
#include "shell/prompt_check.h"
#include "shell/version_checker.h"
#include "storage/world_manager.h"
#include "storage/utf8_text.h"
#include "tools/hotkeys.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

// The sidebar's measures: a desktop window has the height of the design;
// a phone in landscape has 480 units, and every button stays at least 40
// units high for a finger.
struct SidebarMeasures {
  float width, edge;  // edge: from the sidebar's sides to its buttons
  // Measured from the sidebar's upper edge downwards, like navTop; the values ending in Bottom are
  // measured from its lower edge upwards.
  float titleTop, titleHeight, titleFontSize;
  bool tagline;
  // Button number n starts at navTop + n * (navHeight + navGap). On a desktop the sixth starts at
  // 130 + 5 * 62 = 440 and ends at 492.
  float navTop, navHeight, navGap;
  float versionBottom, versionHeight;
  float quitBottom, quitHeight;
  float linksBottom, linksHeight;
  float updateBottom, updateHeight;
};

// Values follow the order of the struct's fields, so a new field needs its value at the same
// position in both sets. From the foot up, version fills 14 to 42, quit 56 to 104, links 118 to
// 158 and the update notice 166 to 262.
constexpr SidebarMeasures kDesktopSidebar{280, 20, 40, 50, 30, true, 130, 52, 10, 14, 28, 56, 48, 118, 40, 166, 96};
// This one is tight: the sixth button ends at 50 + 5 * 44 + 40 = 310 from the top, which is 170
// from the foot of a screen 480 high, and the update notice reaches up to 116 + 52 = 168. Any
// larger height or gap makes the two overlap.
constexpr SidebarMeasures kPhoneSidebar{220, 10, 6, 40, 24, false, 50, 40, 4, 4, 22, 28, 40, 72, 40, 116, 52};

const SidebarMeasures& Measures() {
  return platform::Application::IsPhone() ? kPhoneSidebar : kDesktopSidebar;
}

// The object must have a RectTransform, as the result is dereferenced without a check. For a
// GameObject pointer this overload is preferred to the template below, which serves components.
platform::RectTransform& RectOf(GameObject* object) { return *object->GetComponent<platform::RectTransform>(); }
template <class C>
platform::RectTransform& RectOf(C* component) {
  return *component->rectTransform();
}

// Pointers into the widget tree, which owns the widgets. BuildSidebar adds no listeners;
// BuildMenuScene passes these on to the components that handle them.
struct Sidebar {
  platform::Button* home;
  platform::Button* planner;
  platform::Button* set;
  platform::Button* calculator;
  platform::Button* calculator2;
  platform::Button* about;
  platform::Button* discord;
  platform::Button* instagram;
  platform::Button* quit;
  platform::Text* version;
  platform::GameObject* updatePanel;
  platform::Text* updateText;
  platform::Button* update;
};

// Shown once the remote configuration names a newer version: its text
// above its button, or beside it where the sidebar is short.
void BuildUpdateNotice(Transform& bar, Sidebar& s) {
  const platform::UiStyle& theme = Ui().style();
  const SidebarMeasures& m = Measures();
  // The desktop notice is 96 high against 2 x 40 for the links, so text and button are stacked;
  // the phone's 52 is too low for that, and they go side by side.
  const bool stacked = m.updateHeight >= 2 * m.linksHeight;
  auto* panel = Ui().CreatePanel("updatePanel", &bar, theme.panelColor);
  UiFactory::Place(RectOf(panel), {0.5f, 0}, {0, m.updateBottom}, {m.width - 2 * m.edge, m.updateHeight}, {0.5f, 0});
  s.updateText = Ui().CreateText("updateText", &panel->transform(), "", theme.smallFontSize, theme.textColor,
                                 TextAnchor::MiddleCenter);
  // The text is empty for now and set later through VersionChecker, so its length is not known
  // here and the letters have to adapt.
  s.updateText->resizeTextForBestFit = true;
  s.updateText->resizeTextMaxSize = theme.smallFontSize;
  s.update = Ui().CreateButton("updateBtn", &panel->transform(), "Download", platform::ButtonKind::Accent,
                               theme.smallFontSize);
  if (stacked) {
    // The text takes the upper half, from 48 to 92 of 96 units, and the button ends at 8 + 38 =
    // 46, just under it.
    UiFactory::Span(*s.updateText->rectTransform(), {0, 0.5f}, {1, 1}, {8, 0}, {-8, -4});
    UiFactory::Place(RectOf(s.update), {0.5f, 0}, {0, 8}, {160, 38}, {0.5f, 0});
  } else {
    // The right inset of 112 is the button's 104, its distance of 6 from the edge and 2 of air. On
    // a phone this leaves the text 200 - 6 - 112 = 82 units.
    UiFactory::Span(*s.updateText->rectTransform(), {0, 0}, {1, 1}, {6, 2}, {-112, -2});
    UiFactory::Place(RectOf(s.update), {1, 0.5f}, {-6, 0}, {104, m.updateHeight - 8}, {1, 0.5f});
  }
  s.updatePanel = &panel->gameObject();
  s.updatePanel->SetActive(false);
}

// A caption that shrinks to stay whole on its button.
void FitCaption(platform::Button& button) {
  // Works on a finished button: it needs the child named "Text" and takes the caption's present
  // font size as the upper limit, so the letters can shrink but not grow.
  platform::Text* caption = button.transform().Find("Text")->gameObject().GetComponent<platform::Text>();
  caption->resizeTextForBestFit = true;
  caption->resizeTextMinSize = 10;
  caption->resizeTextMaxSize = caption->fontSize;
  caption->horizontalOverflow = true;
}

// `slot` counts from zero at the top. On a desktop, slot 2 starts at 130 + 2 * 62 = 254 below the
// sidebar's upper edge. Two buttons with the same slot would cover each other.
platform::Button* NavButton(Transform& parent, const char* name, const char* caption, int slot,
                            platform::ButtonKind kind = platform::ButtonKind::Flat) {
  const SidebarMeasures& m = Measures();
  auto* button = Ui().CreateButton(name, &parent, caption, kind);
  UiFactory::Place(RectOf(button), {0.5f, 1}, {0, -m.navTop - slot * (m.navHeight + m.navGap)},
                   {m.width - 2 * m.edge, m.navHeight}, {0.5f, 1});
  FitCaption(*button);
  return button;
}

// The two community links side by side, `side` 0 on the left, 1 on the right.
platform::Button* SidebarLink(Transform& parent, const char* name, const char* caption, int side) {
  const SidebarMeasures& m = Measures();
  // The two links share the width between the edges less a gap of 8: (280 - 40 - 8) / 2 = 116 on a
  // desktop. The right one then starts at 20 + 124 = 144 and ends at 260, 20 short of the side.
  const float width = (m.width - 2 * m.edge - 8) / 2;
  auto* button = Ui().CreateButton(name, &parent, caption, platform::ButtonKind::Normal, Ui().style().smallFontSize);
  UiFactory::Place(RectOf(button), {0, 0}, {m.edge + side * (width + 8), m.linksBottom}, {width, m.linksHeight},
                   {0, 0});
  FitCaption(*button);
  return button;
}

// The update notice, the version line, the quit button and the links are anchored to the foot, the
// title and navigation to the top, so a taller window widens the space between the two groups.
Sidebar BuildSidebar(Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  const SidebarMeasures& m = Measures();
  auto* bar = Ui().CreatePanel("Sidebar", &canvas, theme.sidebarColor);
  // Both anchors lie on the left side, so the width comes from the offset alone and the height
  // follows the screen. BuildMenuScene starts the middle area at the same Measures().width.
  UiFactory::Span(RectOf(bar), {0, 0}, {0, 1}, {0, 0}, {m.width, 0});
  auto* name = Ui().CreateText("appName", &bar->transform(), "Quorvel Tools", int(m.titleFontSize), theme.accentColor,
                               TextAnchor::MiddleCenter);
  name->fontStyle = platform::FontStyle::Bold;
  UiFactory::Place(RectOf(name), {0.5f, 1}, {0, -m.titleTop}, {m.width - 20, m.titleHeight}, {0.5f, 1});
  // The line fills 88 to 112, between the desktop title, which ends at 90 with its box, and the
  // first button at 130. On a phone the title ends at 46 and the buttons start at 50, so there is
  // no room for it.
  if (m.tagline) {
    auto* tagline = Ui().CreateText("tagline", &bar->transform(), "Plan before you build", theme.smallFontSize - 2,
                                    theme.mutedTextColor, TextAnchor::MiddleCenter);
    UiFactory::Place(RectOf(tagline), {0.5f, 1}, {0, -88}, {m.width - 20, 24}, {0.5f, 1});
  }

  // Starts with null pointers; BuildUpdateNotice fills in the three members of the notice.
  Sidebar s{};
  // Slots run from 0 to 5 without a gap. A seventh button would need new phone measures, as the
  // six already reach down to the update notice.
  s.home = NavButton(bar->transform(), "homeBtn", "Home", 0);
  s.planner = NavButton(bar->transform(), "plannerBtn", "World Planner", 1);
  s.set = NavButton(bar->transform(), "setBtn", "Outfit Designer", 2);
  s.calculator = NavButton(bar->transform(), "calculatorBtn", "Fish Calculator", 3);
  s.calculator2 = NavButton(bar->transform(), "calculatorBtn2", "Mining Calculator", 4);
  s.about = NavButton(bar->transform(), "aboutBtn", "About", 5);
  s.discord = SidebarLink(bar->transform(), "discordBtn", "Discord", 0);
  s.instagram = SidebarLink(bar->transform(), "instagramBtn", "Instagram", 1);
  BuildUpdateNotice(bar->transform(), s);
  s.quit = Ui().CreateButton("quitBtn", &bar->transform(), "Quit", platform::ButtonKind::Danger);
  UiFactory::Place(RectOf(s.quit), {0.5f, 0}, {0, m.quitBottom}, {m.width - 2 * m.edge, m.quitHeight}, {0.5f, 0});
  // Holds just the prefix for now; BuildMenuScene gives the label to the Menu.
  s.version = Ui().CreateText("version", &bar->transform(), "Version: ", theme.smallFontSize - 4, theme.mutedTextColor,
                              TextAnchor::MiddleCenter);
  UiFactory::Place(RectOf(s.version), {0.5f, 0}, {0, m.versionBottom}, {m.width - 20, m.versionHeight}, {0.5f, 0});
  return s;
}

// The three texts are anchored to the middle of the area's height: the title from 45 to 135 above
// it, the subtitle from 0 to 40 above, the hint from 30 to 150 below. They therefore stay together
// at any window height.
GameObject* BuildTitle(Transform& middle) {
  const platform::UiStyle& theme = Ui().style();
  auto* title = Ui().CreateGroup("title", &middle);
  auto* big = Ui().CreateText("titleText", &title->transform(), "Quorvel Tools", theme.displayFontSize,
                              theme.accentColor, TextAnchor::MiddleCenter);
  big->fontStyle = platform::FontStyle::Bold;
  UiFactory::Span(RectOf(big), {0, 0.5f}, {1, 0.5f}, {24, 45}, {-24, 135});
  auto* line = Ui().CreateText("subtitle", &title->transform(),
                               "Plan your worlds and outfits here, then build them in the game.", theme.fontSize + 2,
                               theme.textColor, TextAnchor::MiddleCenter);
  UiFactory::Span(RectOf(line), {0, 0.5f}, {1, 0.5f}, {24, 0}, {-24, 40});
  auto* hint = Ui().CreateText("hint", &title->transform(),
                               "World Planner: an 80 x 60 grid with blocks, backgrounds, props, specials and wiring.\n"
                               "Outfit Designer: dress a character by the game's rules.\n"
                               "Fish and Mining Calculators: what your catch and your gems are worth.",
                               theme.smallFontSize, theme.mutedTextColor, TextAnchor::UpperCenter);
  UiFactory::Span(RectOf(hint), {0, 0.5f}, {1, 0.5f}, {24, -150}, {-24, -30});
  // Each line of the text and the title itself stay whole in a narrow middle area.
  for (platform::Text* text : {big, line, hint}) {
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = text->fontSize;
    text->horizontalOverflow = true;
  }
  return title;
}

// A world-list entry: the thumbnail as a button over most of the card (so a
// click on the card's centre opens the world), the name below it, under
// that the rename and duplicate buttons, and above the thumbnail a history
// button on the left and a delete button on the right, each large enough
// for a finger.
shell::PlannerSlot* MakeWorldEntry(Transform& grid, const std::string& world) {
  // The measures below count on a card of 250 x 264, the cell size BuildPlannerPanel gives the
  // grid; change them together.
  const platform::UiStyle& theme = Ui().style();
  // The card is named with the world's exact name, while the label below shows it with its blanks
  // made visible. Use the object's name, not the label's text, to identify a world.
  auto* card = Ui().CreatePanel(world, &grid, theme.panelColor);
  auto* slot = Ui().CreateGroup("slot", &card->transform());
  auto* picture = Ui().CreateButton("picture", &slot->transform(), "", platform::ButtonKind::Flat);
  // Leaves 234 x 126 for the picture, between 84 and 210 above the card's foot. The card's centre
  // at 132 lies inside, clear of the buttons above and below.
  UiFactory::Span(RectOf(picture), {0, 0}, {1, 1}, {8, 84}, {-8, -54});
  // The button's own image doubles as the thumbnail's holder, so a press on the picture is a press
  // on the button.
  auto* holder = picture->gameObject().GetComponent<platform::Image>();
  holder->color = theme.fieldColor;
  holder->preserveAspect = true;
  auto* name = Ui().CreateText("worldName", &slot->transform(), storage::WithVisibleBlanks(world), theme.smallFontSize,
                               Ui().style().textColor, TextAnchor::MiddleCenter);
  UiFactory::Span(RectOf(name), {0, 0}, {1, 0}, {8, 50}, {-8, 80});
  name->resizeTextForBestFit = true;
  name->resizeTextMinSize = 10;
  name->resizeTextMaxSize = theme.smallFontSize;
  name->horizontalOverflow = true;
  auto* remove =
      Ui().CreateButton("deletebtn", &slot->transform(), "X", platform::ButtonKind::Danger, theme.smallFontSize);
  UiFactory::Place(RectOf(remove), {1, 1}, {-8, -8}, {40, 40}, {1, 1});
  auto* history =
      Ui().CreateButton("historyBtn", &slot->transform(), "History", platform::ButtonKind::Normal, theme.smallFontSize - 4);
  UiFactory::Place(RectOf(history), {0, 1}, {8, -8}, {96, 40}, {0, 1});
  auto* rename =
      Ui().CreateButton("renameBtn", &slot->transform(), "Rename", platform::ButtonKind::Normal, theme.smallFontSize - 4);
  // The two lower buttons share the card's width: this one ends at 8 + 113 = 121 and the other
  // starts at 250 - 8 - 113 = 129, which leaves a gap of 8.
  UiFactory::Place(RectOf(rename), {0, 0}, {8, 6}, {113, 40}, {0, 0});
  auto* duplicate = Ui().CreateButton("duplicateBtn", &slot->transform(), "Duplicate", platform::ButtonKind::Normal,
                                      theme.smallFontSize - 4);
  UiFactory::Place(RectOf(duplicate), {1, 0}, {-8, 6}, {113, 40}, {1, 0});
  // The component sits on the slot, one level below the card. Code that is to remove or move the
  // whole entry has to go to the slot's parent.
  auto* entry = slot->AddComponent<shell::PlannerSlot>();
  entry->btn = picture;
  entry->imageHolder = holder;
  entry->deletebtn = remove;
  entry->historyBtn = history;
  entry->renameBtn = rename;
  entry->duplicateBtn = duplicate;
  return entry;
}

// `panel` is the surface that shows first; `content` is a group inside it that holds the heading
// and everything the panel's builder adds.
struct PanelParts {
  GameObject* panel;
  GameObject* content;
};

// A panel over the middle area with a heading; its content appears a
// moment after the panel.
PanelParts BuildPanel(Transform& middle, const char* panelName, const char* contentName, const char* heading) {
  const platform::UiStyle& theme = Ui().style();
  auto* panel = Ui().CreatePanel(panelName, &middle, theme.surfaceColor);
  const int margin = platform::Application::IsPhone() ? 8 : 24;
  UiFactory::Stretch(RectOf(panel), {margin, margin, margin, margin});
  // Since the content is a separate child, it can be hidden while the panel's surface stays
  // visible.
  auto* content = Ui().CreateGroup(contentName, &panel->transform());
  // BuildPlannerPanel looks this label up as "heading" to narrow it, so the name must stay.
  auto* head = Ui().CreateText("heading", &content->transform(), heading, theme.titleFontSize, Ui().style().textColor,
                               TextAnchor::MiddleLeft);
  head->fontStyle = platform::FontStyle::Bold;
  // The heading fills 16 to 70 below the panel's upper edge; the panel builders place their own
  // content beneath or beside it.
  UiFactory::Span(RectOf(head), {0, 1}, {1, 1}, {28, -70}, {-28, -16});
  return {&panel->gameObject(), content};
}

// A bar beside the world list that shows where the view is and drags it,
// hidden while the whole list is in view; the list scrolls sideways on
// phones, where it is left out.
void AddListScrollbar(platform::ScrollRect& scroll, Transform& list) {
  if (platform::Application::IsPhone()) return;
  // The right inset is the bar's width, so the cards end where the bar begins. The bar is a child
  // of the list panel and not of the scrolled content, which would carry it along.
  UiFactory::Stretch(*scroll.gameObject().GetComponent<platform::RectTransform>(),
                     {0, int(Ui().style().scrollbarWidth), 0, 0});
  scroll.verticalScrollbar = Ui().VerticalScrollbar(&list);
  scroll.hideBarsWithNothingToScroll = true;
}

// The listeners hold the Menu by reference. It sits on the middle panel, an ancestor of these
// buttons, so it is there as long as they are.
PanelParts BuildPlannerPanel(Transform& middle, shell::Menu& menu) {
  const platform::UiStyle& theme = Ui().style();
  PanelParts parts = BuildPanel(middle, "plannerPanel", "plannerFullPanel", "Your Worlds");
  auto* create =
      Ui().CreateButton("newWorldBtn", &parts.content->transform(), "+ New World", platform::ButtonKind::Accent);
  // The button covers 28 to 228 from the right side, and the next one starts at 244, which leaves
  // a gap of 16.
  UiFactory::Place(RectOf(create), {1, 1}, {-28, -18}, {200, 48}, {1, 1});
  create->onClick.AddListener([&menu] { menu.NewClick(); });
  // A phone's narrow panel leaves the heading room beside a shorter caption.
  const bool phone = platform::Application::IsPhone();
  const float deletedWidth = phone ? 120 : 190;
  auto* deleted = Ui().CreateButton("deletedWorldsBtn", &parts.content->transform(),
                                    phone ? "Deleted" : "Deleted worlds", platform::ButtonKind::Normal,
                                    theme.smallFontSize);
  UiFactory::Place(RectOf(deleted), {1, 1}, {-244, -18}, {deletedWidth, 48}, {1, 1});
  // The heading keeps clear of the buttons beside it, in smaller letters where that is needed.
  auto* heading = parts.content->transform().Find("heading")->gameObject().GetComponent<platform::Text>();
  // The deleted worlds button ends at 244 + 190 = 434 from the right on a desktop and 244 + 120 =
  // 364 on a phone. With 256 in place of 244, the heading stops 12 before it in both cases.
  UiFactory::Span(RectOf(heading), {0, 1}, {1, 1}, {28, -70}, {-(256 + deletedWidth), -16});
  heading->resizeTextForBestFit = true;
  heading->resizeTextMinSize = 10;
  heading->resizeTextMaxSize = heading->fontSize;
  heading->horizontalOverflow = true;
  // The panel is looked up at the press, because BuildDeletedWorldsPanel runs after this function
  // and there is nothing to capture yet. If the object or its component is absent, the press does
  // nothing.
  deleted->onClick.AddListener([] {
    auto* holder = GameObject::Find(shell::DeletedWorldsPanel::kObjectName);
    if (auto* panel = holder ? holder->GetComponent<shell::DeletedWorldsPanel>() : nullptr) panel->Open();
  });
  auto* notes = Ui().CreateText("worldNotes", &parts.content->transform(), "", theme.smallFontSize - 2,
                                theme.dangerColor, TextAnchor::UpperLeft);
  // Takes the strip from 8 to 84 above the foot; the list below starts at 92, so showing the notes
  // covers no card.
  UiFactory::Span(RectOf(notes), {0, 0}, {1, 0}, {28, 8}, {-28, 84});
  notes->gameObject().SetActive(false);
  menu.notes = notes;
  auto* list = Ui().CreatePanel("worldList", &parts.content->transform(), theme.backgroundColor);
  UiFactory::Span(RectOf(list), {0, 0}, {1, 1}, {28, 92}, {-28, -86});
  // The cell size is the card size MakeWorldEntry is drawn for, and 18 is the gap in both
  // directions.
  GameObject* grid = Ui().CreateScrollGrid("grid", &list->transform(), {250, 264}, {18, 18});
  grid->AddComponent<shell::GridChanger>();
  grid->GetComponent<platform::ContentSizeFitter>()->set_enabled(false);  // the list sizes it for every world
  auto* worlds = grid->AddComponent<shell::WorldList>();
  worlds->grid = grid->GetComponent<platform::GridLayoutGroup>();
  // The grid's parent is the scroll view. It supplies both the viewport's rect and the ScrollRect,
  // and neither is checked here.
  GameObject& view = grid->transform().parent()->gameObject();
  worlds->viewport = view.GetComponent<platform::RectTransform>();
  worlds->scroll = view.GetComponent<platform::ScrollRect>();
  AddListScrollbar(*worlds->scroll, list->transform());
  // Set before the watcher below, which takes its list from menu.grid.
  menu.grid = &grid->transform();
  menu.worldList = worlds;
  auto* hint = Ui().CreateText("emptyWorldsText", &list->transform(), "No worlds yet. Press + New World to start one.",
                               theme.fontSize, theme.mutedTextColor, TextAnchor::MiddleCenter);
  // The watcher sits on the list panel and not on the hint, so hiding the hint does not switch off
  // the watcher with it.
  auto* watch = list->gameObject().AddComponent<shell::EmptyListHint>();
  watch->list = menu.grid;
  watch->hint = &hint->gameObject();
  // Captures nothing, so the Menu can call it at any later time to build the entry of a world.
  menu.entryTemplate = [](Transform& grid, const std::string& world) { return MakeWorldEntry(grid, world); };
  return parts;
}

PanelParts BuildSetPanel(Transform& middle, shell::Menu& menu) {
  const platform::UiStyle& theme = Ui().style();
  PanelParts parts = BuildPanel(middle, "setPanel", "setFullPanel", "Outfit Designer");
  auto* text = Ui().CreateText("setText", &parts.content->transform(),
                               "Dress a male or female character in the game's wearables, slot by slot,\n"
                               "list the outfit as text and save it as a picture.",
                               theme.fontSize, theme.textColor, TextAnchor::UpperLeft);
  // The text fills 90 to 170 below the upper edge, and the button starts 30 below it at 200.
  UiFactory::Span(RectOf(text), {0, 1}, {1, 1}, {28, -170}, {-28, -90});
  auto* start =
      Ui().CreateButton("setStartBtn", &parts.content->transform(), "Start Designing", platform::ButtonKind::Accent);
  UiFactory::Place(RectOf(start), {0, 1}, {28, -200}, {260, 56}, {0, 1});
  start->onClick.AddListener([&menu] { menu.NewSet(); });
  return parts;
}

// The about panel's lower part, from the bottom up: the line that says
// when a link has no address yet, the credits and Patreon buttons, and
// the host game's four store pages after their label, in one row where the
// panel is wide and in two on a phone.
struct AboutLinks {
  // Returned so that BuildAboutPanel can connect it once the credits layer exists.
  platform::Button* credits;
  // The height above the content's foot that the links use, including a last gap; the about text
  // starts there.
  float height;
};

AboutLinks BuildStoreLinks(Transform& content, shell::LinkButton& links) {
  const platform::UiStyle& theme = Ui().style();
  const bool phone = platform::Application::IsPhone();
  constexpr float kRowHeight = 44, kGap = 8, kLabelWidth = 130;
  // Comes to 60. The link notice reaches 56 above the middle area's foot, and the panel itself
  // starts 8 or 24 above that foot, so the notice stays below these buttons.
  const float buttonsBottom = 52 + kGap;
  auto* credits = Ui().CreateButton("creditsBtn", &content, "Credits");
  UiFactory::Place(RectOf(credits), {0, 0}, {28, buttonsBottom}, {160, kRowHeight}, {0, 0});
  auto* patreon = Ui().CreateButton("patreonBtn", &content, "Patreon", platform::ButtonKind::Accent);
  UiFactory::Place(RectOf(patreon), {0, 0}, {28 + 160 + 12, buttonsBottom}, {160, kRowHeight}, {0, 0});
  patreon->onClick.AddListener([&links] { links.PatreonClick(); });

  // Pairs a button's name and caption with the LinkButton member that receives it, so the loop
  // below can build the buttons and hand them over without a case for each store.
  struct Store {
    const char* name;
    const char* caption;
    platform::Button* shell::LinkButton::*field;
  };
  const Store stores[] = {{"steamBtn", "Steam", &shell::LinkButton::steam},
                          {"microsoftBtn", "Microsoft Store", &shell::LinkButton::microsoft},
                          {"androidBtn", "Google Play", &shell::LinkButton::android},
                          {"appleBtn", "App Store", &shell::LinkButton::apple}};
  // A phone gets two rows of two, 2 * 44 + 8 = 96 high; a wide panel gets one row of 44. The
  // number of stores, 4, is written out here and in the loop, so another store means changing
  // both.
  const int columns = phone ? 2 : 4;
  const int rows = 4 / columns;
  const float storesBottom = buttonsBottom + kRowHeight + kGap;
  const float storesHeight = rows * kRowHeight + (rows - 1) * kGap;
  auto* label = Ui().CreateText("storesLabel", &content, "Get Quorvel:", theme.smallFontSize, theme.mutedTextColor,
                                TextAnchor::MiddleLeft);
  UiFactory::Place(*label->rectTransform(), {0, 0}, {28, storesBottom}, {kLabelWidth, storesHeight}, {0, 0});
  auto* area = Ui().CreateGroup("stores", &content);
  UiFactory::Span(RectOf(area), {0, 0}, {1, 0}, {28 + kLabelWidth, storesBottom}, {-28, storesBottom + storesHeight});
  for (int i = 0; i < 4; ++i) {
    const Store& store = stores[i];
    auto* button = Ui().CreateButton(store.name, &area->transform(), store.caption, platform::ButtonKind::Normal,
                                     theme.smallFontSize);
    const int column = i % columns, row = i / columns;
    const float top = 1 - float(row) / float(rows);
    // Anchors split the area into equal cells, and the offsets cut the gaps out of them. On a
    // phone, i = 3 is column 1, row 1: it spans 0.5 to 1 across and 0 to 0.5 up, less 4 at the
    // top. The button above gives up 4 at its bottom, so 8 lie between them. Across, the left
    // button gives up the whole 8.
    UiFactory::Span(RectOf(button), {float(column) / float(columns), top - 1.f / float(rows)},
                    {float(column + 1) / float(columns), top}, {0, row < rows - 1 ? kGap / 2 : 0},
                    {column < columns - 1 ? -kGap : 0, row > 0 ? -kGap / 2 : 0});
    platform::Text* caption = button->transform().Find("Text")->gameObject().GetComponent<platform::Text>();
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 10;
    caption->resizeTextMaxSize = theme.smallFontSize;
    caption->horizontalOverflow = true;
    links.*store.field = button;
  }
  // On a desktop 112 + 44 + 8 = 164, on a phone 112 + 96 + 8 = 216.
  return {credits, storesBottom + storesHeight + kGap};
}

// `canvas` is the parent of the credits layer. It has to hold the sidebar as well as the middle
// area, so that the shade covers both.
PanelParts BuildAboutPanel(Transform& middle, Transform& canvas, shell::LinkButton& links) {
  const platform::UiStyle& theme = Ui().style();
  PanelParts parts = BuildPanel(middle, "aboutPanel", "aboutFullPanel", "About");
  // Built before the text, whose lower edge depends on the height returned here.
  const AboutLinks lower = BuildStoreLinks(parts.content->transform(), links);
  auto* text = Ui().CreateText("aboutText", &parts.content->transform(),
                               "Quorvel Tools is a planning companion for the sandbox game Quorvel.\n\n"
                               "Worlds are kept in the \"Quorvel Tools Data\" folder of your documents,\n"
                               "saved when you leave the planner and automatically every minute,\n"
                               "with ten automatic saves kept in \"Restore Point\" (at least the newest of each\n"
                               "world); a world's History button in the list opens them.\n"
                               "World and outfit pictures go to \"QuorvelToolsScreenshots\" in your pictures.",
                               theme.smallFontSize, theme.textColor, TextAnchor::UpperLeft);
  UiFactory::Span(RectOf(text), {0, 0}, {1, 1}, {28, lower.height}, {-28, -76});
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 10;
  text->resizeTextMaxSize = theme.smallFontSize;
  text->horizontalOverflow = true;

  // The credits over a shade that takes every press: one outside the box
  // closes it and reaches nothing below.
  auto* layer = Ui().CreatePanel("creditsLayer", &canvas, theme.dimColor);
  auto* popup = Ui().CreatePanel("creditsPopup", &layer->transform(), theme.panelColor);
  // The layer also spans the sidebar, so its centre is not that of the middle area. Moving right
  // by half the sidebar corrects this: in a window 1280 wide, 640 + 140 = 780, which is also 280 +
  // 1000 / 2.
  UiFactory::Place(RectOf(popup), {0.5f, 0.5f}, {Measures().width / 2, 0}, {500, 340}, {0.5f, 0.5f});
  auto* about = popup->gameObject().AddComponent<shell::AboutPanel>();
  auto* body = Ui().CreateText("credits", &popup->transform(), "Special Credits To:\n", theme.smallFontSize,
                               Ui().style().textColor, TextAnchor::UpperLeft);
  UiFactory::Span(RectOf(body), {0, 0}, {1, 1}, {24, 80}, {-24, -24});
  auto* close = Ui().CreateButton("creditsCloseBtn", &popup->transform(), "Close");
  UiFactory::Place(RectOf(close), {0.5f, 0}, {0, 20}, {160, 44}, {0.5f, 0});
  // The component is given the layer and not the pop-up, so the shade goes away together with the
  // box.
  about->abt = &layer->gameObject();
  about->btn = close;
  layer->gameObject().SetActive(false);
  lower.credits->onClick.AddListener([layer] { layer->gameObject().SetActive(true); });
  // On the always active middle panel, so it hears the configuration while
  // the pop-up is closed.
  middle.gameObject().AddComponent<shell::CreditsHandler>()->text = body;
  return parts;
}

// The height of a phone's screen in interface units, and the least room a
// dialog leaves around it there.
constexpr float kPhoneHeight = 480;
// A dialog higher than 480 - 2 * 12 = 456 is stretched over the safe area in BuildDialog, with
// this margin on all four sides.
constexpr int kPhoneDialogMargin = 12;

// The line that says when a link cannot open, over the foot of the middle
// area whichever panel shows: the sidebar's community links and the about
// panel's store links share it.
void BuildLinkNotice(Transform& middle, shell::LinkButton& links) {
  // Call this after the panels and the closing overlay have been built: the notice is drawn above
  // its earlier siblings, so a panel added later would hide it.
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("linkNoticeBox", &middle, theme.dimColor);
  // The dark box lies over the foot of whichever panel is showing and must not take presses
  // itself.
  box->raycastTarget = false;
  UiFactory::Span(RectOf(box), {0, 0}, {1, 0}, {16, 12}, {-16, 56});
  links.notice = Ui().CreateText("linkNotice", &box->transform(), "", theme.smallFontSize, theme.textColor,
                                 TextAnchor::MiddleLeft);
  UiFactory::Stretch(*links.notice->rectTransform(), {12, 12, 2, 2});
  links.notice->resizeTextForBestFit = true;
  links.notice->resizeTextMinSize = 8;
  links.notice->resizeTextMaxSize = theme.smallFontSize;
  // The component gets the box as well as the text, since hiding the text alone would leave an
  // empty dark strip.
  links.noticeBox = &box->gameObject();
}

// A dimmed layer over the whole screen holding a dialog box, centred in the
// safe area; one taller than a phone's screen fills the safe area there.
// The layer is modal: Escape hides it unless the caller says otherwise.
platform::Image* BuildDialog(Transform& canvas, const char* layerName, const char* boxName, Vector2 size) {
  // The nesting is layer, safe area, box. The layer fills the screen to dim it, while the safe
  // area keeps the box clear of a notch. LayerOf climbs exactly these two levels, so another level
  // in between would break it.
  auto* layer = Ui().CreatePanel(layerName, &canvas, Ui().style().dimColor);
  layer->gameObject().AddComponent<platform::ModalDialog>();
  auto* safe = Ui().CreateGroup("safeArea", &layer->transform());
  safe->AddComponent<platform::SafeAreaFitter>();
  auto* box = Ui().CreatePanel(boxName, &safe->transform(), Ui().style().panelColor);
  // Of the dialogs built here, the history (640) and the deleted worlds (560) exceed 456 and are
  // stretched on a phone. The name, delete and restore dialogs, at most 250 high, keep their size.
  if (platform::Application::IsPhone() && size.y > kPhoneHeight - 2 * kPhoneDialogMargin)
    UiFactory::Stretch(RectOf(box), {kPhoneDialogMargin, kPhoneDialogMargin, kPhoneDialogMargin, kPhoneDialogMargin});
  else
    UiFactory::Place(RectOf(box), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f});
  // The layer is hidden, not the box. To open the dialog, show what LayerOf returns; activating
  // the box alone shows nothing.
  layer->gameObject().SetActive(false);
  return box;
}

// The layer a dialog box of BuildDialog shows and hides with.
GameObject* LayerOf(platform::Image& box) { return &box.transform().parent()->parent()->gameObject(); }

// Valid just for a box that BuildDialog returned, as both the path to the layer and the component
// on it are taken for granted.
platform::ModalDialog& DialogOf(platform::Image& box) { return *LayerOf(box)->GetComponent<platform::ModalDialog>(); }

// The parts of a dialog that asks for a world's name.
struct NameDialogParts {
  // LayerOf leads from this box to the layer that has to be shown and hidden.
  platform::Image* box;
  platform::Text* heading;
  platform::InputField* input;
  platform::Text* error;
  platform::Button* confirm;
  platform::Button* cancel;
};

// The object names of a name dialog's parts, so scripts tell the dialogs apart.
struct NameDialogNames {
  // Both callers fill this struct by position, so the order of the fields must not change without
  // them.
  const char* layer;
  const char* box;
  const char* heading;
  const char* input;
  const char* error;
  const char* hint;
  const char* confirm;
  const char* cancel;
};

// A name field under a heading, an error line below it, a hint of the name
// the typed one becomes, and the confirm and cancel buttons; Enter confirms
// and Escape cancels.
NameDialogParts BuildNameDialog(Transform& canvas, const NameDialogNames& names, const std::string& heading,
                                const std::string& confirmCaption) {
  // Builds and lays out the dialog but gives the two buttons no listeners; what confirming and
  // cancelling do is up to the caller.
  const platform::UiStyle& theme = Ui().style();
  NameDialogParts parts{};
  parts.box = BuildDialog(canvas, names.layer, names.box, {520, 250});
  Transform& box = parts.box->transform();
  parts.heading = Ui().CreateText(names.heading, &box, heading, theme.fontSize + 2, theme.textColor, TextAnchor::MiddleLeft);
  // A long world's name fits on the line in smaller letters.
  parts.heading->resizeTextForBestFit = true;
  parts.heading->resizeTextMinSize = 10;
  parts.heading->resizeTextMaxSize = parts.heading->fontSize;
  parts.heading->horizontalOverflow = true;
  // From the top, the heading fills 16 to 60, the field 70 to 118, and the error line starts at
  // 122. From the foot, the buttons fill 20 to 66 and the hint starts at 70.
  UiFactory::Span(RectOf(parts.heading), {0, 1}, {1, 1}, {24, -60}, {-24, -16});
  parts.input = Ui().CreateInputField(names.input, &box, "World name");
  UiFactory::Span(RectOf(parts.input), {0, 1}, {1, 1}, {24, -118}, {-24, -70});
  parts.error = Ui().CreateText(names.error, &box, "Please type a name for the world.", theme.smallFontSize - 2,
                                theme.dangerColor, TextAnchor::MiddleLeft);
  UiFactory::Span(RectOf(parts.error), {0, 1}, {1, 1}, {24, -152}, {-24, -122});
  parts.error->gameObject().SetActive(false);
  parts.confirm = Ui().CreateButton(names.confirm, &box, confirmCaption, platform::ButtonKind::Accent);
  // Covers 24 to 174 from the right side; the cancel button starts at 188, which leaves 14 between
  // them.
  UiFactory::Place(RectOf(parts.confirm), {1, 0}, {-24, 20}, {150, 46}, {1, 0});
  parts.cancel = Ui().CreateButton(names.cancel, &box, "Cancel");
  UiFactory::Place(RectOf(parts.cancel), {1, 0}, {-188, 20}, {150, 46}, {1, 0});
  auto* hint = Ui().CreateText(names.hint, &box, "", theme.smallFontSize - 2, theme.mutedTextColor, TextAnchor::MiddleLeft);
  UiFactory::Span(RectOf(hint), {0, 0}, {1, 0}, {24, 70}, {-24, 100});
  // Runs at every change of the typed text, so the hint follows the typing. It stays empty until
  // the first change.
  parts.input->onValueChanged.AddListener([hint](const std::string& typed) { hint->text = shell::Menu::NameHint(typed); });
  platform::ModalDialog& dialog = DialogOf(*parts.box);
  platform::Button* cancel = parts.cancel;
  platform::Button* confirm = parts.confirm;
  // Escape and Enter go through the buttons' own click events. Listeners the caller adds after
  // this function returns are therefore run too, and keyboard and pointer cannot drift apart.
  dialog.onEscape = [cancel] { cancel->onClick.Invoke(); };
  dialog.onEnter = [confirm] { confirm->onClick.Invoke(); };
  dialog.focus = parts.input;
  return parts;
}

// The dialog for a new world. It is wired straight to the Menu, unlike the rename dialog below,
// which has a component of its own.
void BuildNamePrompt(Transform& canvas, shell::Menu& menu) {
  NameDialogParts parts = BuildNameDialog(
      canvas, {"namePrompt", "nameBox", "nameHeading", "nameInput", "errorText", "nameHint", "createBtn", "cancelBtn"},
      "Name your new world", "Create");
  // The Menu gets the layer, so showing it brings up the shade and the box together.
  menu.namePrompt = LayerOf(*parts.box);
  menu.nameInput = parts.input;
  menu.errorText = parts.error;
  parts.confirm->onClick.AddListener([&menu] { menu.SetName(); });
  parts.cancel->onClick.AddListener([&menu] { menu.CancelName(); });
}

void BuildWorldNameDialog(Transform& canvas) {
  // The holder stays active while the dialog's layer under it is hidden, so the component can be
  // reached by its object name when the dialog is closed.
  auto* holder = Ui().CreateGroup(shell::WorldNameDialog::kObjectName, &canvas);
  auto* dialog = holder->AddComponent<shell::WorldNameDialog>();
  NameDialogParts parts = BuildNameDialog(holder->transform(),
                                          {"worldNamePrompt", "worldNameBox", "worldNameHeading", "worldNameInput",
                                           "worldNameError", "worldNameHint", "worldNameOkBtn", "worldNameCancelBtn"},
                                          "", "Rename");
  // The component receives the buttons as well and no listeners are added here. The heading is
  // still empty, because it depends on the world being renamed.
  dialog->panel = LayerOf(*parts.box);
  dialog->heading = parts.heading;
  dialog->input = parts.input;
  dialog->errorText = parts.error;
  dialog->confirmBtn = parts.confirm;
  dialog->cancelBtn = parts.cancel;
}

void BuildDeletePrompt(Transform& canvas, shell::Menu& menu) {
  const platform::UiStyle& theme = Ui().style();
  // The buttons below are 160 wide with centres 90 to the left and right of the middle, so they
  // cover -170 to -10 and 10 to 170, with 20 between them.
  auto* box = BuildDialog(canvas, "promptLayer", "prompt", {480, 210});
  auto* question = Ui().CreateText("question", &box->transform(), "Delete this world?\nIts restore points are kept.",
                                   theme.fontSize, Ui().style().textColor, TextAnchor::MiddleCenter);
  UiFactory::Span(RectOf(question), {0, 0}, {1, 1}, {20, 80}, {-20, -20});
  auto* yes = Ui().CreateButton("yesBtn", &box->transform(), "Delete", platform::ButtonKind::Danger);
  UiFactory::Place(RectOf(yes), {0.5f, 0}, {-90, 20}, {160, 46}, {0.5f, 0});
  auto* no = Ui().CreateButton("noBtn", &box->transform(), "Keep", platform::ButtonKind::Normal);
  UiFactory::Place(RectOf(no), {0.5f, 0}, {90, 20}, {160, 46}, {0.5f, 0});
  // PromptCheck and the Menu are given the same two buttons and the same layer. A change to how
  // the dialog closes has to suit both.
  auto* check = box->gameObject().AddComponent<shell::PromptCheck>();
  check->yesBtn = yes;
  check->noBtn = no;
  check->panel = LayerOf(*box);
  menu.prompt = check->panel;
  // Escape counts as "Keep". Enter is given no action here, so the delete button is not tied to a
  // key.
  DialogOf(*box).onEscape = [no] { no->onClick.Invoke(); };
  menu.promptQuestion = question;
  menu.yesBtn = yes;
  menu.noBtn = no;
}

// A row as wide as the box leaves it: a phone's box is its screen's width.
Vector2 HistoryRowSize() { return {platform::Application::IsPhone() ? 660.f : 820.f, 112}; }

// A restore point's row: its picture, its time and state, and its two actions.
shell::HistoryPanel::Row MakeHistoryRow(Transform& list) {
  // Creates an empty row for HistoryPanel to fill: the texts are blank, the picture has no sprite,
  // and the buttons have no listeners yet.
  const platform::UiStyle& theme = Ui().style();
  shell::HistoryPanel::Row row;
  auto* card = Ui().CreatePanel("restorePoint", &list, theme.panelColor);
  row.object = &card->gameObject();
  row.picture = Ui().CreateImage("pointPicture", &card->transform(), nullptr, theme.fieldColor);
  row.picture->preserveAspect = true;
  // At 96 high in a row of 112 the picture has 8 above and below. It ends at 136, and the texts
  // start 16 further on at 152.
  UiFactory::Place(RectOf(row.picture), {0, 0.5f}, {8, 0}, {128, 96}, {0, 0.5f});
  row.time = Ui().CreateText("pointTime", &card->transform(), "", theme.fontSize, theme.textColor, TextAnchor::MiddleLeft);
  // The right inset of 330 clears both buttons: "Open as copy" reaches 164 + 150 = 314 from the
  // right. In a phone's row of 660, the texts are left with 660 - 152 - 330 = 178.
  UiFactory::Span(RectOf(row.time), {0, 0.5f}, {1, 1}, {152, 0}, {-330, -8});
  row.time->fontStyle = platform::FontStyle::Bold;
  row.state = Ui().CreateText("pointState", &card->transform(), "", theme.smallFontSize - 2, theme.mutedTextColor,
                              TextAnchor::MiddleLeft);
  UiFactory::Span(RectOf(row.state), {0, 0}, {1, 0.5f}, {152, 8}, {-330, 0});
  row.openCopyBtn = Ui().CreateButton("openCopyBtn", &card->transform(), "Open as copy", platform::ButtonKind::Accent,
                                      theme.smallFontSize);
  // Its right edge at 164 leaves 12 to the restore button, which ends at 12 + 140 = 152.
  UiFactory::Place(RectOf(row.openCopyBtn), {1, 0.5f}, {-164, 0}, {150, 46}, {1, 0.5f});
  row.restoreBtn = Ui().CreateButton("restoreBtn", &card->transform(), "Restore", platform::ButtonKind::Normal,
                                     theme.smallFontSize);
  UiFactory::Place(RectOf(row.restoreBtn), {1, 0.5f}, {-12, 0}, {140, 46}, {1, 0.5f});
  return row;
}

// Gets the history's holder as parent and is built after the history's own layer, so the question
// is drawn over the list it asks about.
void BuildRestorePrompt(Transform& holder, shell::HistoryPanel& history) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = BuildDialog(holder, "restorePromptLayer", "restorePrompt", {560, 230});
  history.confirm = LayerOf(*box);
  history.confirmText = Ui().CreateText("restoreQuestion", &box->transform(), "", theme.fontSize - 2, theme.textColor,
                                        TextAnchor::MiddleCenter);
  UiFactory::Span(RectOf(history.confirmText), {0, 0}, {1, 1}, {20, 80}, {-20, -20});
  history.confirmYesBtn = Ui().CreateButton("restoreYesBtn", &box->transform(), "Restore", platform::ButtonKind::Danger);
  UiFactory::Place(RectOf(history.confirmYesBtn), {0.5f, 0}, {-90, 20}, {160, 46}, {0.5f, 0});
  history.confirmNoBtn = Ui().CreateButton("restoreNoBtn", &box->transform(), "Cancel", platform::ButtonKind::Normal);
  UiFactory::Place(RectOf(history.confirmNoBtn), {0.5f, 0}, {90, 20}, {160, 46}, {0.5f, 0});
  // Calls the panel directly, not the cancel button's click event. The reference stays valid
  // because the component sits on the holder above this dialog.
  DialogOf(*box).onEscape = [&history] { history.CancelRestore(); };
}

// The holder carries the component and two layers, the history itself and the restore question.
// Each is hidden separately while the holder stays active.
shell::HistoryPanel& BuildHistoryPanel(Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* holder = Ui().CreateGroup(shell::HistoryPanel::kObjectName, &canvas);
  auto* history = holder->AddComponent<shell::HistoryPanel>();
  // The width of 880 less 20 on either side leaves the list 840, so a desktop row of 820 fits.
  auto* box = BuildDialog(holder->transform(), "historyLayer", "historyPanel", {880, 640});
  history->panel = LayerOf(*box);
  DialogOf(*box).onEscape = [history] { history->Close(); };
  history->heading = Ui().CreateText("historyHeading", &box->transform(), "", theme.titleFontSize - 4, theme.textColor,
                                     TextAnchor::MiddleLeft);
  history->heading->fontStyle = platform::FontStyle::Bold;
  history->heading->resizeTextForBestFit = true;
  history->heading->resizeTextMinSize = 10;
  history->heading->resizeTextMaxSize = history->heading->fontSize;
  history->heading->horizontalOverflow = true;
  // The right inset of 180 is the close button's 140, its 20 from the edge and another 20 of air,
  // so a long heading shrinks before it reaches the button.
  UiFactory::Span(RectOf(history->heading), {0, 1}, {1, 1}, {24, -64}, {-180, -12});
  history->closeBtn = Ui().CreateButton("historyCloseBtn", &box->transform(), "Close");
  UiFactory::Place(RectOf(history->closeBtn), {1, 1}, {-20, -14}, {140, 44}, {1, 1});
  auto* area = Ui().CreatePanel("historyList", &box->transform(), theme.backgroundColor);
  // The list ends 70 above the foot to leave room for the status line, which fills 10 to 64.
  UiFactory::Span(RectOf(area), {0, 0}, {1, 1}, {20, 70}, {-20, -72});
  GameObject* rows = Ui().CreateScrollGrid("historyRows", &area->transform(), HistoryRowSize(), {0, 10});
  history->list = &rows->transform();
  // Captures nothing; the panel calls it whenever it needs another row.
  history->rowTemplate = [](Transform& list) { return MakeHistoryRow(list); };
  history->damagedColor = theme.dangerColor;
  // A child of the area and not of the rows, so the text takes up no cell in the grid and is not
  // scrolled.
  auto* empty = Ui().CreateText("historyEmptyText", &area->transform(),
                                "No restore points yet: the planner writes one every minute while you edit.",
                                theme.fontSize - 2, theme.mutedTextColor, TextAnchor::MiddleCenter);
  history->emptyText = &empty->gameObject();
  history->status = Ui().CreateText("historyStatus", &box->transform(), "", theme.smallFontSize - 2, theme.textColor,
                                    TextAnchor::MiddleLeft);
  UiFactory::Span(RectOf(history->status), {0, 0}, {1, 0}, {24, 10}, {-24, 64});
  // Built last, so that it lies above the history.
  BuildRestorePrompt(holder->transform(), *history);
  return *history;
}

// A deleted world's row: its name, its count of restore points and the way to them.
shell::DeletedWorldsPanel::Row MakeDeletedWorldRow(Transform& list) {
  // Like a history row, this one is returned blank for its panel to fill. The name takes the upper
  // half of the 72 units and the count of restore points the lower half.
  const platform::UiStyle& theme = Ui().style();
  shell::DeletedWorldsPanel::Row row;
  auto* card = Ui().CreatePanel("deletedWorld", &list, theme.panelColor);
  row.object = &card->gameObject();
  row.name = Ui().CreateText("deletedName", &card->transform(), "", theme.fontSize, theme.textColor, TextAnchor::MiddleLeft);
  row.name->fontStyle = platform::FontStyle::Bold;
  row.name->resizeTextForBestFit = true;
  row.name->resizeTextMinSize = 10;
  row.name->resizeTextMaxSize = theme.fontSize;
  row.name->horizontalOverflow = true;
  // The button reaches 12 + 150 = 162 from the right, so an inset of 180 keeps the name 18 clear
  // of it. A longer name is set in smaller letters.
  UiFactory::Span(RectOf(row.name), {0, 0.5f}, {1, 1}, {16, 0}, {-180, -4});
  row.points = Ui().CreateText("deletedPoints", &card->transform(), "", theme.smallFontSize - 2, theme.mutedTextColor,
                               TextAnchor::MiddleLeft);
  UiFactory::Span(RectOf(row.points), {0, 0}, {1, 0.5f}, {16, 4}, {-180, 0});
  row.historyBtn = Ui().CreateButton("deletedHistoryBtn", &card->transform(), "History", platform::ButtonKind::Accent,
                                     theme.smallFontSize);
  UiFactory::Place(RectOf(row.historyBtn), {1, 0.5f}, {-12, 0}, {150, 46}, {1, 0.5f});
  return row;
}

// Built before the history, so a history opened from it shows above it.
shell::DeletedWorldsPanel& BuildDeletedWorldsPanel(Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* holder = Ui().CreateGroup(shell::DeletedWorldsPanel::kObjectName, &canvas);
  auto* deleted = holder->AddComponent<shell::DeletedWorldsPanel>();
  // The width of 720 less 20 on either side leaves the list 680, enough for a desktop row of 660.
  auto* box = BuildDialog(holder->transform(), "deletedLayer", "deletedPanel", {720, 560});
  deleted->panel = LayerOf(*box);
  DialogOf(*box).onEscape = [deleted] { deleted->Close(); };
  auto* heading = Ui().CreateText("deletedHeading", &box->transform(), "Deleted worlds", theme.titleFontSize - 4,
                                  theme.textColor, TextAnchor::MiddleLeft);
  heading->fontStyle = platform::FontStyle::Bold;
  UiFactory::Span(RectOf(heading), {0, 1}, {1, 1}, {24, -64}, {-180, -12});
  deleted->closeBtn = Ui().CreateButton("deletedCloseBtn", &box->transform(), "Close");
  UiFactory::Place(RectOf(deleted->closeBtn), {1, 1}, {-20, -14}, {140, 44}, {1, 1});
  auto* about = Ui().CreateText("deletedAbout", &box->transform(),
                                "A deleted world keeps its restore points: open one as a copy, or restore it to bring "
                                "the world back.",
                                theme.smallFontSize - 2, theme.mutedTextColor, TextAnchor::MiddleLeft);
  // The explanation fills 68 to 112 below the upper edge; the list starts at 120.
  UiFactory::Span(RectOf(about), {0, 1}, {1, 1}, {24, -112}, {-24, -68});
  auto* area = Ui().CreatePanel("deletedList", &box->transform(), theme.backgroundColor);
  UiFactory::Span(RectOf(area), {0, 0}, {1, 1}, {20, 20}, {-20, -120});
  // The row's height of 72 is what MakeDeletedWorldRow's button of 46 and its two lines of text
  // are laid out for.
  GameObject* rows = Ui().CreateScrollGrid("deletedRows", &area->transform(),
                                           {platform::Application::IsPhone() ? 620.f : 660.f, 72}, {0, 10});
  deleted->list = &rows->transform();
  deleted->rowTemplate = [](Transform& list) { return MakeDeletedWorldRow(list); };
  auto* empty = Ui().CreateText("deletedEmptyText", &area->transform(), "No deleted worlds have restore points.",
                                theme.fontSize - 2, theme.mutedTextColor, TextAnchor::MiddleCenter);
  deleted->emptyText = &empty->gameObject();
  return *deleted;
}

// Call after the dialogs: this layer fills the screen and, as the last child of the canvas, is
// drawn over them. The Menu gets just the layer, not the label or the bar.
void BuildLoading(Transform& canvas, shell::Menu& menu) {
  const platform::UiStyle& theme = Ui().style();
  auto* layer = Ui().CreatePanel("loading", &canvas, theme.backgroundColor);
  auto* label = Ui().CreateText("loadText", &layer->transform(), "Loading...", theme.titleFontSize,
                                Ui().style().textColor, TextAnchor::MiddleCenter);
  UiFactory::Place(RectOf(label), {0.5f, 0.5f}, {0, 40}, {600, 50}, {0.5f, 0.5f});
  auto* bar = Ui().CreateProgressBar("progress", &layer->transform());
  UiFactory::Place(RectOf(bar), {0.5f, 0.5f}, {0, -20}, {600, 22}, {0.5f, 0.5f});
  layer->gameObject().SetActive(false);
  menu.loading = &layer->gameObject();
}

}  // namespace

// The order of the calls decides what lies on top, since later siblings are drawn over earlier
// ones: background, the safe area with sidebar and panels, the dialogs, then the loading screen.
// The components are created before the panels, because the panel builders take the Menu and the
// LinkButton by reference.
void BuildMenuScene(platform::Scene&) {
  const platform::UiStyle& theme = Ui().style();
  // The world manager and the hotkeys get objects of their own outside the canvas, and exist
  // before the interface is built.
  GameObject::Create(storage::WorldManager::kObjectName)->AddComponent<storage::WorldManager>();
  GameObject::Create("Hotkeys")->AddComponent<tools::Hotkeys>();
  Ui().CreateEventSystem();
  GameObject* canvas = &Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f)->gameObject();
  Transform& root = canvas->transform();
  // A child of the canvas and not of the safe area, so the colour also fills the strip beside a
  // notch.
  Ui().CreatePanel("background", &root, theme.backgroundColor);
  // The screen's own content keeps clear of a phone's notch; the dialogs'
  // shades below cover the whole screen.
  Transform& safe = Ui().CreateGroup("safeArea", &root)->transform();
  safe.gameObject().AddComponent<platform::SafeAreaFitter>();

  Sidebar sidebar = BuildSidebar(safe);
  // Carries the Menu, LinkButton, VersionChecker and PanelHandler together. Panels come and go
  // below it, while this object stays active so that these components keep running.
  auto* middle = Ui().CreateGroup(shell::Menu::kObjectName, &safe);
  // Starts where the sidebar ends and follows the window on the other sides.
  UiFactory::Span(RectOf(middle), {0, 0}, {1, 1}, {Measures().width, 0}, {0, 0});
  auto* menu = middle->AddComponent<shell::Menu>();
  menu->version = sidebar.version;
  menu->canvas = canvas->GetComponent<platform::CanvasScaler>();
  auto* links = middle->AddComponent<shell::LinkButton>();
  auto* versions = middle->AddComponent<shell::VersionChecker>();
  versions->updatePanel = sidebar.updatePanel;
  versions->updateText = sidebar.updateText;
  sidebar.update->onClick.AddListener([links] { links->UpdateClick(); });

  // The handler gets the navigation buttons here and, further down, the panel and content that
  // belong to them. A new panel needs its button, its surface and its content passed on.
  auto* handler = middle->AddComponent<shell::PanelHandler>();
  handler->homeBtn = sidebar.home;
  handler->plannerBtn = sidebar.planner;
  handler->setBtn = sidebar.set;
  handler->calculatorBtn = sidebar.calculator;
  handler->calculatorBtn2 = sidebar.calculator2;
  handler->aboutBtn = sidebar.about;
  handler->discordBtn = sidebar.discord;
  handler->instagramBtn = sidebar.instagram;
  handler->quitBtn = sidebar.quit;
  handler->title = BuildTitle(middle->transform());

  PanelParts planner = BuildPlannerPanel(middle->transform(), *menu);
  PanelParts set = BuildSetPanel(middle->transform(), *menu);
  // The two calculators start as empty framed panels with a heading; their content is added below,
  // once the content objects exist.
  PanelParts calculator = BuildPanel(middle->transform(), "calculatorPanel", "calculatorFullPanel", "Fish Calculator");
  PanelParts calculator2 =
      BuildPanel(middle->transform(), "calculatorPanel2", "calculatorFullPanel2", "Mining Calculator");
  // Passes the safe area as the parent of the credits layer, so its shade covers the sidebar too
  // and is drawn over the middle area built before it.
  PanelParts about = BuildAboutPanel(middle->transform(), safe, *links);
  BuildCalculatorPanel(&calculator.content->transform(), AppUiStyle());
  BuildMiningPanel(&calculator2.content->transform(), AppUiStyle());
  handler->plannerPanel = planner.panel;
  handler->plannerFullPanel = planner.content;
  handler->setPanel = set.panel;
  handler->setFullPanel = set.content;
  handler->calculatorPanel = calculator.panel;
  handler->calculatorFullPanel = calculator.content;
  handler->calculatorPanel2 = calculator2.panel;
  handler->calculatorFullPanel2 = calculator2.content;
  handler->aboutPanel = about.panel;
  handler->aboutFullPanel = about.content;

  // It takes the presses meant for the content fading under it.
  auto* closing = Ui().CreatePanel("closingPanel", &middle->transform(), theme.backgroundColor);
  // Built after the panels inside the middle area, so it covers them but not the sidebar.
  auto* overlay = closing->gameObject().AddComponent<shell::ClosingOverlay>();
  overlay->image = closing;
  // Taken from the handler's constant, so the overlay and the handler work with the same duration.
  overlay->seconds = static_cast<float>(shell::PanelHandler::kClosingSeconds);
  closing->gameObject().SetActive(false);
  handler->closingPanel = &closing->gameObject();
  // After the closing overlay, so that a message stays readable while a panel fades.
  BuildLinkNotice(middle->transform(), *links);
  handler->links = links;

  // From here on the parent is the canvas itself, since a dialog's shade has to reach the screen's
  // edges; BuildDialog keeps the boxes inside the safe area on its own.
  BuildNamePrompt(root, *menu);
  BuildDeletePrompt(root, *menu);
  BuildWorldNameDialog(root);
  shell::DeletedWorldsPanel& deleted = BuildDeletedWorldsPanel(root);
  // The deleted worlds panel is built first, so it can learn of the history's layer just now.
  // BuildHistoryPanel returns the component, whose `panel` is that layer.
  deleted.historyLayer = BuildHistoryPanel(root).panel;
  menu->exampleImg = platform::Resources::LoadTexture("Examples/Example");
  menu->exampleImg1 = platform::Resources::LoadTexture("Examples/Example1");
  // If the text cannot be loaded, the example text is empty. The loop then strips line ends from
  // its end, so "a\n\n" becomes "a"; it tests for empty first, because back() on an empty string
  // is undefined.
  menu->exampleText = platform::Resources::LoadText("Examples/readme").value_or("");
  while (!menu->exampleText.empty() && menu->exampleText.back() == '\n') menu->exampleText.pop_back();
  BuildLoading(root, *menu);
}

}  // namespace scenes
