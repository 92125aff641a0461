/*
 * Puts the brush tool together: the component wired to the build system, undo history, camera and
 * menu, then its tool button and a hidden settings panel whose buttons call back into it. The
 * component comes first because the later steps fill its brushBtn, allBtns and brushSettings;
 * Brush::Start reads the buttons, so they have to be in place before it runs. The shape icons come
 * from ShapeCells, the function that also lays out a stroke, so a button shows the shape it draws.
 */
#include "tools/brush_builder.h"

#include <cmath>

#include <memory>
#include <string>

#include "placement/build_system.h"
#include "placement/undo_redo.h"
#include "platform/render/camera.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_factory.h"
#include "tools/brush.h"
#include "tools/brush_shapes.h"
#include "tools/choice_button.h"
#include "tools/planner_menu.h"
#include "tools/planner_menu_builder.h"

namespace tools {
namespace {

using platform::Button;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::UiFactory;
using platform::Vector2;

constexpr float kShapeSize = 48;
constexpr float kGap = 6;
constexpr float kPadding = 10;
constexpr float kTitleHeight = 30;
constexpr float kAcceptHeight = 40;
constexpr int kShapeColumns = 4;
// Rounds up so that a partly filled row still gets its space: 9 shapes in 4 columns would take (9
// + 3) / 4 = 3 rows.
constexpr int kShapeRows = (kShapeCount + kShapeColumns - 1) / kShapeColumns;

// Shape pictures: 9 x 9 cells of 3 pixels, 4 pixels apart, the shape's cells
// bright and the rest of the square faint, so a sparse shape still shows the
// rectangle it fills. The picture fills the button's icon area pixel for
// pixel: scaled, its one-pixel gaps would come and go.
constexpr int kPictureCells = 9;
constexpr int kCellPixels = 3;
constexpr int kCellPitch = kCellPixels + 1;

// The panel's measures: its buttons as designed, or as large as a finger
// needs where the style asks for more.
struct Measures {
  float shape, accept, panelWidth, panelHeight, pictureMargin;
};

Measures MeasuresFor(const platform::UiStyle& style) {
  Measures m;
  m.shape = style.TouchSize(kShapeSize);
  m.accept = style.TouchSize(kAcceptHeight);
  // At the designed size of 48 this is 4 * 48 + 3 * 6 + 2 * 10 = 230.
  m.panelWidth = kShapeColumns * m.shape + (kShapeColumns - 1) * kGap + 2 * kPadding;
  m.panelHeight = kTitleHeight + kShapeRows * m.shape + (kShapeRows - 1) * kGap + kGap + m.accept + 2 * kPadding;
  // The picture is 9 * 4 = 36 pixels wide, so a 48 button leaves 6 on each side. Rounding down
  // keeps the margin whole: a 49 button gives 6.5 and so also 6.
  m.pictureMargin = std::floor((m.shape - kPictureCells * kCellPitch) / 2);
  return m;
}
constexpr platform::Rgba8 kShapeCell{236, 239, 244, 255};
constexpr platform::Rgba8 kEmptyCell{236, 239, 244, 40};

RectTransform& RectOf(platform::Component& c) { return *c.gameObject().GetComponent<RectTransform>(); }

// Leaves the last pixel of each pitch untouched, which makes the gap: cell x = 2 fills pixels 8 to
// 10 and skips 11.
void FillCell(platform::Bitmap& picture, BrushCell cell, platform::Rgba8 colour) {
  for (int y = 0; y < kCellPixels; ++y)
    for (int x = 0; x < kCellPixels; ++x)
      picture.at(cell.x * kCellPitch + x, cell.y * kCellPitch + y) = colour;
}

platform::SpritePtr ShapeSprite(int shape) {
  auto texture = platform::Texture::Fixed(ShapePicture(shape));
  // Has to be read before the texture is moved into the sprite.
  const float size = float(texture->width());
  return platform::Sprite::Create(std::move(texture), size, {0.5f, 0.5f}, "Shape " + std::to_string(shape));
}

Brush* MakeBrushObject(const BrushContext& context) {
  auto* brush = GameObject::Create("Brush")->AddComponent<Brush>();
  brush->bs = context.buildSystem;
  brush->ur = context.undoRedo;
  brush->cam = context.camera;
  brush->menu = context.menu;
  brush->pos1Sprite = platform::Resources::LoadSprite("Planner/Brush/Position 1 Block");
  brush->pos2Sprite = platform::Resources::LoadSprite("Planner/Brush/Position 2 Block");
  brush->highlightSprite = platform::Resources::LoadSprite("Planner/Brush/Highlight Area");
  // Lets the build system see the mode flag, by which it holds back single clicks during a stroke.
  if (context.buildSystem) context.buildSystem->brush = brush;
  return brush;
}

void BuildShapeButtons(UiFactory& ui, Transform& box, Brush& brush, platform::Color chosen) {
  const Measures m = MeasuresFor(ui.style());
  for (int shape = 1; shape <= kShapeCount; ++shape) {
    const std::string name = "shape" + std::to_string(shape);
    Button* button = MakeChoiceButton(ui, name.c_str(), box, chosen, m.pictureMargin);
    // Shapes count from 1, the grid from 0: shape 6 lands in column 1, row 1, which at size 48 is
    // x = 10 + 54 = 64 and y = -(30 + 54) = -84.
    const int column = (shape - 1) % kShapeColumns, row = (shape - 1) / kShapeColumns;
    UiFactory::Place(RectOf(*button), {0, 1},
                     {kPadding + column * (m.shape + kGap), -(kTitleHeight + row * (m.shape + kGap))},
                     {m.shape, m.shape});
    button->transform().Find("Icon")->gameObject().GetComponent<platform::Image>()->sprite = ShapeSprite(shape);
    // The "true" marks a real press, which is what lets a second click on the same shape flip its
    // variant.
    const std::string request = std::to_string(shape) + ", true";
    platform::Ref<Button> self(button);
    // Held as a plain pointer, unlike the button, so the brush has to live as long as its buttons
    // can be clicked.
    Brush* owner = &brush;
    button->onClick.AddListener([owner, self, request] {
      if (Button* pressed = self.get()) owner->LockBtn(*pressed);
      owner->ChangeShape(request);
    });
    brush.allBtns.emplace_back(button);
    // One look serves all shapes, since their buttons are made alike; it is taken from the first
    // before any press can recolour it.
    if (shape == 1) brush.chosenShapeColors = ChosenLook(button->colors, chosen);
  }
}

void BuildPanel(UiFactory& ui, Transform& canvas, Brush& brush, platform::Color chosen) {
  const Measures m = MeasuresFor(ui.style());
  platform::Image* panel = ui.CreatePanel("brushSettings", &canvas, ui.style().panelColor);
  UiFactory::Place(RectOf(*panel), {1, 1}, {-kToolColumnRoom, -kToolBarHeight - 8}, {m.panelWidth, m.panelHeight});
  platform::Text* title =
      ui.CreateText("brushTitle", &panel->transform(), "Brush", ui.style().fontSize, ui.style().textColor,
                    platform::TextAnchor::MiddleLeft);
  title->raycastTarget = false;
  UiFactory::DockTop(RectOf(*title), kTitleHeight - kGap, kGap);
  // Only the left edge moves in; the lower edge is read back from what DockTop has just set, so
  // the order matters.
  RectOf(*title).set_offsetMin({kPadding, RectOf(*title).offsetMin().y});
  BuildShapeButtons(ui, panel->transform(), brush, chosen);
  Button* accept = ui.CreateButton("acceptBtn", &panel->transform(), "Accept");
  UiFactory::Place(RectOf(*accept), {0.5f, 0}, {0, kPadding}, {m.panelWidth - 2 * kPadding, m.accept});
  Brush* owner = &brush;
  accept->onClick.AddListener([owner] { owner->OnAccept(); });
  brush.brushSettings = &panel->gameObject();
  // Starts hidden to match a brush that starts switched off: OnBrush flips both, so they must
  // begin in step.
  panel->gameObject().SetActive(false);
}

}  // namespace

// Every cell is first painted faint and the shape's cells are then painted over, so the order
// matters. The corners 0 and 8 are inclusive, which gives the 9 cells, and the variant is the
// plain one.
platform::Bitmap ShapePicture(int shape) {
  const int size = kPictureCells * kCellPitch;
  platform::Bitmap picture(size, size);
  for (int y = 0; y < kPictureCells; ++y)
    for (int x = 0; x < kPictureCells; ++x) FillCell(picture, {x, y}, kEmptyCell);
  for (BrushCell cell : ShapeCells(shape, false, {{0, 0}, {kPictureCells - 1, kPictureCells - 1}}))
    FillCell(picture, cell, kShapeCell);
  return picture;
}

Brush* BuildBrush(Transform& canvas, const BrushContext& context) {
  UiFactory ui(context.style);
  Brush* brush = MakeBrushObject(context);
  // Without a menu brushBtn stays unset, and Brush::Start then skips the button's listener and
  // colours.
  if (context.menu)
    brush->brushBtn =
        AddToolButton(*context.menu, "brushBtn", "Icons/Brush", "Brush", {"Brush: fill a shape with the held item"});
  BuildPanel(ui, canvas, *brush, context.chosenColor);
  return brush;
}

}  // namespace tools
