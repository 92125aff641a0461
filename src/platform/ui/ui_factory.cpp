/*
 * Assembles ready-to-use controls from game objects: nearly every builder gets a rectangle from
 * Element, directly or through CreateGroup, adds the drawing and input components, links the
 * control to its child parts, and returns the component or object the caller will want to adjust.
 * The static anchoring helpers do the positioning, for these builders and for callers alike. The
 * only shared state is style_, which the builders read and never change. Order matters within a
 * builder: anchors come before the offsets measured from them, and the style's colours go on
 * before a control overrides some of them.
 */
#include "platform/ui/ui_factory.h"

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_mask_2d.h"

namespace platform {

// Each element starts at the style's control size, 200 x 40 by default. Code that later spreads
// the anchors must also reset sizeDelta or the offsets, because between separated anchors
// sizeDelta is added to the parent's span: a full-width child left at 200 would be 200 units wider
// than its parent.
RectTransform* UiFactory::Element(std::string name, Transform* parent) const {
  auto* rect = GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
  rect->sizeDelta = {style_.controlWidth, style_.controlHeight};
  return rect;
}

// Margins are given as positive insets, so the right and top ones are negated for the upper right
// corner. Margins {10, 10, 0, 0} in a parent of 200 x 40 leave a rectangle of 180 x 40. Whatever
// size, position and pivot the rectangle had before is discarded.
void UiFactory::Stretch(RectTransform& rect, RectOffset m) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  rect.set_offsetMin({float(m.left), float(m.bottom)});
  rect.set_offsetMax({-float(m.right), -float(m.top)});
}

// The pivot is forced to the centre, so a caller that needs another one sets it after this call,
// as CreateScrollGrid does. With both offsets zero the rectangle covers exactly the region between
// the anchors, which has no height when their y values are equal.
void UiFactory::Span(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  rect.SetAnchors(anchorMin, anchorMax);
  rect.pivot = {0.5f, 0.5f};
  rect.set_offsetMin(offsetMin);
  rect.set_offsetMax(offsetMax);
}

// Using the anchor as pivot makes the element's own corner meet the same corner of the parent.
// Anchor {1, 1} with position {-10, -10} puts its upper right corner 10 units inside the parent's
// upper right corner.
void UiFactory::Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size) {
  Place(rect, anchor, position, size, anchor);
}

void UiFactory::Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

// A positive offset moves the strip down, into the parent, hence the minus sign. Two strips of
// height 40 with offsets 0 and 40 lie directly below one another. The pivot on the top edge means
// a later change of height moves only the bottom edge.
void UiFactory::DockTop(RectTransform& rect, float height, float offset) {
  rect.SetAnchors({0, 1}, {1, 1});
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, height};
  rect.anchoredPosition = {0, -offset};
}

// The mirror of DockTop: y grows upwards, so here a positive offset goes in unchanged and lifts
// the strip from the bottom edge.
void UiFactory::DockBottom(RectTransform& rect, float height, float offset) {
  rect.SetAnchors({0, 0}, {1, 0});
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, height};
  rect.anchoredPosition = {0, offset};
}

// Replaces the whole block of state colours, so changes to a single state must follow this call.
// CreateDropdown does so for the highlight of its items.
void UiFactory::StyleSelectable(Selectable& selectable) const { selectable.colors = style_.buttonColors; }

Canvas* UiFactory::CreateCanvas(std::string name, Vector2 referenceResolution, float match, int sortingOrder) const {
  GameObject* object = GameObject::Create(std::move(name));
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = object->AddComponent<CanvasScaler>();
  // Both sides must be positive. With either at zero, as in the default argument, the scaler keeps
  // its own defaults and match is ignored.
  if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = match;
  }
  object->AddComponent<RectTransform>();
  return canvas;
}

EventSystem* UiFactory::CreateEventSystem(std::string name) const {
  auto* events = GameObject::Create(std::move(name))->AddComponent<EventSystem>();
  // An event system that is already current stays so; the new one takes over only when there is
  // none.
  if (!EventSystem::current()) events->MakeCurrent();
  return events;
}

GameObject* UiFactory::CreateGroup(std::string name, Transform* parent) const {
  RectTransform* rect = Element(std::move(name), parent);
  Stretch(*rect);
  return &rect->gameObject();
}

Image* UiFactory::CreatePanel(std::string name, Transform* parent, Color color) const {
  auto* image = CreateGroup(std::move(name), parent)->AddComponent<Image>();
  image->color = color;
  return image;
}

// Unlike a panel, an image keeps the fixed control size from Element, so callers normally size it
// themselves, as CreateIconButton does with Place.
Image* UiFactory::CreateImage(std::string name, Transform* parent, SpritePtr sprite, Color color) const {
  auto* image = Element(std::move(name), parent)->gameObject().AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, std::string text, int size, Color color,
                            TextAnchor alignment) const {
  auto* label = CreateGroup(std::move(name), parent)->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

Text* UiFactory::CreateLabel(std::string name, Transform* parent, std::string text, TextAnchor alignment) const {
  return CreateText(std::move(name), parent, std::move(text), style_.fontSize, style_.textColor, alignment);
}

// A label that fills its control, inset by the text padding, and lets the
// pointer through to the control.
Text* UiFactory::ControlLabel(std::string name, Transform* parent, std::string text, TextAnchor alignment) const {
  // Only the left and right sides are padded; the full height stays available for vertical
  // alignment. The colour set here is the one for button captions, so controls whose text lies on
  // another surface replace it afterwards.
  RectTransform* rect = Element(std::move(name), parent);
  const int pad = style_.textPadding;
  Stretch(*rect, {pad, pad, 0, 0});
  auto* label = rect->gameObject().AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = style_.fontSize;
  label->color = style_.buttonTextColor;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

// Normal leaves the switch and shares the final return, so a kind without a case of its own also
// gets the ordinary button colour.
Color UiFactory::FaceOf(ButtonKind kind) const {
  switch (kind) {
    case ButtonKind::Accent: return style_.accentColor;
    case ButtonKind::Danger: return style_.dangerColor;
    case ButtonKind::Flat: return style_.panelColor;
    case ButtonKind::Normal: break;
  }
  return style_.buttonColor;
}

Button* UiFactory::CreateButton(std::string name, Transform* parent, std::string label, ButtonKind kind,
                                int textSize) const {
  Image* face = CreatePanel(std::move(name), parent, FaceOf(kind));
  auto* button = face->gameObject().AddComponent<Button>();
  // Only flat buttons have tints of their own. Accent and danger buttons differ from normal ones
  // in the face colour beneath the same tints.
  button->colors = kind == ButtonKind::Flat ? style_.flatButtonColors : style_.buttonColors;
  Text* text = ControlLabel("Text", &face->transform(), std::move(label), TextAnchor::MiddleCenter);
  Stretch(*text->rectTransform());  // a centred caption may use the whole face
  text->fontStyle = style_.buttonFontStyle;
  if (textSize > 0) text->fontSize = textSize;
  // The other kinds, danger included, keep the button text colour that ControlLabel set.
  if (kind == ButtonKind::Accent) text->color = style_.textOnAccentColor;
  // As the first tint would, so a button made during a frame is drawn in
  // its resting look in that very frame.
  face->SetStateTint(button->colors.normalColor);
  return button;
}

Button* UiFactory::CreateIconButton(std::string name, Transform* parent, SpritePtr icon, std::string label,
                                    float iconSize, ButtonKind kind, int textSize) const {
  Button* button = CreateButton(std::move(name), parent, std::move(label), kind, textSize);
  Image* picture = CreateImage("Icon", &button->transform(), std::move(icon));
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  constexpr float kInset = 6;
  Place(*picture->rectTransform(), {0, 0.5f}, {kInset, 0}, {iconSize, iconSize}, {0, 0.5f});
  // Looked up by type, which is unambiguous because the caption is the only Text in the button.
  // The argument true includes inactive objects in the search.
  Text* text = button->gameObject().GetComponentInChildren<Text>(true);
  text->alignment = TextAnchor::MiddleLeft;
  text->horizontalOverflow = true;
  text->resizeTextForBestFit = true;
  // The size is read after CreateButton has applied textSize, so the caption shrinks from the size
  // really asked for. At 24 the range is 16 to 24; the lower bound of 1 matters for a size of 1,
  // where the integer division gives 0.
  text->resizeTextMaxSize = text->fontSize;
  text->resizeTextMinSize = std::max(1, text->fontSize * 2 / 3);
  // The left margin is the inset before the icon, the icon and the same inset after it: 44 for an
  // icon of 32. Margins are whole numbers, so a fractional icon size is cut off here. This
  // replaces the full stretch made by CreateButton.
  Stretch(*text->rectTransform(), {int(2 * kInset + iconSize), int(kInset), 0, 0});
  return button;
}

InputField* UiFactory::CreateInputField(std::string name, Transform* parent, std::string placeholder) const {
  // The face, the field and its colours sit on the outer object, while the two labels are children
  // that let the pointer through to it.
  GameObject& object = Element(std::move(name), parent)->gameObject();
  object.AddComponent<Image>()->color = style_.fieldColor;
  auto* field = object.AddComponent<InputField>();
  StyleSelectable(*field);
  Text* hint = ControlLabel("Placeholder", &object.transform(), std::move(placeholder), TextAnchor::MiddleLeft);
  hint->color = style_.placeholderColor;
  hint->horizontalOverflow = true;
  Text* text = ControlLabel("Text", &object.transform(), {}, TextAnchor::MiddleLeft);
  text->color = style_.textColor;
  text->horizontalOverflow = true;
  // The field is told which label is which through these two links, not through the child names.
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

Scrollbar* UiFactory::VerticalScrollbar(Transform* parent) const {
  RectTransform* rect = Element("Scrollbar Vertical", parent);
  // Anchored along the whole right edge with the pivot on that edge, so the bar's width extends
  // inwards. A sizeDelta height of 0 means the full height of the parent.
  rect->SetAnchors({1, 0}, {1, 1});
  rect->pivot = {1, 1};
  rect->sizeDelta = {style_.scrollbarWidth, 0};
  rect->anchoredPosition = {0, 0};
  rect->gameObject().AddComponent<Image>()->color = style_.trackColor;
  auto* bar = rect->gameObject().AddComponent<Scrollbar>();
  StyleSelectable(*bar);
  RectTransform* area = Element("Sliding Area", &rect->transform());
  Stretch(*area);
  RectTransform* handle = Element("Handle", &area->transform());
  Stretch(*handle);
  auto* handleImage = handle->gameObject().AddComponent<Image>();
  handleImage->color = style_.handleColor;
  bar->handleRect = handle;
  // The state colours go to the handle, not to the track image on the bar's own object.
  bar->targetGraphic = handleImage;
  bar->direction = Scrollbar::Direction::BottomToTop;
  return bar;
}

ScrollRect* UiFactory::CreateScrollView(std::string name, Transform* parent, bool withGrid) const {
  RectTransform* rect = Element(std::move(name), parent);
  // Taller than an ordinary control: the style's list height replaces the control height from
  // Element.
  rect->sizeDelta = {style_.controlWidth, style_.listHeight};
  rect->gameObject().AddComponent<Image>()->color = style_.panelColor;
  auto* scroll = rect->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->scrollSensitivity = style_.scrollSensitivity;

  RectTransform* viewport = Element("Viewport", &rect->transform());
  // The right margin keeps the content clear of the bar. It is converted to a whole number, so a
  // bar width with a fraction would overlap the viewport by that fraction.
  Stretch(*viewport, {0, int(style_.scrollbarWidth), 0, 0});
  viewport->gameObject().AddComponent<RectMask2D>();
  // Lets a press between the items reach the scroll view (to drag it).
  viewport->gameObject().AddComponent<Image>()->color = Color::Clear();

  RectTransform* content = Element("Content", &viewport->transform());
  DockTop(*content, style_.listHeight);
  // With a grid, the fitter sets the content's height from the grid's cells, which are 80 x 80 at
  // the default control height. Without one, the content stays at the list height, and the caller
  // has to resize it when its entries need more.
  if (withGrid) {
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {style_.controlHeight * 2, style_.controlHeight * 2};
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  scroll->viewport = viewport;
  scroll->content = content;
  // The bar is a child of the view rather than of the viewport, which keeps it outside the
  // viewport's clipping mask.
  scroll->verticalScrollbar = VerticalScrollbar(&rect->transform());
  return scroll;
}

// What comes back is the content, where entries are added. To move, hide or remove the whole list,
// use its parent: for the content name "Items" that is the object "Items view".
GameObject* UiFactory::CreateScrollGrid(const std::string& contentName, Transform* parent, Vector2 cellSize,
                                        Vector2 spacing) const {
  Image* view = CreatePanel(contentName + " view", parent, Color::Clear());
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->scrollSensitivity = style_.scrollSensitivity;
  RectTransform* content = Element(contentName, &view->transform());
  Span(*content, {0, 1}, {1, 1});
  // Has to follow Span, which centres the pivot. Pinned at the top, the content grows downwards as
  // the fitter makes it taller, starting from the height of 0 that Span left.
  content->pivot = {0, 1};
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = cellSize;
  grid->spacing = spacing;
  grid->padding = {12, 12, 12, 12};
  grid->childAlignment = TextAnchor::UpperLeft;
  content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  // With no bar to make room for, the view carries the mask and serves as its own viewport.
  scroll->viewport = view->rectTransform();
  return &content->gameObject();
}

Dropdown* UiFactory::CreateDropdown(std::string name, Transform* parent,
                                    const std::vector<std::string>& options) const {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  object.AddComponent<Image>()->color = style_.fieldColor;
  auto* dropdown = object.AddComponent<Dropdown>();
  StyleSelectable(*dropdown);
  dropdown->captionText = ControlLabel("Label", &object.transform(), {}, TextAnchor::MiddleLeft);

  RectTransform* list = Element("Template", &object.transform());
  // The list hangs from the control's bottom edge: it takes the control's width and has its pivot
  // at its own top. The position of 2 raises it slightly, so it overlaps the control by 2 units.
  list->SetAnchors({0, 0}, {1, 0});
  list->pivot = {0.5f, 1};
  list->anchoredPosition = {0, 2};
  list->sizeDelta = {0, style_.listHeight};
  list->gameObject().AddComponent<Image>()->color = style_.listColor;
  auto* scroll = list->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->scrollSensitivity = style_.scrollSensitivity;
  RectTransform* viewport = Element("Viewport", &list->transform());
  Stretch(*viewport);
  viewport->gameObject().AddComponent<RectMask2D>();
  viewport->gameObject().AddComponent<Image>()->color = Color::Clear();
  RectTransform* content = Element("Content", &viewport->transform());
  // The content is as high as a single item, because the template holds just one.
  DockTop(*content, style_.controlHeight);
  scroll->viewport = viewport;
  scroll->content = content;

  RectTransform* item = Element("Item", &content->transform());
  DockTop(*item, style_.controlHeight);
  auto* toggle = item->gameObject().AddComponent<Toggle>();
  StyleSelectable(*toggle);
  // Follows StyleSelectable, which would otherwise overwrite it. The other states keep the button
  // tints.
  toggle->colors.highlightedColor = style_.itemHighlightColor;
  RectTransform* background = Element("Item Background", &item->transform());
  Stretch(*background);
  auto* backgroundImage = background->gameObject().AddComponent<Image>();
  backgroundImage->color = style_.listColor;
  toggle->targetGraphic = backgroundImage;
  RectTransform* check = Element("Item Checkmark", &item->transform());
  // With the default padding of 10 the mark is 10 x 10 and spans x from 5 to 15, which leaves it
  // clear of the item label starting at 20.
  Place(*check, {0, 0.5f}, {style_.textPadding / 2.f, 0}, {style_.textPadding * 1.f, style_.textPadding * 1.f});
  auto* checkImage = check->gameObject().AddComponent<Image>();
  checkImage->color = style_.checkColor;
  toggle->graphic = checkImage;
  Text* label = ControlLabel("Item Label", &item->transform(), {}, TextAnchor::MiddleLeft);
  // Moves only the lower left corner, so the right margin from ControlLabel remains.
  label->rectTransform()->set_offsetMin({style_.textPadding * 2.f, 0});
  dropdown->listTemplate = list;
  dropdown->itemText = label;
  // The template is only a pattern for the list, so it is hidden once all its parts are built and
  // linked.
  list->gameObject().SetActive(false);
  dropdown->AddOptions(options);
  return dropdown;
}

Slider* UiFactory::CreateSlider(std::string name, Transform* parent, bool withHandle) const {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  auto* slider = object.AddComponent<Slider>();
  StyleSelectable(*slider);
  RectTransform* background = Element("Background", &object.transform());
  Stretch(*background);
  background->gameObject().AddComponent<Image>()->color = style_.trackColor;
  RectTransform* area = Element("Fill Area", &object.transform());
  Stretch(*area);
  RectTransform* fill = Element("Fill", &area->transform());
  Stretch(*fill);
  fill->gameObject().AddComponent<Image>()->color = style_.fillColor;
  slider->fillRect = fill;
  if (withHandle) {
    RectTransform* slide = Element("Handle Slide Area", &object.transform());
    Stretch(*slide);
    RectTransform* handle = Element("Handle", &slide->transform());
    // Half the control height wide, 20 by default. The height of 0 replaces the one from Element,
    // which would be added to the span if the handle's anchors are spread vertically.
    handle->sizeDelta = {style_.controlHeight / 2, 0};
    auto* handleImage = handle->gameObject().AddComponent<Image>();
    handleImage->color = style_.handleColor;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
  }
  // Must come after the fill and the optional handle are linked, so that both are brought into
  // line with the slider's value.
  slider->UpdateVisuals();
  return slider;
}

// Fills its parent like a panel, whereas CreateSlider gives a control of fixed size.
Slider* UiFactory::CreateProgressBar(std::string name, Transform* parent) const {
  Image* track = CreatePanel(std::move(name), parent, style_.fieldColor);
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->set_interactable(false);
  GameObject* area = CreateGroup("Fill Area", &track->transform());
  // A margin of 3 on every side leaves the track visible as a border: a bar of 200 x 40 has a fill
  // area of 194 x 34.
  Stretch(*area->GetComponent<RectTransform>(), {3, 3, 3, 3});
  Image* fill = CreatePanel("Fill", &area->transform(), style_.fillColor);
  slider->fillRect = fill->rectTransform();
  // The bar is permanently disabled, so the disabled tint is what it would show; white leaves the
  // colours as they are instead of greying them.
  slider->colors.disabledColor = Color::White();
  return slider;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform* parent, std::string label) const {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  auto* toggle = object.AddComponent<Toggle>();
  StyleSelectable(*toggle);
  // The box is three quarters of the control height: 30 at the default 40, with a check mark of 22
  // x 22 inside its margins of 4.
  const float box = style_.controlHeight * 0.75f;
  RectTransform* background = Element("Background", &object.transform());
  Place(*background, {0, 0.5f}, {0, 0}, {box, box});
  auto* backgroundImage = background->gameObject().AddComponent<Image>();
  backgroundImage->color = style_.fieldColor;
  toggle->targetGraphic = backgroundImage;
  RectTransform* check = Element("Checkmark", &background->transform());
  Stretch(*check, {4, 4, 4, 4});
  auto* checkImage = check->gameObject().AddComponent<Image>();
  checkImage->color = style_.checkColor;
  toggle->graphic = checkImage;
  Text* text = ControlLabel("Label", &object.transform(), std::move(label), TextAnchor::MiddleLeft);
  // The label starts one padding to the right of the box, at 30 + 10 = 40 by default, and keeps
  // its right margin.
  text->rectTransform()->set_offsetMin({box + style_.textPadding, 0});
  text->color = style_.textColor;
  // Done once the check mark is linked, so the toggle starts off with its mark in agreement, and
  // without an event for listeners.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

}  // namespace platform
