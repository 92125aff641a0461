#pragma once
// Builds interface objects the way a toolkit's default controls come, in
// the look of one UiStyle, so that every screen of the app is built the
// same way and looks the same. Each Create* makes an object (named as
// given) with a RectTransform under `parent`; groups, panels, texts and
// buttons fill their parent, the other controls are controlWidth x
// controlHeight centred on it, until placed with Stretch, Span or Place.
// Children carry fixed names:
// - button: "Text" (label);
// - icon button: "Icon", "Text";
// - input field: "Placeholder", "Text";
// - drop-down: "Label", "Template" > "Viewport" > "Content" > "Item" >
//   "Item Background", "Item Checkmark", "Item Label";
// - scroll view: "Viewport" > "Content", "Scrollbar Vertical" >
//   "Sliding Area" > "Handle";
// - slider: "Background", "Fill Area" > "Fill", and with a handle
//   "Handle Slide Area" > "Handle";
// - toggle: "Background" > "Checkmark", "Label".
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_style.h"

namespace platform {

class UiFactory {
 public:
  explicit UiFactory(UiStyle style = {}) : style_(std::move(style)) {}
  const UiStyle& style() const { return style_; }

  // A screen-overlay canvas; with a reference resolution it scales with the
  // screen (match 0: by width, 1: by height), else at one pixel per unit.
  Canvas* CreateCanvas(std::string name, Vector2 referenceResolution = {}, float match = 0, int sortingOrder = 0) const;
  EventSystem* CreateEventSystem(std::string name = "EventSystem") const;
  // An element with a rectangle over its parent and nothing drawn.
  GameObject* CreateGroup(std::string name, Transform* parent) const;
  // A plain coloured rectangle stretched over its parent.
  Image* CreatePanel(std::string name, Transform* parent, Color color) const;
  Image* CreateImage(std::string name, Transform* parent, SpritePtr sprite, Color color = Color::White()) const;
  // Text over its parent that lets the pointer through to what is below.
  Text* CreateText(std::string name, Transform* parent, std::string text, int size, Color color,
                   TextAnchor alignment = TextAnchor::MiddleCenter) const;
  // A text in the style's text size and colour.
  Text* CreateLabel(std::string name, Transform* parent, std::string text,
                    TextAnchor alignment = TextAnchor::MiddleCenter) const;
  // A button over its parent, its face and states by kind; textSize 0 is
  // the style's text size.
  Button* CreateButton(std::string name, Transform* parent, std::string label, ButtonKind kind = ButtonKind::Normal,
                       int textSize = 0) const;
  // A button with an icon of iconSize x iconSize units at its left and its
  // label on one line beside it, made smaller (down to two thirds) where
  // the label is long, so that it stays inside the button.
  Button* CreateIconButton(std::string name, Transform* parent, SpritePtr icon, std::string label, float iconSize,
                           ButtonKind kind = ButtonKind::Normal, int textSize = 0) const;
  InputField* CreateInputField(std::string name, Transform* parent, std::string placeholder = {}) const;
  Dropdown* CreateDropdown(std::string name, Transform* parent, const std::vector<std::string>& options) const;
  // A vertical scroll view; with a grid, its content lays out its children
  // in cells and grows with them.
  ScrollRect* CreateScrollView(std::string name, Transform* parent, bool withGrid = false) const;
  // A scrolling grid of cells without a bar: a clipping view over `parent`
  // ("CONTENT view") and the content (returned) that holds the entries.
  GameObject* CreateScrollGrid(const std::string& contentName, Transform* parent, Vector2 cellSize,
                               Vector2 spacing) const;
  // A bar spanning the right edge of `parent`, for a scroll view to link.
  Scrollbar* VerticalScrollbar(Transform* parent) const;
  Slider* CreateSlider(std::string name, Transform* parent, bool withHandle = false) const;
  // A bar that shows progress and takes no input: "Fill Area" > "Fill".
  Slider* CreateProgressBar(std::string name, Transform* parent) const;
  Toggle* CreateToggle(std::string name, Transform* parent, std::string label) const;

  // Anchoring helpers.
  // Fills the parent, less margins (left, right, top, bottom).
  static void Stretch(RectTransform& rect, RectOffset margins = {});
  // Spans the rectangle between two anchors of the parent (fractions of
  // it), with the corners offset from them in canvas units.
  static void Span(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {},
                   Vector2 offsetMax = {});
  // Anchors and pivots the element at one point of its parent (a corner:
  // {0, 1} upper left ...), offset by position, at a fixed size.
  static void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size);
  // The same with a pivot of its own.
  static void Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot);
  // Spans the parent's width at the top or bottom edge, at a fixed height.
  static void DockTop(RectTransform& rect, float height, float offset = 0);
  static void DockBottom(RectTransform& rect, float height, float offset = 0);

 private:
  RectTransform* Element(std::string name, Transform* parent) const;
  Text* ControlLabel(std::string name, Transform* parent, std::string text, TextAnchor alignment) const;
  void StyleSelectable(Selectable& selectable) const;
  Color FaceOf(ButtonKind kind) const;

  UiStyle style_;
};

}  // namespace platform
