// The outfit designer: the gender choice, then the character beside a
// simple item browser (a section chooser and a grid of item buttons per
// catalogue list), with clear, break and back buttons and the background
// colour field. The character draws in the main camera's view at whole
// pixels; the interface keeps to the right.
#include <memory>
#include <string>
#include <vector>

#include "outfit/character_view.h"
#include "outfit/equip_handle.h"
#include "outfit/wearables.h"
#include "outfit/wearables_buttons.h"
#include "outfit/wearables_start.h"
#include "platform/ui/button.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/base/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "scenes/outfit_character.h"
#include "scenes/scenes.h"
#include "scenes/app_style.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector2;
using outfit::WearablesList;
using platform::ButtonKind;
using platform::UiFactory;

constexpr float kPanelWidth = 560;

platform::Camera* MakeMainCamera() {
  auto* object = GameObject::Create("Main Camera");
  auto* camera = object->AddComponent<platform::Camera>();
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  return camera;
}

void MakeBackButton(platform::Transform& parent) {
  auto* back = Ui().CreateButton("back", &parent, "Back to Menu", ButtonKind::Accent);
  UiFactory::Place(*back->rectTransform(), {0, 1}, {100, -36}, {180, 48}, {0.5f, 0.5f});
  back->onClick.AddListener([] { platform::Engine::Current().scenes.LoadScene(kMenuScene); });
}

void ShowLoadError(platform::Transform& canvas, const std::string& error) {
  platform::Log::Error(error);
  auto* note = Ui().CreateText("loadError", &canvas, "The wearables could not be loaded:\n" + error,
                               Ui().style().fontSize, Ui().style().dangerColor);
  UiFactory::Place(*note->rectTransform(), {0.5f, 0.5f}, {0, 0}, {1100, 200}, {0.5f, 0.5f});
}

void AddItemButton(GameObject& grid, const outfit::WearablesData& wd, outfit::EquipHandle& eh) {
  auto* button = Ui().CreateButton(wd.name, &grid.transform(), "", ButtonKind::Flat);
  auto* icon = Ui().CreateImage("icon", &button->transform(), platform::Resources::LoadSprite(wd.icon));
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  UiFactory::Stretch(*icon->rectTransform(), {4, 4, 4, 4});
  button->onClick.AddListener([&eh, &wd] { eh.EquipThis(wd); });
}

// Which section's grid shows; shared by the two chooser buttons.
struct Sections {
  std::vector<GameObject*> views;
  platform::Text* title = nullptr;
  int shown = 0;

  void Open(int section) {
    shown = (section + WearablesList::kListCount) % WearablesList::kListCount;
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->SetActive(int(i) == shown);
    title->text = std::string(WearablesList::SectionName(shown));
  }
};

// One grid of item buttons per catalogue list, and a chooser above them.
void MakeSectionBrowser(platform::Transform& panel, const WearablesList& list, outfit::EquipHandle& eh) {
  auto sections = std::make_shared<Sections>();
  sections->title = Ui().CreateLabel("sectionName", &panel, "");
  UiFactory::Place(*sections->title->rectTransform(), {0.5f, 1}, {0, -40}, {320, 44}, {0.5f, 0.5f});
  auto* previous = Ui().CreateButton("previousSection", &panel, "<");
  UiFactory::Place(*previous->rectTransform(), {0, 1}, {44, -40}, {56, 44}, {0.5f, 0.5f});
  auto* next = Ui().CreateButton("nextSection", &panel, ">");
  UiFactory::Place(*next->rectTransform(), {1, 1}, {-44, -40}, {56, 44}, {0.5f, 0.5f});
  auto* area = Ui().CreateGroup("sections", &panel);
  UiFactory::Span(*area->GetComponent<platform::RectTransform>(), {0, 0}, {1, 1}, {0, 150}, {0, -72});
  for (int i = 0; i < WearablesList::kListCount; ++i) {
    GameObject* grid =
        Ui().CreateScrollGrid(std::string(WearablesList::SectionName(i)), &area->transform(), {64, 64}, {8, 8});
    GameObject& view = grid->transform().parent()->gameObject();
    UiFactory::Stretch(*view.GetComponent<platform::RectTransform>());
    for (const outfit::WearablesData& wd : list.List(i)) AddItemButton(*grid, wd, eh);
    sections->views.push_back(&view);
  }
  previous->onClick.AddListener([sections] { sections->Open(sections->shown - 1); });
  next->onClick.AddListener([sections] { sections->Open(sections->shown + 1); });
  sections->Open(0);
}

void MakeOutfitButtons(platform::Transform& panel, outfit::EquipHandle& eh, platform::Camera& camera) {
  auto* clear = Ui().CreateButton("clearer", &panel, "Clear", ButtonKind::Danger);
  UiFactory::Place(*clear->rectTransform(), {0, 0}, {90, 110}, {150, 48}, {0.5f, 0.5f});
  clear->onClick.AddListener([&eh] { eh.ClearAll(); });
  auto* breaker = Ui().CreateButton("breaker", &panel, "Break", ButtonKind::Normal);
  UiFactory::Place(*breaker->rectTransform(), {0, 0}, {250, 110}, {150, 48}, {0.5f, 0.5f});
  breaker->onClick.AddListener([&eh] { eh.BreakAll(); });
  auto* field = Ui().CreateInputField("colorInput", &panel, "");
  UiFactory::Place(*field->rectTransform(), {0, 0}, {140, 46}, {250, 44}, {0.5f, 0.5f});
  auto* buttons = panel.gameObject().AddComponent<outfit::WearablesButtons>();
  buttons->colorInput = field;
  buttons->placeholder = dynamic_cast<platform::Text*>(field->placeholder.assigned());
  buttons->mainCamera = &camera;
  auto* hint = Ui().CreateText("colorHint", &panel, "Background: a colour code or name", Ui().style().smallFontSize,
                               Ui().style().mutedTextColor, platform::TextAnchor::MiddleLeft);
  UiFactory::Place(*hint->rectTransform(), {0, 0}, {410, 46}, {260, 44}, {0.5f, 0.5f});
}

GameObject* MakeGenderChoice(platform::Transform& canvas, GameObject& character) {
  auto* panel = Ui().CreatePanel("genderChoice", &canvas, Ui().style().dimColor);
  auto* question = Ui().CreateText("question", &panel->transform(), "Dress a male or a female character?",
                                   Ui().style().titleFontSize, Ui().style().textColor);
  UiFactory::Place(*question->rectTransform(), {0.5f, 0.5f}, {0, 80}, {800, 60}, {0.5f, 0.5f});
  auto* start = panel->gameObject().AddComponent<outfit::WearablesStart>();
  start->eh = &character;
  start->male = Ui().CreateButton("male", &panel->transform(), "Male", ButtonKind::Accent);
  UiFactory::Place(*start->male->rectTransform(), {0.5f, 0.5f}, {-110, 0}, {180, 56}, {0.5f, 0.5f});
  start->female = Ui().CreateButton("female", &panel->transform(), "Female", ButtonKind::Accent);
  UiFactory::Place(*start->female->rectTransform(), {0.5f, 0.5f}, {110, 0}, {180, 56}, {0.5f, 0.5f});
  return &panel->gameObject();
}

}  // namespace

void BuildSetScene(platform::Scene&) {
  Ui().CreateEventSystem();
  platform::Camera* camera = MakeMainCamera();
  auto* canvas = Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f);
  LoadedWearables loaded = LoadShippedWearables();
  if (!loaded.list) {
    ShowLoadError(canvas->transform(), loaded.error);
    MakeBackButton(canvas->transform());
    return;
  }
  auto* holder = GameObject::Create("Wearables");
  auto* wearables = holder->AddComponent<outfit::Wearables>(std::move(*loaded.list));

  auto* panel = Ui().CreatePanel("itemPanel", &canvas->transform(), Ui().style().surfaceColor);
  UiFactory::Span(*panel->rectTransform(), {1, 0}, {1, 1}, {-kPanelWidth, 0}, {0, 0});
  auto* hint = Ui().CreateText("baseObj", &canvas->transform(), "Press an item to put it on, again to take it off",
                               Ui().style().smallFontSize, Ui().style().textColor, platform::TextAnchor::MiddleLeft);
  UiFactory::Place(*hint->rectTransform(), {0, 0}, {300, 30}, {560, 40}, {0.5f, 0.5f});

  outfit::EquipHandle* eh = BuildCharacter(*wearables, nullptr, &hint->gameObject());
  eh->gameObject().AddComponent<outfit::CharacterView>()->camera = camera;
  MakeSectionBrowser(panel->transform(), wearables->wearablesDB, *eh);
  MakeOutfitButtons(panel->transform(), *eh, *camera);
  MakeBackButton(canvas->transform());
  MakeGenderChoice(canvas->transform(), eh->gameObject());
}

}  // namespace scenes
