// The world planner: the grid's camera, the item catalogue, the world keeper
// ("Save Manager"), the placement root ("Block Placement") with the build
// system and the undo history, the interface over the world, and the custom
// block slots ("Custom Handler") in the palette's customs grid.
#include "custom/custom_slots_builder.h"
#include "export/to_png.h"
#include "placement/build_system.h"
#include "placement/handler.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/ui/button.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_scaler.h"
#include "tools/cam.h"
#include "tools/hotkeys.h"
#include "tools/planner_menu.h"
#include "tools/palette_builder.h"
#include "tools/planner_menu_builder.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "scenes/app_style.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;
using platform::UiFactory;

// The whole 80 x 60 grid (cells -39 ... 40 and -29 ... 30) with a margin.
constexpr platform::Vector3 kGridCentre{0.5f, 0.5f, -10};
constexpr float kWholeGridHalfHeight = 32;
// The tool bar's strip along the top edge, which the world does not show under.
constexpr float kToolBarHeight = 64;

platform::Camera* BuildCamera() {
  auto* object = GameObject::Create("Main Camera");
  object->transform().set_localPosition(kGridCentre);
  auto* camera = object->AddComponent<platform::Camera>();
  camera->orthographicSize = kWholeGridHalfHeight;
  camera->backgroundColor = platform::Color::Rgb(28, 32, 44);
  return camera;
}

struct PlannerInterface {
  platform::Transform* canvas;
  platform::Text* coord;
  platform::Text* notice;
};

// The labels over the world; the tool bar and its panels are the planner
// menu's own.
PlannerInterface BuildInterface() {
  const platform::UiStyle& theme = Ui().style();
  Ui().CreateEventSystem();
  auto* canvas = Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f);
  PlannerInterface ui{};
  ui.canvas = &canvas->transform();
  auto* coordBox = Ui().CreatePanel("coordBox", &canvas->transform(), theme.dimColor);
  UiFactory::Place(*coordBox->rectTransform(), {1, 0}, {-12, 12}, {120, 36}, {1, 0});
  coordBox->raycastTarget = false;
  ui.coord = Ui().CreateText("coord", &coordBox->transform(), "", theme.fontSize, Ui().style().textColor,
                             TextAnchor::MiddleCenter);
  ui.notice = Ui().CreateText("autoSave", &canvas->transform(), "", theme.smallFontSize, Ui().style().textColor,
                              TextAnchor::LowerLeft);
  UiFactory::Span(*ui.notice->rectTransform(), {0, 0}, {1, 0}, {16, 12}, {-150, 96});
  return ui;
}

// The 80 x 60 world as a sky that darkens upward, drawn under every item so
// the grid's edges show against the view around it.
void BuildWorldArea() {
  constexpr int kRows = 60;
  platform::Bitmap sky(1, kRows);
  for (int y = 0; y < kRows; ++y) {
    float t = static_cast<float>(y) / (kRows - 1);
    sky.at(0, y) = platform::ToRgba8(
        {platform::Lerp(0.55f, 0.30f, t), platform::Lerp(0.75f, 0.52f, t), platform::Lerp(0.95f, 0.82f, t), 1});
  }
  auto* object = GameObject::Create("World Area");
  object->transform().set_localPosition({0.5f, 0.5f, 0});
  object->transform().set_localScale({80, 1, 1});
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite =
      platform::Sprite::Create(std::make_shared<platform::Texture>(std::move(sky)), 1, {0.5f, 0.5f}, "World Area");
  renderer->sortingOrder = -100;
}

// Thin lines along every cell border of the 80 x 60 grid, 8 pixels a cell.
GameObject* BuildGridLines() {
  constexpr int kCell = 8;
  constexpr int kColumns = 80, kRows = 60;
  platform::Bitmap lines(kColumns * kCell, kRows * kCell);
  const platform::Rgba8 line{255, 255, 255, 70};
  for (int y = 0; y < lines.height(); ++y)
    for (int x = 0; x < lines.width(); ++x)
      if (x % kCell == 0 || y % kCell == 0) lines.at(x, y) = line;
  auto texture = std::make_shared<platform::Texture>(std::move(lines));
  auto* object = GameObject::Create("grid");
  object->transform().set_localPosition({0.5f, 0.5f, 0});
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = platform::Sprite::Create(texture, kCell, {0.5f, 0.5f}, "Grid");
  renderer->sortingOrder = 15;
  object->SetActive(false);
  return object;
}

// The notice shown after a world picture is written.
GameObject* MakePictureNotice(platform::Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("pictureNotice", &canvas, theme.panelColor);
  UiFactory::Place(*box->rectTransform(), {0.5f, 0}, {0, 90}, {900, 44}, {0.5f, 0});
  auto* text = Ui().CreateText("Text", &box->transform(), "", theme.smallFontSize, Ui().style().textColor,
                               TextAnchor::MiddleCenter);
  UiFactory::Stretch(*text->rectTransform(), {8, 8, 8, 8});
  return &box->gameObject();
}

// The camera's frame: a safe-area panel with markers at the left, right
// and bottom limits of the usable view, and the area below the tool bar
// where the world shows.
platform::RectTransform* WireCamera(platform::Camera& camera, platform::Transform& canvas, tools::PlannerMenu& menu) {
  auto* cam = camera.gameObject().AddComponent<tools::Cam>();
  cam->thisCam = &camera;
  cam->menu = &menu;
  cam->moveButton = menu.moveBtn.get();
  cam->canvas = canvas.gameObject().GetComponent<platform::CanvasScaler>();
  auto* notch = Ui().CreateGroup("notch", &canvas);
  notch->transform().SetAsFirstSibling();
  cam->notch = notch->GetComponent<platform::RectTransform>();
  auto marker = [&](const char* name, platform::Vector2 anchor) {
    auto* object = platform::GameObject::Create(name, &notch->transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    UiFactory::Place(*rect, anchor, {0, 0}, {0, 0}, {0.5f, 0.5f});
    return rect;
  };
  cam->notchLeft = marker("notchLeft", {0, 0.5f});
  cam->notchRight = marker("notchRight", {1, 0.5f});
  cam->notchBottom = marker("notchBottom", {0.5f, 0});
  auto* view = Ui().CreateGroup("viewPort", &canvas);
  view->transform().SetAsFirstSibling();
  UiFactory::Span(*view->GetComponent<platform::RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, -kToolBarHeight});
  cam->viewPort = view->GetComponent<platform::RectTransform>();
  return cam->viewPort;
}

}  // namespace

exporter::ToPNG* BuildExporter(GameObject& placementRoot, platform::Transform* canvas) {
  auto* object = GameObject::Create("Export Camera");
  object->transform().set_localPosition(exporter::ToPNG::kNormalPosition);
  auto* camera = object->AddComponent<platform::Camera>();
  camera->set_enabled(false);
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  auto* exporter = object->AddComponent<exporter::ToPNG>();
  exporter->thisCam = camera;
  exporter->format = exporter::Format::Png;
  exporter->blockPlacement = &placementRoot;
  exporter->canvas = canvas;
  exporter->noticeTemplate = MakePictureNotice;
  return exporter;
}

void BuildPlannerScene(platform::Scene&) {
  platform::Camera* camera = BuildCamera();
  BuildWorldArea();
  auto* catalogue = GameObject::Create("Handler")->AddComponent<placement::Handler>();
  GameObject* root = GameObject::Create(placement::kPlacementRootName);
  auto* build = root->AddComponent<placement::BuildSystem>();
  auto* undo = root->AddComponent<placement::UndoRedo>();
  build->undoredo = undo;
  build->cam = camera;
  undo->bs = build;

  PlannerInterface ui = BuildInterface();
  auto* exporter = BuildExporter(*root, ui.canvas);
  build->coord = ui.coord;
  auto* xml = GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
  xml->placement = root;
  xml->autoSave = ui.notice;
  xml->exporter = exporter;
  exporter->manager = xml;

  GameObject::Create("Hotkeys")->AddComponent<tools::Hotkeys>();
  tools::BuildContext context;
  context.placement = root;
  context.buildSystem = build;
  context.undoRedo = undo;
  context.xml = xml;
  context.grid = BuildGridLines();
  context.pngConvert = exporter;
  tools::PlannerMenu* menu = tools::BuildPlannerMenu(*ui.canvas, context);
  platform::RectTransform* viewPort = WireCamera(*camera, *ui.canvas, *menu);

  tools::PaletteContext palette;
  palette.buildSystem = build;
  palette.menu = menu;
  palette.handler = catalogue;
  palette.viewPort = viewPort;
  palette.style = AppUiStyle();
  palette.chosenColor = Ui().style().accentColor;
  tools::Palette built = tools::BuildPalette(*ui.canvas, palette);

  custom::CustomSlotsContext customs;
  customs.customs = built.inv ? built.inv->customs.get() : nullptr;
  customs.manager = xml;
  customs.style = AppUiStyle();
  custom::BuildCustomSlots(customs);
}

}  // namespace scenes
