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
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input_field.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "scenes/outfit_character.h"
#include "scenes/scenes.h"
#include "scenes/ui_kit.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector2;
using outfit::WearablesList;

constexpr float kPanelWidth = 560;

platform::Camera* MakeMainCamera() {
  auto* object = GameObject::Create("Main Camera");
  auto* camera = object->AddComponent<platform::Camera>();
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  return camera;
}

void MakeBackButton(platform::Transform& parent) {
  auto* back = MakeButton("back", parent, "Back to Menu", ButtonKind::Accent);
  PlaceFixed(*back->rectTransform(), {0, 1}, {100, -36}, {180, 48});
  back->onClick.AddListener([] { platform::Engine::Current().scenes.LoadScene(kMenuScene); });
}

void ShowLoadError(platform::Transform& canvas, const std::string& error) {
  platform::Log::Error(error);
  auto* note = MakeText("loadError", canvas, "The wearables could not be loaded:\n" + error, AppTheme().labelSize,
                        platform::TextAnchor::MiddleCenter, AppTheme().danger);
  PlaceFixed(*note->rectTransform(), {0.5f, 0.5f}, {0, 0}, {1100, 200});
}

void AddItemButton(GameObject& grid, const outfit::WearablesData& wd, outfit::EquipHandle& eh) {
  auto* button = MakeButton(wd.name, grid.transform(), "", ButtonKind::Flat);
  auto* icon = MakePanel("icon", button->transform(), platform::Color::White());
  icon->sprite = platform::Resources::LoadSprite(wd.icon);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Stretch(*icon->rectTransform(), 4);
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
  sections->title = MakeText("sectionName", panel, "", AppTheme().headingSize - 6, platform::TextAnchor::MiddleCenter);
  PlaceFixed(*sections->title->rectTransform(), {0.5f, 1}, {0, -40}, {320, 44});
  auto* previous = MakeButton("previousSection", panel, "<");
  PlaceFixed(*previous->rectTransform(), {0, 1}, {44, -40}, {56, 44});
  auto* next = MakeButton("nextSection", panel, ">");
  PlaceFixed(*next->rectTransform(), {1, 1}, {-44, -40}, {56, 44});
  auto* area = MakeGroup("sections", panel);
  Place(*area->GetComponent<platform::RectTransform>(), {0, 0}, {1, 1}, {0, 150}, {0, -72});
  for (int i = 0; i < WearablesList::kListCount; ++i) {
    GameObject* grid = MakeScrollGrid(std::string(WearablesList::SectionName(i)), area->transform(), {64, 64}, {8, 8});
    GameObject& view = grid->transform().parent()->gameObject();
    Stretch(*view.GetComponent<platform::RectTransform>());
    for (const outfit::WearablesData& wd : list.List(i)) AddItemButton(*grid, wd, eh);
    sections->views.push_back(&view);
  }
  previous->onClick.AddListener([sections] { sections->Open(sections->shown - 1); });
  next->onClick.AddListener([sections] { sections->Open(sections->shown + 1); });
  sections->Open(0);
}

void MakeOutfitButtons(platform::Transform& panel, outfit::EquipHandle& eh, platform::Camera& camera) {
  auto* clear = MakeButton("clearer", panel, "Clear", ButtonKind::Danger);
  PlaceFixed(*clear->rectTransform(), {0, 0}, {90, 110}, {150, 48});
  clear->onClick.AddListener([&eh] { eh.ClearAll(); });
  auto* breaker = MakeButton("breaker", panel, "Break", ButtonKind::Normal);
  PlaceFixed(*breaker->rectTransform(), {0, 0}, {250, 110}, {150, 48});
  breaker->onClick.AddListener([&eh] { eh.BreakAll(); });
  auto* field = MakeInputField("colorInput", panel, "");
  PlaceFixed(*field->rectTransform(), {0, 0}, {140, 46}, {250, 44});
  auto* buttons = panel.gameObject().AddComponent<outfit::WearablesButtons>();
  buttons->colorInput = field;
  buttons->placeholder = dynamic_cast<platform::Text*>(field->placeholder.assigned());
  buttons->mainCamera = &camera;
  auto* hint = MakeText("colorHint", panel, "Background: a colour code or name", AppTheme().bodySize,
                        platform::TextAnchor::MiddleLeft, AppTheme().textMuted);
  PlaceFixed(*hint->rectTransform(), {0, 0}, {410, 46}, {260, 44});
}

GameObject* MakeGenderChoice(platform::Transform& canvas, GameObject& character) {
  auto* panel = MakePanel("genderChoice", canvas, AppTheme().dim);
  Stretch(*panel->rectTransform());
  auto* question = MakeText("question", panel->transform(), "Dress a male or a female character?", AppTheme().headingSize,
                            platform::TextAnchor::MiddleCenter);
  PlaceFixed(*question->rectTransform(), {0.5f, 0.5f}, {0, 80}, {800, 60});
  auto* start = panel->gameObject().AddComponent<outfit::WearablesStart>();
  start->eh = &character;
  start->male = MakeButton("male", panel->transform(), "Male", ButtonKind::Accent);
  PlaceFixed(*start->male->rectTransform(), {0.5f, 0.5f}, {-110, 0}, {180, 56});
  start->female = MakeButton("female", panel->transform(), "Female", ButtonKind::Accent);
  PlaceFixed(*start->female->rectTransform(), {0.5f, 0.5f}, {110, 0}, {180, 56});
  return &panel->gameObject();
}

}  // namespace

void BuildSetScene(platform::Scene&) {
  MakeEventSystem();
  platform::Camera* camera = MakeMainCamera();
  auto* canvas = MakeCanvas("Canvas");
  LoadedWearables loaded = LoadShippedWearables();
  if (!loaded.list) {
    ShowLoadError(canvas->transform(), loaded.error);
    MakeBackButton(canvas->transform());
    return;
  }
  auto* holder = GameObject::Create("Wearables");
  auto* wearables = holder->AddComponent<outfit::Wearables>(std::move(*loaded.list));

  auto* panel = MakePanel("itemPanel", canvas->transform(), AppTheme().panel);
  Place(*panel->rectTransform(), {1, 0}, {1, 1}, {-kPanelWidth, 0}, {0, 0});
  auto* hint = MakeText("baseObj", canvas->transform(), "Press an item to put it on, again to take it off",
                        AppTheme().bodySize, platform::TextAnchor::MiddleLeft, AppTheme().text);
  PlaceFixed(*hint->rectTransform(), {0, 0}, {300, 30}, {560, 40});

  outfit::EquipHandle* eh = BuildCharacter(*wearables, nullptr, &hint->gameObject());
  eh->gameObject().AddComponent<outfit::CharacterView>()->camera = camera;
  MakeSectionBrowser(panel->transform(), wearables->wearablesDB, *eh);
  MakeOutfitButtons(panel->transform(), *eh, *camera);
  MakeBackButton(canvas->transform());
  MakeGenderChoice(canvas->transform(), eh->gameObject());
}

}  // namespace scenes
