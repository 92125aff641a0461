// The world planner: the grid's camera, the item catalogue, the world keeper
// ("Save Manager"), the placement root ("Block Placement") with the build
// system and the undo history, and the interface over the world.
#include "export/to_png.h"
#include "placement/build_system.h"
#include "placement/handler.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "scenes/scenes.h"
#include "scenes/ui_kit.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;

// The whole 80 x 60 grid (cells -39 ... 40 and -29 ... 30) with a margin.
constexpr platform::Vector3 kGridCentre{0.5f, 0.5f, -10};
constexpr float kWholeGridHalfHeight = 32;

platform::Camera* BuildCamera() {
  auto* object = GameObject::Create("Main Camera");
  object->transform().localPosition = kGridCentre;
  auto* camera = object->AddComponent<platform::Camera>();
  camera->orthographicSize = kWholeGridHalfHeight;
  camera->backgroundColor = platform::Color::Rgb(92, 148, 204);
  return camera;
}

struct PlannerInterface {
  platform::Transform* canvas;
  platform::Text* coord;
  platform::Text* notice;
  platform::Button* back;
};

PlannerInterface BuildInterface() {
  const Theme& theme = AppTheme();
  MakeEventSystem();
  auto* canvas = MakeCanvas("Canvas");
  auto* bar = MakePanel("topBar", canvas->transform(), theme.sidebar);
  Place(*bar->rectTransform(), {0, 1}, {1, 1}, {0, -56}, {0, 0});
  PlannerInterface ui{};
  ui.canvas = &canvas->transform();
  ui.back = MakeButton("backBtn", bar->transform(), "Save & Menu", ButtonKind::Accent);
  PlaceFixed(*ui.back->rectTransform(), {0, 0.5f}, {12, 0}, {170, 40}, {0, 0.5f});
  ui.coord = MakeText("coord", bar->transform(), "", theme.labelSize, TextAnchor::MiddleRight);
  PlaceFixed(*ui.coord->rectTransform(), {1, 0.5f}, {-16, 0}, {160, 40}, {1, 0.5f});
  ui.notice = MakeText("autoSave", canvas->transform(), "", theme.bodySize, TextAnchor::LowerLeft);
  Place(*ui.notice->rectTransform(), {0, 0}, {1, 0}, {16, 12}, {-16, 72});
  return ui;
}

// The notice shown after a world picture is written.
GameObject* MakePictureNotice(platform::Transform& canvas) {
  const Theme& theme = AppTheme();
  auto* box = MakePanel("pictureNotice", canvas, theme.panelRaised);
  PlaceFixed(*box->rectTransform(), {0.5f, 0}, {0, 90}, {900, 44}, {0.5f, 0});
  auto* text = MakeText("Text", box->transform(), "", theme.bodySize, TextAnchor::MiddleCenter);
  Stretch(*text->rectTransform(), 8);
  return &box->gameObject();
}

}  // namespace

exporter::ToPNG* BuildExporter(GameObject& placementRoot, platform::Transform* canvas) {
  auto* object = GameObject::Create("Export Camera");
  object->transform().localPosition = exporter::ToPNG::kNormalPosition;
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
  GameObject::Create("Handler")->AddComponent<placement::Handler>();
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
  ui.back->onClick.AddListener([xml] {
    std::string error;
    if (!xml->SaveBlocks(&error)) {
      xml->autoSave->text = "The world could not be saved, so the planner stays open: " + error;
      return;
    }
    platform::Engine::Current().scenes.LoadScene(kMenuScene);
  });
}

}  // namespace scenes
