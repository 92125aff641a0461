/*
 * Builds the interface elements in layers: a group is an object with a stretched rectangle, a
 * panel is a group with an image, and buttons, bars and fields combine panels, groups and labels.
 * Groups and what is built on them fill their parent until the caller places them. Colours come
 * from one theme, which is also translated into the toolkit's style so that both ways of building
 * look alike.
 */
#include "scenes/ui_kit.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Vector2;

// State tints only darken, so a face rests a little below its full colour
// and lights up to it under the pointer.
platform::ColorBlock StatesFor(ButtonKind kind) {
  // The tints multiply the face colour: a normal button's (64, 76, 104) shows as about (55, 65,
  // 89) at rest and (40, 47, 64) when pressed. The selected tint equals the resting one, so a
  // button that keeps the selection after a click does not stay lit.
  platform::ColorBlock states;
  states.normalColor = kind == ButtonKind::Flat ? Color{0.78f, 0.78f, 0.8f, 1} : Color{0.86f, 0.86f, 0.86f, 1};
  states.highlightedColor = Color::White();
  states.pressedColor = Color{0.62f, 0.62f, 0.62f, 1};
  states.selectedColor = states.normalColor;
  states.disabledColor = Color{0.5f, 0.5f, 0.55f, 0.65f};
  return states;
}

// Normal leaves the switch for the shared return, so a kind added to the enum without a case here
// also gets the plain button colour.
Color FaceFor(ButtonKind kind) {
  const Theme& theme = AppTheme();
  switch (kind) {
    case ButtonKind::Accent: return theme.accent;
    case ButtonKind::Danger: return theme.danger;
    case ButtonKind::Flat: return theme.panelRaised;
    case ButtonKind::Normal: break;
  }
  return theme.button;
}

}  // namespace

// Built on the first call, so the header's default arguments and other static initialisers get a
// finished theme.
const Theme& AppTheme() {
  static const Theme theme;
  return theme;
}

// The theme is copied once, on the first call. The size names shift on the way: label (20) becomes
// the plain size, body (18) the small one and heading (30) the title. Style fields not set here
// keep their own defaults.
const platform::UiStyle& AppUiStyle() {
  static const platform::UiStyle style = [] {
    const Theme& theme = AppTheme();
    platform::UiStyle s;
    s.fontSize = theme.labelSize;
    s.smallFontSize = theme.bodySize;
    s.titleFontSize = theme.headingSize;
    s.buttonFontStyle = platform::FontStyle::Bold;
    s.textColor = theme.text;
    s.buttonTextColor = theme.text;
    s.placeholderColor = theme.textMuted;
    s.buttonColor = theme.button;
    s.buttonColors = StatesFor(ButtonKind::Normal);
    s.panelColor = theme.panelRaised;
    s.fieldColor = theme.field;
    s.trackColor = theme.field;
    s.handleColor = theme.text;
    s.fillColor = theme.accent;
    s.checkColor = theme.accent;
    s.listColor = theme.panelRaised;
    s.itemHighlightColor = theme.button;
    return s;
  }();
  return style;
}

// The anchors come first because the offsets are measured from them; moving the anchors afterwards
// would move the edges.
void Place(platform::RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.pivot = {0.5f, 0.5f};
  rect.set_offsetMin(offsetMin);
  rect.set_offsetMax(offsetMax);
}

// With both anchors on one point the parent's size drops out and sizeDelta is the size itself. The
// position applies to the pivot: anchor and pivot {1, 1} with position {-20, -20} leave 20 units
// to the parent's top and right edges.
void PlaceFixed(platform::RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

// The upper-right offset is negative because inwards is down and left there: a margin of 10 in a
// 400 by 300 parent gives 380 by 280.
void Stretch(platform::RectTransform& rect, float margin) {
  Place(rect, {0, 0}, {1, 1}, {margin, margin}, {-margin, -margin});
}

platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  auto* object = platform::GameObject::Create(name);
  object->AddComponent<platform::RectTransform>();
  object->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = object->AddComponent<platform::CanvasScaler>();
  scaler->uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  // Weighs width and height equally; a 2560 by 1600 window is twice the reference both ways, so
  // its scale is 2.
  scaler->matchWidthOrHeight = 0.5f;
  return object;
}

platform::GameObject* MakeEventSystem() {
  auto* object = platform::GameObject::Create("EventSystem");
  object->AddComponent<platform::EventSystem>();
  return object;
}

platform::GameObject* MakeGroup(const std::string& name, platform::Transform& parent) {
  auto* object = platform::GameObject::Create(name, &parent);
  Stretch(*object->AddComponent<platform::RectTransform>());
  return object;
}

platform::Image* MakePanel(const std::string& name, platform::Transform& parent, Color color) {
  auto* image = MakeGroup(name, parent)->AddComponent<platform::Image>();
  image->color = color;
  return image;
}

platform::Text* MakeText(const std::string& name, platform::Transform& parent, const std::string& text, int size,
                         platform::TextAnchor alignment, Color color) {
  auto* label = MakeGroup(name, parent)->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = color;
  // Lets a press on a caption reach the button under it.
  label->raycastTarget = false;
  return label;
}

platform::Button* MakeButton(const std::string& name, platform::Transform& parent, const std::string& caption,
                             ButtonKind kind, int textSize) {
  auto* face = MakePanel(name, parent, FaceFor(kind));
  auto* button = face->gameObject().AddComponent<platform::Button>();
  button->colors = StatesFor(kind);
  auto* label = MakeText("Text", face->transform(), caption, textSize, platform::TextAnchor::MiddleCenter,
                         kind == ButtonKind::Accent ? AppTheme().textOnAccent : AppTheme().text);
  label->fontStyle = platform::FontStyle::Bold;
  return button;
}

platform::GameObject* MakeScrollGrid(const std::string& contentName, platform::Transform& parent, Vector2 cellSize,
                                     Vector2 spacing) {
  // The clear image draws nothing but gives the pointer something to hit between the cells, so the
  // list can be dragged there too.
  auto* view = MakePanel(contentName + " view", parent, Color::Clear());
  view->gameObject().AddComponent<platform::RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<platform::ScrollRect>();
  scroll->horizontal = false;
  auto* content = platform::GameObject::Create(contentName, &view->transform());
  auto& rect = *content->AddComponent<platform::RectTransform>();
  Place(rect, {0, 1}, {1, 1});
  // Has to follow Place, which sets the pivot to the centre. From the top left, the height set by
  // the fitter grows downwards; the offsets are all zero, so changing the pivot does not shift the
  // rectangle.
  rect.pivot = {0, 1};
  auto* grid = content->AddComponent<platform::GridLayoutGroup>();
  grid->cellSize = cellSize;
  grid->spacing = spacing;
  grid->padding = {12, 12, 12, 12};
  grid->childAlignment = platform::TextAnchor::UpperLeft;
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &rect;
  scroll->viewport = view->rectTransform();
  return content;
}

platform::Slider* MakeProgressBar(const std::string& name, platform::Transform& parent) {
  auto* track = MakePanel(name, parent, AppTheme().field);
  auto* slider = track->gameObject().AddComponent<platform::Slider>();
  slider->set_interactable(false);
  auto* area = MakeGroup("Fill Area", track->transform());
  // The slider sizes the fill as a share of its parent, so this inset keeps even a full bar 3
  // units inside the track.
  Stretch(*area->GetComponent<platform::RectTransform>(), 3);
  auto* fill = MakePanel("Fill", area->transform(), AppTheme().accent);
  slider->fillRect = fill->gameObject().GetComponent<platform::RectTransform>();
  // A slider that cannot be operated shows its disabled tint; white leaves the accent colour of
  // the fill unchanged.
  slider->colors.disabledColor = Color::White();
  return slider;
}

platform::InputField* MakeInputField(const std::string& name, platform::Transform& parent,
                                     const std::string& placeholder) {
  auto* box = MakePanel(name, parent, AppTheme().field);
  auto* field = box->gameObject().AddComponent<platform::InputField>();
  auto* hint = MakeText("Placeholder", box->transform(), placeholder, AppTheme().bodySize,
                        platform::TextAnchor::MiddleLeft, AppTheme().textMuted);
  Stretch(*hint->rectTransform(), 10);
  auto* text = MakeText("Text", box->transform(), "", AppTheme().bodySize);
  // The same margin as the placeholder's, so typed text begins where the hint stood.
  Stretch(*text->rectTransform(), 10);
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

}  // namespace scenes
