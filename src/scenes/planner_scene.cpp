// The world planner: the grid's camera, the item catalogue, the world keeper
// ("Save Manager"), the placement root ("Block Placement") with the build
// system and the undo history, the interface over the world, and the custom
// block slots ("Custom Handler") in the palette's customs grid.
#include "custom/custom_logic.h"
#include "custom/custom_slots_builder.h"
#include "custom/slot_plan.h"
#include "export/to_png.h"
#include "placement/clearer.h"
#include "placement/build_system.h"
#include "placement/handler.h"
#include "placement/placed_item.h"
#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_scaler.h"
#include "tools/brush_builder.h"
#include "tools/background_builder.h"
#include "tools/block_menu.h"
#include "tools/brush.h"
#include "tools/cam.h"
#include "tools/fill_tool.h"
#include "tools/line_preview.h"
#include "tools/layers_panel.h"
#include "tools/minimap.h"
#include "tools/minimap_picture.h"
#include "tools/held_item_name.h"
#include "tools/hotkeys.h"
#include "tools/notice_column.h"
#include "tools/picture_import_builder.h"
#include "tools/planner_menu.h"
#include "tools/palette_builder.h"
#include "tools/planner_menu_builder.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area_fitter.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "tools/search_builder.h"
#include "tools/select_tool.h"
#include "scenes/scenes.h"
#include "scenes/app_style.h"
#include "scenes/world_stage.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::TextAnchor;
using platform::UiFactory;

// The whole 80 x 60 grid (cells -39 ... 40 and -29 ... 30) with a margin.
constexpr platform::Vector3 kGridCentre{0.5f, 0.5f, -10};
constexpr float kWholeGridHalfHeight = 32;
// On a phone, 40 units of the 480-unit screen the phone interface is made
// for, in the planner's own 600-unit height: the least a finger presses.
constexpr float kPhoneTouchSize = 50;

platform::UiStyle ForThePlatform(platform::UiStyle style) {
  if (platform::Application::IsPhone()) style.leastTouchSize = kPhoneTouchSize;
  return style;
}

platform::Camera* BuildCamera() {
  auto* object = GameObject::Create("Main Camera");
  object->transform().set_localPosition(kGridCentre);
  auto* camera = object->AddComponent<platform::Camera>();
  camera->orthographicSize = kWholeGridHalfHeight;
  camera->backgroundColor = platform::Color::Rgb(28, 32, 44);
  return camera;
}

struct PlannerInterface {
  platform::Transform* root;    // the whole screen: the world's view and the notch's markers
  platform::Transform* canvas;  // the safe area: the controls
  platform::Text* coord;
  platform::Text* zoom;  // the camera's zoom level, beside the coordinates
  platform::Text* worldName;  // the open world's name, above them
  platform::Button* removeBtn;
  platform::GameObject* banner;
  platform::Text* bannerText;
  platform::Button* saveAsNew;
};

constexpr float kBannerHeight = 52;
constexpr float kBannerGap = 8;

// The lasting banner over a world that is not saved over, placed by
// PlaceWorldBanner.
void BuildWorldBanner(PlannerInterface& ui) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("worldBanner", ui.canvas, theme.dangerColor);
  ui.bannerText = Ui().CreateText("bannerText", &box->transform(), "", theme.smallFontSize, theme.textColor,
                                  TextAnchor::MiddleLeft);
  UiFactory::Span(*ui.bannerText->rectTransform(), {0, 0}, {1, 1}, {14, 4}, {-250, -4});
  ui.saveAsNew = Ui().CreateButton("saveAsNewBtn", &box->transform(), "Save as a new world",
                                   platform::ButtonKind::Accent, theme.smallFontSize);
  UiFactory::Place(*ui.saveAsNew->rectTransform(), {1, 0.5f}, {-10, 0}, {226, 40}, {1, 0.5f});
  ui.banner = &box->gameObject();
}

// In the view, as the variant bar and the held item's name are, so it moves
// aside with them when the palette opens; below them, so the user still
// reads what a click places; and left of the tool column.
void PlaceWorldBanner(platform::GameObject& banner, platform::RectTransform& viewPort,
                      const platform::RectTransform& heldItemName) {
  banner.transform().SetParent(&viewPort.transform(), false);
  const float top = heldItemName.anchoredPosition.y - heldItemName.sizeDelta.y * heldItemName.pivot.y - kBannerGap;
  UiFactory::Span(*banner.GetComponent<platform::RectTransform>(), {0, 1}, {1, 1}, {kBannerGap, top - kBannerHeight},
                  {-tools::kToolColumnRoom - 4, top});
}

// The open world's name over the coordinate and zoom labels, as wide as
// both; on a phone above the remove button, which stands over them there.
// A long name takes a smaller font rather than leaving the box.
platform::Text* BuildWorldNameLabel(platform::Transform& canvas) {
  const platform::UiStyle& theme = Ui().style();
  auto* box = Ui().CreatePanel("worldNameBox", &canvas, theme.dimColor);
  const float above = platform::Application::IsPhone() ? 116 : 56;
  UiFactory::Place(*box->rectTransform(), {1, 0}, {-12, above}, {204, 36}, {1, 0});
  box->raycastTarget = false;
  auto* name =
      Ui().CreateText("worldName", &box->transform(), "", theme.fontSize, theme.textColor, TextAnchor::MiddleCenter);
  UiFactory::Span(*name->rectTransform(), {0, 0}, {1, 1}, {8, 2}, {-8, -2});
  name->resizeTextForBestFit = true;
  name->resizeTextMaxSize = theme.fontSize;
  return name;
}

// The coordinate label and, on phones, the remove-mode button above it; the
// tool bar and its panels are the planner menu's own.
PlannerInterface BuildInterface() {
  const platform::UiStyle& theme = Ui().style();
  Ui().CreateEventSystem();
  auto* canvas = Ui().CreateCanvas("Canvas", kLayoutSize, 0.5f);
  PlannerInterface ui{};
  ui.root = &canvas->transform();
  auto* safe = Ui().CreateGroup("safeArea", ui.root);
  safe->AddComponent<platform::SafeAreaFitter>();
  ui.canvas = &safe->transform();
  auto* coordBox = Ui().CreatePanel("coordBox", ui.canvas, theme.dimColor);
  UiFactory::Place(*coordBox->rectTransform(), {1, 0}, {-12, 12}, {120, 36}, {1, 0});
  coordBox->raycastTarget = false;
  ui.coord = Ui().CreateText("coord", &coordBox->transform(), "", theme.fontSize, theme.textColor,
                             TextAnchor::MiddleCenter);
  auto* zoomBox = Ui().CreatePanel("zoomBox", ui.canvas, theme.dimColor);
  UiFactory::Place(*zoomBox->rectTransform(), {1, 0}, {-140, 12}, {76, 36}, {1, 0});
  zoomBox->raycastTarget = false;
  ui.zoom = Ui().CreateText("zoom", &zoomBox->transform(), "", theme.fontSize, theme.textColor,
                            TextAnchor::MiddleCenter);
  ui.worldName = BuildWorldNameLabel(*ui.canvas);
  ui.removeBtn = Ui().CreateButton("removeBtn", ui.canvas, "Remove");
  UiFactory::Place(*ui.removeBtn->gameObject().GetComponent<platform::RectTransform>(), {1, 0}, {-12, 56},
                   {120, 52}, {1, 0});
  // In remove mode the button is not interactive: it then reads as pressed,
  // in the accent of a chosen palette slot. The face turns white so that
  // each state gives its own colour, not a tint of the face.
  auto* face = ui.removeBtn->gameObject().GetComponent<platform::Image>();
  platform::ColorBlock& states = ui.removeBtn->colors;
  for (platform::Color* state : {&states.normalColor, &states.highlightedColor, &states.pressedColor,
                                 &states.selectedColor})
    *state = face->color * *state;
  states.disabledColor = theme.accentColor;
  face->color = platform::Color::White();
  BuildWorldBanner(ui);
  return ui;
}

struct Notices {
  platform::Text* save;
  platform::Text* undo;
  platform::Text* moveHint;
  platform::Text* selection;
};

// The notices over the world, inside the viewport and clear of the
// coordinate label, each on a backing of its own.
Notices BuildNotices(platform::RectTransform& viewPort) {
  const platform::UiStyle& theme = Ui().style();
  auto* column = Ui().CreateGroup("notices", &viewPort.transform());
  UiFactory::Span(*column->GetComponent<platform::RectTransform>(), {0, 0}, {1, 0}, {12, 12}, {-228, 12});
  auto* notices = column->AddComponent<tools::NoticeColumn>();
  auto notice = [&](const char* backingName, const char* labelName) {
    auto* backing = Ui().CreatePanel(backingName, &column->transform(), platform::Color::Rgb(18, 21, 29, 215));
    backing->raycastTarget = false;
    auto* label =
        Ui().CreateText(labelName, &backing->transform(), "", theme.fontSize, theme.textColor, TextAnchor::MiddleLeft);
    notices->Add(*label, *backing->rectTransform());
    return label;
  };
  Notices made{};
  made.save = notice("autoSaveBox", "autoSave");
  made.undo = notice("undoNoticeBox", "undoNotice");
  made.moveHint = notice("moveHintBox", "moveHint");
  made.selection = notice("selectionNoticeBox", "selectionNotice");
  return made;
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
  auto texture = platform::Texture::Fixed(std::move(lines));
  auto* object = GameObject::Create("grid");
  object->transform().set_localPosition({0.5f, 0.5f, 0});
  auto* renderer = object->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = platform::Sprite::Create(texture, kCell, {0.5f, 0.5f}, "Grid");
  renderer->sortingOrder = 15;
  object->SetActive(false);
  return object;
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
  // The world's view is the safe area below the tool bar.
  platform::Transform& safe = *canvas.Find("safeArea");
  auto* view = Ui().CreateGroup("viewPort", &safe);
  view->transform().SetAsFirstSibling();
  UiFactory::Span(*view->GetComponent<platform::RectTransform>(), {0, 0}, {1, 1}, {0, 0}, {0, -tools::kToolBarHeight});
  cam->viewPort = view->GetComponent<platform::RectTransform>();
  if (platform::Button* fit = tools::AddToolButton(menu, "fitBtn", "Icons/Fit", "Fit",
                                                   {"Show the whole world", "", &tools::KeyBindings::fitWorld}))
    fit->onClick.AddListener([cam] { cam->ShowWholeWorld(); });
  return cam->viewPort;
}

// The fill tool with its tool bar button, and the line's preview; the
// build system rests while the fill is on, and reads the line's key.
void BuildFillAndLine(tools::PlannerMenu& menu, placement::BuildSystem& build, placement::UndoRedo& undo,
                      tools::SelectTool& select, tools::Brush* brush, platform::Camera& camera) {
  auto* fill = GameObject::Create("Fill")->AddComponent<tools::FillTool>();
  fill->bs = &build;
  fill->ur = &undo;
  fill->select = &select;
  fill->brush = brush;
  fill->cam = &camera;
  fill->menu = &menu;
  fill->pressedTint = menu.toggledTint;
  fill->fillBtn = tools::AddToolButton(menu, "fillBtn", "Icons/Fill", "Fill",
                                      {"Fill the connected cells", "", &tools::KeyBindings::fill});
  select.rotateBtn = tools::AddToolButton(menu, "rotateBtn", "Icons/Rotate", "Rotate",
                                          {"Turn the selection a quarter round", "", &tools::KeyBindings::rotate});
  build.fill = fill;
  build.lineKey = [] { return tools::Hotkeys::Current(&tools::KeyBindings::line); };
  auto* line = GameObject::Create("Line")->AddComponent<tools::LinePreview>();
  line->bs = &build;
  line->cam = &camera;
}

// The minimap left of the tool column, above the world's name (and on a
// phone above the remove button too), with its button in the column.
tools::Minimap* BuildMinimap(platform::Transform& canvas, tools::PlannerMenu& menu, platform::GameObject& placement,
                             platform::Camera& camera) {
  constexpr float kUnitsACell = 2, kBorder = 2;
  const platform::Vector2 size{tools::kMinimapColumns * kUnitsACell, tools::kMinimapRows * kUnitsACell};
  auto* box = Ui().CreatePanel("minimap", &canvas, Ui().style().dimColor);
  const float above = platform::Application::IsPhone() ? 160 : 100;
  UiFactory::Place(*box->rectTransform(), {1, 0}, {-tools::kToolColumnRoom, above},
                   {size.x + 2 * kBorder, size.y + 2 * kBorder}, {1, 0});
  auto* picture = Ui().CreateImage("minimapPicture", &box->transform(), nullptr);
  UiFactory::Place(*picture->rectTransform(), {0.5f, 0.5f}, {0, 0}, size);
  auto* frame = Ui().CreateGroup("minimapView", &picture->transform());
  const platform::Color line{1, 0.85f, 0.3f, 1};
  const std::pair<platform::Vector2, platform::Vector2> kEdges[] = {
      {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}};
  for (const auto& [from, to] : kEdges) {
    auto* edge = Ui().CreatePanel("edge", &frame->transform(), line);
    edge->raycastTarget = false;
    const bool upright = from.x == to.x;
    const platform::Vector2 half = upright ? platform::Vector2{1, 0} : platform::Vector2{0, 1};
    UiFactory::Span(*edge->rectTransform(), from, to, {-half.x, -half.y}, {half.x, half.y});
  }
  auto* minimap = GameObject::Create("Minimap")->AddComponent<tools::Minimap>();
  minimap->placement = &placement;
  minimap->panel = &box->gameObject();
  minimap->picture = picture;
  minimap->frame = frame->GetComponent<platform::RectTransform>();
  minimap->cam = camera.gameObject().GetComponent<tools::Cam>();
  minimap->camera = &camera;
  minimap->menu = &menu;
  minimap->minimapBtn = tools::AddToolButton(menu, "minimapBtn", "Icons/Minimap", "Map",
                                             {"Show or hide the minimap", "", &tools::KeyBindings::minimap});
  return minimap;
}

// The layers panel left of the tool column, a row a category, with its
// button in the column; the build system and the select tool ask it what
// is locked.
tools::LayersPanel* BuildLayers(platform::Transform& canvas, tools::PlannerMenu& menu,
                                placement::BuildSystem& build, tools::SelectTool& select, placement::XMLManager& xml,
                                platform::Camera& camera) {
  const platform::UiStyle& theme = Ui().style();
  const float row = platform::Application::IsPhone() ? kPhoneTouchSize : 36, gap = 4, pad = 10, title = 32;
  constexpr float kNameWidth = 120, kButtonWidth = 84;
  const float width = kNameWidth + 2 * kButtonWidth + 2 * gap + 2 * pad;
  const float height = title + float(tools::kLayerGroups.size() + 1) * (row + gap) + pad;
  auto* box = Ui().CreatePanel("layersPanel", &canvas, theme.panelColor);
  UiFactory::Place(*box->rectTransform(), {1, 1}, {-tools::kToolColumnRoom, -tools::kToolBarHeight - 8},
                   {width, height}, {1, 1});
  auto* heading = Ui().CreateText("layersTitle", &box->transform(), "Layers", theme.fontSize, theme.textColor,
                                  TextAnchor::MiddleLeft);
  UiFactory::Place(*heading->rectTransform(), {0, 1}, {pad, -4}, {width - 2 * pad, title - 4}, {0, 1});
  auto* layers = GameObject::Create("Layers")->AddComponent<tools::LayersPanel>();
  for (tools::LayerGroup group : tools::kLayerGroups) {
    const std::string name(tools::LayerGroupName(group));
    const float y = -title - float(std::size_t(group)) * (row + gap);
    auto* label = Ui().CreateText("layer" + name, &box->transform(), name, theme.smallFontSize, theme.textColor,
                                  TextAnchor::MiddleLeft);
    UiFactory::Place(*label->rectTransform(), {0, 1}, {pad, y}, {kNameWidth, row}, {0, 1});
    auto button = [&](const std::string& field, float x) {
      platform::Button* made = Ui().CreateButton(field + name, &box->transform(), "", platform::ButtonKind::Normal,
                                                 theme.smallFontSize);
      UiFactory::Place(*made->rectTransform(), {0, 1}, {x, y}, {kButtonWidth, row}, {0, 1});
      return made;
    };
    const std::size_t i = std::size_t(group);
    layers->hideBtns[i] = button("hide", pad + kNameWidth);
    layers->lockBtns[i] = button("lock", pad + kNameWidth + kButtonWidth + gap);
  }
  platform::Button* picture = Ui().CreateButton("pictureShownBtn", &box->transform(), "",
                                                platform::ButtonKind::Normal, theme.smallFontSize);
  UiFactory::Place(*picture->rectTransform(), {0, 1},
                   {pad, -title - float(tools::kLayerGroups.size()) * (row + gap)}, {width - 2 * pad, row}, {0, 1});
  layers->pictureShownBtn = picture;
  layers->panel = &box->gameObject();
  layers->camera = &camera;
  layers->xml = &xml;
  layers->menu = &menu;
  layers->onTint = menu.toggledTint;
  layers->layersBtn = tools::AddToolButton(menu, "layersBtn", "Icons/Layers", "Layers",
                                           {"Hide or lock categories", "", &tools::KeyBindings::layers});
  build.locked = [layers](const placement::Items& record) { return layers->view().Locks(record.name, record.type); };
  select.locks = [layers](std::string_view name, storage::ItemType type) { return layers->view().Locks(name, type); };
  return layers;
}

}  // namespace


void BuildPlannerScene(platform::Scene&) {
  platform::Camera* camera = BuildCamera();
  auto* catalogue = GameObject::Create("Handler")->AddComponent<placement::Handler>();
  WorldStage stage = BuildWorldStage(&camera->transform(), nullptr, false);
  tools::BackgroundChanger* background = stage.background;
  GameObject* root = stage.placementRoot;
  exporter::ToPNG* exporter = stage.exporter;
  auto* build = root->AddComponent<placement::BuildSystem>();
  auto* undo = root->AddComponent<placement::UndoRedo>();
  build->undoredo = undo;
  build->cam = camera;
  undo->bs = build;

  PlannerInterface ui = BuildInterface();
  exporter->canvas = ui.canvas;
  build->coord = ui.coord;
  build->removeBtn = ui.removeBtn;
  auto* xml = GameObject::Create(placement::kSaveManagerName)->AddComponent<placement::XMLManager>();
  xml->placement = root;
  xml->banner = ui.banner;
  xml->bannerText = ui.bannerText;
  xml->saveAsNewBtn = ui.saveAsNew;
  xml->exporter = exporter;
  xml->bg = background;
  exporter->manager = xml;
  exporter->hotKeyOn = [](platform::KeyCode key) { return tools::Hotkeys::CurrentlyBinds(key); };

  GameObject::Create("Hotkeys")->AddComponent<tools::Hotkeys>();
  tools::BuildContext context;
  context.placement = root;
  context.buildSystem = build;
  context.undoRedo = undo;
  context.xml = xml;
  context.grid = BuildGridLines();
  context.pngConvert = exporter;
  context.style = ForThePlatform(context.style);
  tools::PlannerMenu* menu = tools::BuildPlannerMenu(*ui.canvas, context);
  platform::RectTransform* viewPort = WireCamera(*camera, *ui.root, *menu);
  Notices notices = BuildNotices(*viewPort);
  xml->autoSave = notices.save;
  xml->worldNameLabel = ui.worldName;
  undo->notice = notices.undo;
  menu->moveHint = notices.moveHint;
  auto* select = menu->gameObject().GetComponent<tools::SelectTool>();
  select->notice = notices.selection;
  select->cam = camera;
  select->mostCustomBlocks = custom::kMaxCustomSlots;
  auto* cam = camera->gameObject().GetComponent<tools::Cam>();
  cam->background = &background->transform();
  cam->zoomLabel = ui.zoom;

  tools::PaletteContext palette;
  palette.buildSystem = build;
  palette.menu = menu;
  palette.handler = catalogue;
  palette.backgrounds = background;
  palette.viewPort = viewPort;
  palette.baseParent = &stage.baseArea->transform();
  palette.style = ForThePlatform(AppUiStyle());
  palette.chosenColor = Ui().style().accentColor;
  tools::Palette built = tools::BuildPalette(*ui.canvas, palette);
  if (auto* heldName = built.heldItemName ? built.heldItemName->backing.get() : nullptr)
    PlaceWorldBanner(*ui.banner, *viewPort, *heldName);

  tools::SearchContext search;
  search.buildSystem = build;
  search.blockMenu = built.blockMenu;
  search.handler = catalogue;
  search.style = ForThePlatform(AppUiStyle());
  tools::SearchHandler* searchHandler = tools::BuildSearch(*ui.canvas, search);
  // The field comes after the menu, whose keys it silences while it has
  // the keyboard: the shortcuts, the picture key and the clear key.
  menu->searchInput = searchHandler->txt;
  exporter->searchField = searchHandler->txt.get();
  if (auto* clearer = menu->gameObject().GetComponent<placement::Clearer>())
    clearer->searchField = searchHandler->txt;

  custom::CustomSlotsContext customs;
  customs.customs = built.inv ? built.inv->customs.get() : nullptr;
  customs.manager = xml;
  customs.style = ForThePlatform(AppUiStyle());
  custom::CustomLogic* customSlots = custom::BuildCustomSlots(customs);
  if (customSlots) select->customAdded = [customSlots] { customSlots->Loader(); };

  tools::BrushContext brush;
  brush.buildSystem = build;
  brush.undoRedo = undo;
  brush.menu = menu;
  brush.camera = camera;
  brush.style = ForThePlatform(AppUiStyle());
  brush.chosenColor = Ui().style().accentColor;
  tools::Brush* brushTool = tools::BuildBrush(*ui.canvas, brush);
  select->brush = brushTool;
  BuildFillAndLine(*menu, *build, *undo, *select, brushTool, *camera);
  tools::LayersPanel* layers = BuildLayers(*ui.canvas, *menu, *build, *select, *xml, *camera);
  BuildMinimap(*ui.canvas, *menu, *root, *camera)->makeWayFor = layers->panel;
  exporter->narrowWorldPicture = [layers](platform::Camera& picture) { layers->NarrowWorldPicture(picture); };

  tools::PictureImportContext imports;
  imports.menu = menu;
  imports.selectTool = select;
  imports.worldCustom = &xml->worldList.custom;
  imports.mostCustomBlocks = custom::kMaxCustomSlots;
  imports.style = tools::PlannerStyle();
  tools::BuildPictureImport(*ui.canvas, imports);
}

}  // namespace scenes
