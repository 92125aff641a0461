// The menu screen: a sidebar of navigation buttons on the left, and on the
// right ("Middle Panel") the title or one of five panels: the world list,
// the outfit designer's entry, the two calculators and the about page.
// Overlays above: the closing animation, the loading screen and the two
// dialogs (new world name, delete confirmation).
#include <array>

#include "platform/ui/button.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/calculator_panels.h"
#include "scenes/scenes.h"
#include "scenes/ui_kit.h"
#include "shell/about_panel.h"
#include "shell/closing_overlay.h"
#include "shell/menu.h"
#include "shell/panel_handler.h"
#include "shell/planner_slot.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "shell/prompt_check.h"
#include "storage/world_manager.h"
#include "tools/hotkeys.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;
using platform::Transform;
using platform::Vector2;

constexpr float kSidebarWidth = 280;
constexpr float kNavButtonHeight = 52;
constexpr float kNavGap = 10;

platform::RectTransform& RectOf(GameObject* object) { return *object->GetComponent<platform::RectTransform>(); }
template <class C>
platform::RectTransform& RectOf(C* component) { return *component->rectTransform(); }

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
};

platform::Button* NavButton(Transform& parent, const char* name, const char* caption, int slot,
                            ButtonKind kind = ButtonKind::Flat) {
  auto* button = MakeButton(name, parent, caption, kind);
  PlaceFixed(RectOf(button), {0.5f, 1}, {0, -130 - slot * (kNavButtonHeight + kNavGap)},
             {kSidebarWidth - 40, kNavButtonHeight}, {0.5f, 1});
  return button;
}

platform::Button* LinkButton(Transform& parent, const char* name, const char* caption, float x) {
  auto* button = MakeButton(name, parent, caption, ButtonKind::Normal, AppTheme().bodySize);
  PlaceFixed(RectOf(button), {0, 0}, {x, 118}, {110, 40}, {0, 0});
  return button;
}

Sidebar BuildSidebar(Transform& canvas) {
  const Theme& theme = AppTheme();
  auto* bar = MakePanel("Sidebar", canvas, theme.sidebar);
  Place(RectOf(bar), {0, 0}, {0, 1}, {0, 0}, {kSidebarWidth, 0});
  auto* name = MakeText("appName", bar->transform(), "Quorvel Tools", theme.headingSize, TextAnchor::MiddleCenter,
                        theme.accent);
  name->fontStyle = platform::FontStyle::Bold;
  PlaceFixed(RectOf(name), {0.5f, 1}, {0, -40}, {kSidebarWidth - 20, 50}, {0.5f, 1});
  auto* tagline = MakeText("tagline", bar->transform(), "Plan before you build", theme.bodySize - 2,
                           TextAnchor::MiddleCenter, theme.textMuted);
  PlaceFixed(RectOf(tagline), {0.5f, 1}, {0, -88}, {kSidebarWidth - 20, 24}, {0.5f, 1});

  Sidebar s{};
  s.home = NavButton(bar->transform(), "homeBtn", "Home", 0);
  s.planner = NavButton(bar->transform(), "plannerBtn", "World Planner", 1);
  s.set = NavButton(bar->transform(), "setBtn", "Outfit Designer", 2);
  s.calculator = NavButton(bar->transform(), "calculatorBtn", "Fish Calculator", 3);
  s.calculator2 = NavButton(bar->transform(), "calculatorBtn2", "Mining Calculator", 4);
  s.about = NavButton(bar->transform(), "aboutBtn", "About", 5);
  s.discord = LinkButton(bar->transform(), "discordBtn", "Discord", 24);
  s.instagram = LinkButton(bar->transform(), "instagramBtn", "Instagram", 146);
  s.quit = MakeButton("quitBtn", bar->transform(), "Quit", ButtonKind::Danger);
  PlaceFixed(RectOf(s.quit), {0.5f, 0}, {0, 56}, {kSidebarWidth - 40, 48}, {0.5f, 0});
  s.version = MakeText("version", bar->transform(), "Version: ", theme.bodySize - 4, TextAnchor::MiddleCenter,
                       theme.textMuted);
  PlaceFixed(RectOf(s.version), {0.5f, 0}, {0, 14}, {kSidebarWidth - 20, 28}, {0.5f, 0});
  return s;
}

GameObject* BuildTitle(Transform& middle) {
  const Theme& theme = AppTheme();
  auto* title = MakeGroup("title", middle);
  auto* big = MakeText("titleText", title->transform(), "Quorvel Tools", theme.titleSize, TextAnchor::MiddleCenter,
                       theme.accent);
  big->fontStyle = platform::FontStyle::Bold;
  PlaceFixed(RectOf(big), {0.5f, 0.5f}, {0, 90}, {900, 90});
  auto* line = MakeText("subtitle", title->transform(),
                        "Plan your worlds and outfits here, then build them in the game.", theme.labelSize + 2,
                        TextAnchor::MiddleCenter, theme.text);
  PlaceFixed(RectOf(line), {0.5f, 0.5f}, {0, 20}, {900, 40});
  auto* hint = MakeText("hint", title->transform(),
                        "World Planner: an 80 x 60 grid with blocks, backgrounds, props, specials and wiring.\n"
                        "Outfit Designer: dress a character by the game's rules.\n"
                        "Fish and Mining Calculators: what your catch and your gems are worth.",
                        theme.bodySize, TextAnchor::UpperCenter, theme.textMuted);
  PlaceFixed(RectOf(hint), {0.5f, 0.5f}, {0, -90}, {900, 120});
  return title;
}

// A world-list entry: the thumbnail as a button over most of the card (so a
// click on the card's centre opens the world), the name below, and a small
// delete button in the corner.
shell::PlannerSlot* MakeWorldEntry(Transform& grid, const std::string& world) {
  const Theme& theme = AppTheme();
  auto* card = MakePanel(world, grid, theme.panelRaised);
  auto* slot = MakeGroup("slot", card->transform());
  auto* picture = MakeButton("picture", slot->transform(), "", ButtonKind::Flat);
  Place(RectOf(picture), {0, 0}, {1, 1}, {8, 40}, {-8, -8});
  auto* holder = picture->gameObject().GetComponent<platform::Image>();
  holder->color = theme.field;
  holder->preserveAspect = true;
  auto* name = MakeText("worldName", slot->transform(), world, theme.bodySize, TextAnchor::MiddleCenter);
  Place(RectOf(name), {0, 0}, {1, 0}, {8, 6}, {-8, 36});
  auto* remove = MakeButton("deletebtn", slot->transform(), "X", ButtonKind::Danger, theme.bodySize);
  PlaceFixed(RectOf(remove), {1, 1}, {-12, -12}, {34, 34}, {1, 1});
  auto* entry = slot->AddComponent<shell::PlannerSlot>();
  entry->btn = picture;
  entry->imageHolder = holder;
  entry->deletebtn = remove;
  return entry;
}

struct PanelParts {
  GameObject* panel;
  GameObject* content;
};

// A panel over the middle area with a heading; its content appears a
// moment after the panel.
PanelParts BuildPanel(Transform& middle, const char* panelName, const char* contentName, const char* heading) {
  const Theme& theme = AppTheme();
  auto* panel = MakePanel(panelName, middle, theme.panel);
  Stretch(RectOf(panel), 24);
  auto* content = MakeGroup(contentName, panel->transform());
  auto* head = MakeText("heading", content->transform(), heading, theme.headingSize, TextAnchor::MiddleLeft);
  head->fontStyle = platform::FontStyle::Bold;
  Place(RectOf(head), {0, 1}, {1, 1}, {28, -70}, {-28, -16});
  return {&panel->gameObject(), content};
}

PanelParts BuildPlannerPanel(Transform& middle, shell::Menu& menu) {
  const Theme& theme = AppTheme();
  PanelParts parts = BuildPanel(middle, "plannerPanel", "plannerFullPanel", "Your Worlds");
  auto* create = MakeButton("newWorldBtn", parts.content->transform(), "+ New World", ButtonKind::Accent);
  PlaceFixed(RectOf(create), {1, 1}, {-28, -18}, {200, 48}, {1, 1});
  create->onClick.AddListener([&menu] { menu.NewClick(); });
  auto* list = MakePanel("worldList", parts.content->transform(), theme.background);
  Place(RectOf(list), {0, 0}, {1, 1}, {28, 28}, {-28, -86});
  menu.grid = &MakeScrollGrid("grid", list->transform(), {250, 220}, {18, 18})->transform();
  menu.entryTemplate = [](Transform& grid, const std::string& world) { return MakeWorldEntry(grid, world); };
  return parts;
}

PanelParts BuildSetPanel(Transform& middle, shell::Menu& menu) {
  const Theme& theme = AppTheme();
  PanelParts parts = BuildPanel(middle, "setPanel", "setFullPanel", "Outfit Designer");
  auto* text = MakeText("setText", parts.content->transform(),
                        "Dress a male or female character in the game's wearables, slot by slot,\n"
                        "list the outfit as text and save it as a picture.",
                        theme.labelSize, TextAnchor::UpperLeft, theme.text);
  Place(RectOf(text), {0, 1}, {1, 1}, {28, -170}, {-28, -90});
  auto* start = MakeButton("setStartBtn", parts.content->transform(), "Start Designing", ButtonKind::Accent);
  PlaceFixed(RectOf(start), {0, 1}, {28, -200}, {260, 56}, {0, 1});
  start->onClick.AddListener([&menu] { menu.NewSet(); });
  return parts;
}

PanelParts BuildAboutPanel(Transform& middle, Transform& canvas) {
  const Theme& theme = AppTheme();
  PanelParts parts = BuildPanel(middle, "aboutPanel", "aboutFullPanel", "About");
  auto* text = MakeText("aboutText", parts.content->transform(),
                        "Quorvel Tools is a planning companion for the sandbox game Quorvel.\n\n"
                        "Worlds are kept in the \"Quorvel Tools Data\" folder of your documents,\n"
                        "saved when you leave the planner and automatically every minute,\n"
                        "with the last ten automatic saves kept in \"Restore Point\".\n"
                        "World and outfit pictures go to \"QuorvelToolsScreenshots\" in your pictures.",
                        theme.bodySize, TextAnchor::UpperLeft, theme.text);
  Place(RectOf(text), {0, 0}, {1, 1}, {28, 100}, {-28, -90});
  auto* credits = MakeButton("creditsBtn", parts.content->transform(), "Credits");
  PlaceFixed(RectOf(credits), {0, 0}, {28, 28}, {180, 48}, {0, 0});

  auto* popup = MakePanel("creditsPopup", canvas, theme.panelRaised);
  PlaceFixed(RectOf(popup), {0.5f, 0.5f}, {kSidebarWidth / 2, 0}, {520, 340});
  auto* about = popup->gameObject().AddComponent<shell::AboutPanel>();
  auto* body = MakeText("credits", popup->transform(), "Special Credits To:\n", theme.bodySize, TextAnchor::UpperLeft);
  Place(RectOf(body), {0, 0}, {1, 1}, {24, 80}, {-24, -24});
  auto* close = MakeButton("creditsCloseBtn", popup->transform(), "Close");
  PlaceFixed(RectOf(close), {0.5f, 0}, {0, 20}, {160, 44}, {0.5f, 0});
  about->abt = &popup->gameObject();
  about->btn = close;
  popup->gameObject().SetActive(false);
  credits->onClick.AddListener([popup] { popup->gameObject().SetActive(true); });
  return parts;
}

// A dimmed layer over the whole screen holding a centred dialog box.
platform::Image* BuildDialog(Transform& canvas, const char* layerName, const char* boxName, Vector2 size) {
  auto* layer = MakePanel(layerName, canvas, AppTheme().dim);
  auto* box = MakePanel(boxName, layer->transform(), AppTheme().panelRaised);
  PlaceFixed(RectOf(box), {0.5f, 0.5f}, {0, 0}, size);
  layer->gameObject().SetActive(false);
  return box;
}

void BuildNamePrompt(Transform& canvas, shell::Menu& menu) {
  const Theme& theme = AppTheme();
  auto* box = BuildDialog(canvas, "namePrompt", "nameBox", {520, 250});
  menu.namePrompt = &box->transform().parent()->gameObject();
  auto* heading = MakeText("nameHeading", box->transform(), "Name your new world", theme.labelSize + 2,
                           TextAnchor::MiddleLeft);
  Place(RectOf(heading), {0, 1}, {1, 1}, {24, -60}, {-24, -16});
  auto* input = MakeInputField("nameInput", box->transform(), "World name");
  Place(RectOf(input), {0, 1}, {1, 1}, {24, -118}, {-24, -70});
  auto* error = MakeText("errorText", box->transform(), "Please type a name for the world.", theme.bodySize - 2,
                         TextAnchor::MiddleLeft, theme.danger);
  Place(RectOf(error), {0, 1}, {1, 1}, {24, -152}, {-24, -122});
  error->gameObject().SetActive(false);
  auto* create = MakeButton("createBtn", box->transform(), "Create", ButtonKind::Accent);
  PlaceFixed(RectOf(create), {1, 0}, {-24, 20}, {150, 46}, {1, 0});
  auto* cancel = MakeButton("cancelBtn", box->transform(), "Cancel");
  PlaceFixed(RectOf(cancel), {1, 0}, {-188, 20}, {150, 46}, {1, 0});
  menu.nameInput = input;
  menu.errorText = error;
  create->onClick.AddListener([&menu] { menu.SetName(); });
  cancel->onClick.AddListener([&menu] { menu.CancelName(); });
  input->onEndEdit.AddListener([&menu](const std::string&) {
    if (platform::Engine::Current().input.GetKeyDown(platform::KeyCode::Return)) menu.SetName();
  });
}

void BuildDeletePrompt(Transform& canvas, shell::Menu& menu) {
  const Theme& theme = AppTheme();
  auto* box = BuildDialog(canvas, "promptLayer", "prompt", {480, 210});
  auto* question = MakeText("question", box->transform(), "Delete this world?\nIts restore points are kept.",
                            theme.labelSize, TextAnchor::MiddleCenter);
  Place(RectOf(question), {0, 0}, {1, 1}, {20, 80}, {-20, -20});
  auto* yes = MakeButton("yesBtn", box->transform(), "Delete", ButtonKind::Danger);
  PlaceFixed(RectOf(yes), {0.5f, 0}, {-90, 20}, {160, 46}, {0.5f, 0});
  auto* no = MakeButton("noBtn", box->transform(), "Keep", ButtonKind::Normal);
  PlaceFixed(RectOf(no), {0.5f, 0}, {90, 20}, {160, 46}, {0.5f, 0});
  auto* check = box->gameObject().AddComponent<shell::PromptCheck>();
  check->yesBtn = yes;
  check->noBtn = no;
  check->panel = &box->transform().parent()->gameObject();
  menu.prompt = check->panel;
  menu.yesBtn = yes;
  menu.noBtn = no;
}

void BuildLoading(Transform& canvas, shell::Menu& menu) {
  const Theme& theme = AppTheme();
  auto* layer = MakePanel("loading", canvas, theme.background);
  auto* label = MakeText("loadText", layer->transform(), "Loading...", theme.headingSize, TextAnchor::MiddleCenter);
  PlaceFixed(RectOf(label), {0.5f, 0.5f}, {0, 40}, {600, 50});
  auto* bar = MakeProgressBar("progress", layer->transform());
  PlaceFixed(RectOf(bar), {0.5f, 0.5f}, {0, -20}, {600, 22});
  layer->gameObject().SetActive(false);
  menu.loading = &layer->gameObject();
}

}  // namespace

void BuildMenuScene(platform::Scene&) {
  const Theme& theme = AppTheme();
  GameObject::Create(storage::WorldManager::kObjectName)->AddComponent<storage::WorldManager>();
  GameObject::Create("Hotkeys")->AddComponent<tools::Hotkeys>();
  MakeEventSystem();
  GameObject* canvas = MakeCanvas("Canvas");
  Transform& root = canvas->transform();
  MakePanel("background", root, theme.background);

  Sidebar sidebar = BuildSidebar(root);
  auto* middle = MakeGroup(shell::Menu::kObjectName, root);
  Place(RectOf(middle), {0, 0}, {1, 1}, {kSidebarWidth, 0}, {0, 0});
  auto* menu = middle->AddComponent<shell::Menu>();
  menu->version = sidebar.version;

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
  PanelParts calculator = BuildPanel(middle->transform(), "calculatorPanel", "calculatorFullPanel", "Fish Calculator");
  PanelParts calculator2 =
      BuildPanel(middle->transform(), "calculatorPanel2", "calculatorFullPanel2", "Mining Calculator");
  PanelParts about = BuildAboutPanel(middle->transform(), root);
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

  auto* closing = MakePanel("closingPanel", middle->transform(), theme.background);
  closing->raycastTarget = false;
  auto* overlay = closing->gameObject().AddComponent<shell::ClosingOverlay>();
  overlay->image = closing;
  closing->gameObject().SetActive(false);
  handler->closingPanel = &closing->gameObject();

  BuildNamePrompt(root, *menu);
  BuildDeletePrompt(root, *menu);
  menu->exampleImg = platform::Resources::LoadTexture("Examples/Example");
  menu->exampleImg1 = platform::Resources::LoadTexture("Examples/Example1");
  menu->exampleText = platform::Resources::LoadText("Examples/readme").value_or("");
  while (!menu->exampleText.empty() && menu->exampleText.back() == '\n') menu->exampleText.pop_back();
  BuildLoading(root, *menu);
}

}  // namespace scenes
