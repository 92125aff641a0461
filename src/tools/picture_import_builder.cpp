/*
 * Assembles the import dialog's widgets once and stores each one the running dialog needs in a
 * PictureImporter, which supplies the behaviour. BuildPictureImport creates that component first,
 * makes the shade and box, and then passes the box to the helpers that fill it with places, list,
 * options and the bottom buttons. No click is handled here: the importer's Start binds whatever
 * buttons it finds in those fields, so they have to be filled before it runs. Positions are worked
 * out by hand from the constants at the top, with the list hung from the box's left edge and the
 * options from its right.
 */
#include "tools/picture_import_builder.h"

#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "storage/data_folder.h"
#include "tools/picture_importer.h"
#include "tools/planner_menu.h"
#include "tools/planner_menu_builder.h"
#include "tools/select_tool.h"

namespace tools {
namespace {

using platform::Button;
using platform::Color;
using platform::RectTransform;
using platform::Text;
using platform::TextAnchor;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

// The box has a fixed size and the constants below divide it up. Across, 18 + 360 + 18 + 306 + 18
// makes 720: the list, the options and three paddings. A change to one of them moves both columns,
// since the options' width is whatever remains.
constexpr Vector2 kBoxSize{720, 620};
constexpr float kPadding = 18, kTitleHeight = 44, kListWidth = 360, kRowHeight = 34, kOptionHeight = 36;
constexpr Vector2 kDialogButton{140, 44};
constexpr Color kFrameColor = Color::Rgb(84, 98, 130);

// Requires a RectTransform on the component's object; the result is dereferenced without a test,
// so use it on interface objects alone.
RectTransform& RectOf(platform::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

// Labels do not take part in pointer hits, so a press on a caption reaches whatever lies beneath
// it.
Text* Label(const UiFactory& ui, const char* name, Transform& parent, const std::string& text, int size,
            TextAnchor alignment) {
  Text* label = ui.CreateText(name, &parent, text, size, ui.style().textColor, alignment);
  label->raycastTarget = false;
  return label;
}

// The shade over the whole screen and the dialog's box on it.
Transform& DialogBox(const UiFactory& ui, Transform& canvas, PictureImporter& importer) {
  platform::Image* shade = ui.CreatePanel("importPanel", &canvas, Color::Rgb(8, 10, 16, 150));
  UiFactory::Stretch(RectOf(*shade));
  // The shade gets a canvas of its own, because its place in the drawing order must not depend on
  // where it stands among the canvas's children. One above kPlannerMenuSortingOrder puts the
  // dialog over the planner's menu.
  auto* sorting = shade->gameObject().AddComponent<platform::Canvas>();
  sorting->overrideSorting = true;
  sorting->sortingOrder = kPlannerMenuSortingOrder + 1;
  platform::Image* box = ui.CreatePanel("box", &shade->transform(), kFrameColor);
  UiFactory::Place(RectOf(*box), {0.5f, 0.5f}, {0, 0}, kBoxSize);
  platform::Image* surface = ui.CreatePanel("surface", &box->transform(), ui.style().panelColor);
  // Inset by 2 on each side, so the frame-coloured box behind shows through as a thin border.
  UiFactory::Stretch(RectOf(*surface), {2, 2, 2, 2});
  surface->raycastTarget = false;
  Text* title = Label(ui, "importTitle", box->transform(), "Import a picture", ui.style().titleFontSize,
                      TextAnchor::MiddleLeft);
  title->fontStyle = platform::FontStyle::Bold;
  UiFactory::Place(RectOf(*title), {0, 1}, {kPadding, -kPadding / 2}, {kBoxSize.x - 2 * kPadding, kTitleHeight});
  // The importer shows and hides the dialog through the shade, which is the root of everything
  // built here; the box returned below is the parent for the other helpers.
  importer.importPanel = &shade->gameObject();
  return box->transform();
}

// Fills importer.places in button order. The order matters beyond the looks: the first entry is
// the folder that Open lists the first time the dialog is shown.
void Places(const UiFactory& ui, Transform& box, PictureImporter& importer) {
  const struct {
    const char* name;
    const char* caption;
    std::filesystem::path folder;
  } places[] = {{"picturesPlaceBtn", "Pictures", platform::Paths::PicturesFolder()},
                {"documentsPlaceBtn", "Documents", platform::Paths::DocumentsFolder()},
                {"dataPlaceBtn", "Data folder", storage::DataFolder()}};
  // Each button is 120 wide with a gap of 8, so the three start at 18, 146 and 274.
  float x = kPadding;
  for (const auto& place : places) {
    Button* button = ui.CreateButton(place.name, &box, place.caption, platform::ButtonKind::Normal,
                                     ui.style().smallFontSize);
    UiFactory::Place(RectOf(*button), {0, 1}, {x, -kTitleHeight - kPadding}, {120, 34});
    importer.places.emplace_back(button, place.folder);
    x += 120 + 8;
  }
  Text* folder = Label(ui, "importFolder", box, "", ui.style().smallFontSize, TextAnchor::MiddleLeft);
  UiFactory::Place(RectOf(*folder), {0, 1}, {kPadding, -kTitleHeight - kPadding - 40}, {kBoxSize.x - 2 * kPadding, 24});
  // Folder paths can be long, so the text may shrink to two thirds of the small size to stay on
  // its one line.
  folder->resizeTextForBestFit = true;
  folder->resizeTextMaxSize = ui.style().smallFontSize;
  folder->resizeTextMinSize = ui.style().smallFontSize * 2 / 3;
  importer.folderText = folder;
}

void List(const UiFactory& ui, Transform& box, PictureImporter& importer) {
  platform::ScrollRect* list = ui.CreateScrollView("importList", &box);
  // The same 132 below the box's top at which Options starts, so both columns line up: the place
  // buttons end at 96 and the folder line at 126. Change the 70 in both places.
  const float top = kTitleHeight + kPadding + 70;
  UiFactory::Place(RectOf(*list), {0, 1}, {kPadding, -top},
                   {kListWidth, kBoxSize.y - top - kDialogButton.y - 2 * kPadding});
  // Relies on the Viewport/Content structure that CreateScrollView makes; neither lookup is tested
  // for null.
  platform::GameObject& content = list->transform().Find("Viewport")->Find("Content")->gameObject();
  content.set_name("importRows");
  auto* column = content.AddComponent<platform::GridLayoutGroup>();
  column->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  column->constraintCount = 1;
  // Rows are 336 wide, 24 less than the list.
  column->cellSize = {kListWidth - 24, kRowHeight};
  column->spacing = {0, 2};
  // The content has to grow with its rows for the view to have something to scroll. Eleven rows
  // need 11 * 34 + 10 * 2 = 394 and fit in the list's 408; a twelfth brings it to 430 and the list
  // scrolls.
  content.AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  importer.rows = content.GetComponent<RectTransform>();
  // Kept in the importer and called each time a folder is listed, long after this function's
  // caller has returned; hence the factory is captured by copy, not by reference.
  importer.row = [ui](Transform& rows, const ImportEntry& entry) {
    // A folder called "art" is shown as "art/", while ".." and picture names stay as they are. The
    // slash is in the caption alone; the button's object name uses the plain entry name.
    const std::string caption = entry.folder && entry.name != ".." ? entry.name + "/" : entry.name;
    Button* row = ui.CreateButton("import " + entry.name, &rows, caption, platform::ButtonKind::Flat,
                                  ui.style().smallFontSize);
    Text* label = row->gameObject().GetComponentInChildren<Text>(true);
    label->alignment = TextAnchor::MiddleLeft;
    label->rectTransform()->set_offsetMin({10, 0});
    return row;
  };
}

// Made with an empty caption: PictureImporter::ShowOptions writes the text, from Start on and
// after each change.
Button* OptionButton(const UiFactory& ui, Transform& box, const char* name, float y) {
  Button* button = ui.CreateButton(name, &box, "", platform::ButtonKind::Normal, ui.style().smallFontSize);
  const float width = kBoxSize.x - kListWidth - 3 * kPadding;
  UiFactory::Place(RectOf(*button), {1, 1}, {-kPadding, y}, {width, kOptionHeight}, {1, 1});
  return button;
}

// Works down from the top with y as a running offset from the box's upper right corner, so it goes
// more negative. Each step subtracts the height of what was placed plus a gap; a new option needs
// its own step or it covers the next one. The option buttons land at -232, -276, -320, -364 and
// -408.
void Options(const UiFactory& ui, Transform& box, PictureImporter& importer) {
  const float width = kBoxSize.x - kListWidth - 3 * kPadding;
  const float x = -kPadding;
  float y = -(kTitleHeight + kPadding + 70);
  Text* chosen = Label(ui, "importChosen", box, "No picture chosen", ui.style().fontSize, TextAnchor::MiddleLeft);
  UiFactory::Place(RectOf(*chosen), {1, 1}, {x, y}, {width, 30}, {1, 1});
  chosen->resizeTextForBestFit = true;
  chosen->resizeTextMaxSize = ui.style().fontSize;
  chosen->resizeTextMinSize = ui.style().smallFontSize * 2 / 3;
  importer.chosenText = chosen;
  y -= 30 + 10;
  Text* widthText = Label(ui, "importWidthText", box, "", ui.style().smallFontSize, TextAnchor::MiddleLeft);
  UiFactory::Place(RectOf(*widthText), {1, 1}, {x, y}, {width, 22}, {1, 1});
  importer.widthText = widthText;
  y -= 22 + 4;
  platform::Slider* slider = ui.CreateSlider("importWidth", &box, true);
  // The handle reaches past the track by half its width at either end.
  UiFactory::Place(RectOf(*slider), {1, 1}, {x - 10, y - 6}, {width - 20, 16}, {1, 1});
  // The slider's value is the number of cells across, so its range starts at 1: the 0 that
  // ImportOptions reads as the picture's own width cannot be picked here.
  slider->minValue = 1;
  slider->maxValue = kImportMostWidth;
  slider->wholeNumbers = true;
  importer.widthSlider = slider;
  y -= 16 + 18;
  importer.layerBtn = OptionButton(ui, box, "importLayerBtn", y);
  y -= kOptionHeight + 8;
  importer.ditherBtn = OptionButton(ui, box, "importDitherBtn", y);
  y -= kOptionHeight + 8;
  importer.itemsBtn = OptionButton(ui, box, "importItemsBtn", y);
  y -= kOptionHeight + 8;
  importer.livelyBtn = OptionButton(ui, box, "importLivelyBtn", y);
  y -= kOptionHeight + 8;
  importer.customBtn = OptionButton(ui, box, "importCustomBtn", y);
  y -= kOptionHeight + 8;
  Text* message = Label(ui, "importMessage", box, "", ui.style().smallFontSize, TextAnchor::UpperLeft);
  message->color = Color::Rgb(255, 140, 120);
  UiFactory::Place(RectOf(*message), {1, 1}, {x, y}, {width, -y - kDialogButton.y - 2 * kPadding}, {1, 1});
  importer.messageText = message;
}

// Slots count from the right edge: slot 0 sits at -18 and slot 1 at -18 - 152 = -170, a gap of 12
// between the two.
Button* DialogButton(const UiFactory& ui, Transform& box, const char* name, const char* caption, int slot) {
  Button* button = ui.CreateButton(name, &box, caption);
  UiFactory::Place(RectOf(*button), {1, 0}, {-kPadding - slot * (kDialogButton.x + 12), kPadding}, kDialogButton,
                   {1, 0});
  return button;
}

}  // namespace

// Returns the importer with its fields filled but nothing bound yet. The dialog is built on phones
// too, yet without importBtn the importer's Update returns at once, so neither a dropped file nor
// a key opens it there.
PictureImporter* BuildPictureImport(Transform& canvas, const PictureImportContext& context) {
  UiFactory ui(context.style);
  auto* importer = platform::GameObject::Create("Picture Import")->AddComponent<PictureImporter>();
  importer->selectTool = context.selectTool;
  importer->modes = context.menu;
  importer->worldCustom = context.worldCustom;
  importer->mostCustomBlocks = context.mostCustomBlocks;
  // A phone's tool bar has no room left for it, and a phone's pictures are
  // not in the folders the dialog lists: there the import stays off.
  if (context.menu && !platform::Application::IsPhone())
    importer->importBtn =
        AddToolButton(*context.menu, "importBtn", "Icons/Import", "Import", {"Import a picture as blocks"});
  Transform& box = DialogBox(ui, canvas, *importer);
  Places(ui, box, *importer);
  List(ui, box, *importer);
  Options(ui, box, *importer);
  importer->goBtn = DialogButton(ui, box, "importGoBtn", "Import", 1);
  importer->closeBtn = DialogButton(ui, box, "importCloseBtn", "Close", 0);
  return importer;
}

}  // namespace tools
