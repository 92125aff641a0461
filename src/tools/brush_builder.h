#pragma once
// Builds the brush: the world object "Brush" with the Brush component, the
// brush button "brushBtn" at the end of the planner menu's tool bar, and the
// brush panel "brushSettings" at the upper right of the world view, with the
// eight shape buttons "shape1" ... "shape8" and the accept button
// "acceptBtn". Each shape button shows a small picture of its shape, drawn
// by the brush's own rasteriser, so the buttons always show what they draw.
#include "platform/render/bitmap.h"
#include "platform/ui/ui_style.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace placement {
class BuildSystem;
class UndoRedo;
}  // namespace placement

namespace tools {

class Brush;
class PlannerMenu;

struct BrushContext {
  placement::BuildSystem* buildSystem = nullptr;  // its hand item is painted; single placement pauses in brush mode
  placement::UndoRedo* undoRedo = nullptr;        // receives the strokes
  PlannerMenu* menu = nullptr;                    // whose tool bar gets the brush button
  platform::Camera* camera = nullptr;             // the pointer is read through it
  platform::UiStyle style;
  // Behind the chosen shape's picture.
  platform::Color chosenColor = platform::Color::Rgb(232, 160, 64);
};

Brush* BuildBrush(platform::Transform& canvas, const BrushContext& context);

// The picture on the button of `shape`: its cells over a square of cells.
platform::Bitmap ShapePicture(int shape);

}  // namespace tools
