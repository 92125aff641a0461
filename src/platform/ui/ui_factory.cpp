#include "platform/ui/ui_factory.h"

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_mask_2d.h"

namespace platform {

RectTransform* UiFactory::Element(std::string name, Transform* parent) const {
  auto* rect = GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
  rect->sizeDelta = {style_.controlWidth, style_.controlHeight};
  return rect;
}

void UiFactory::Stretch(RectTransform& rect, RectOffset m) {
  rect.SetAnchors({0, 0}, {1, 1});
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0, 0};
  rect.anchoredPosition = {0, 0};
  rect.set_offsetMin({float(m.left), float(m.bottom)});
  rect.set_offsetMax({-float(m.right), -float(m.top)});
}

void UiFactory::Place(RectTransform& rect, Vector2 anchor, Vector2 position, Vector2 size) {
  rect.SetAnchors(anchor, anchor);
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

void UiFactory::DockTop(RectTransform& rect, float height, float offset) {
  rect.SetAnchors({0, 1}, {1, 1});
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, height};
  rect.anchoredPosition = {0, -offset};
}

void UiFactory::DockBottom(RectTransform& rect, float height, float offset) {
  rect.SetAnchors({0, 0}, {1, 0});
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, height};
  rect.anchoredPosition = {0, offset};
}

void UiFactory::StyleSelectable(Selectable& selectable) const { selectable.colors = style_.buttonColors; }

Canvas* UiFactory::CreateCanvas(std::string name, Vector2 referenceResolution, float match, int sortingOrder) {
  GameObject* object = GameObject::Create(std::move(name));
  auto* canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = object->AddComponent<CanvasScaler>();
  if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = match;
  }
  object->AddComponent<RectTransform>();
  return canvas;
}

EventSystem* UiFactory::CreateEventSystem(std::string name) {
  auto* events = GameObject::Create(std::move(name))->AddComponent<EventSystem>();
  if (!EventSystem::current()) events->MakeCurrent();
  return events;
}

Image* UiFactory::CreatePanel(std::string name, Transform* parent, Color color) {
  RectTransform* rect = Element(std::move(name), parent);
  Stretch(*rect);
  auto* image = rect->gameObject().AddComponent<Image>();
  image->color = color;
  return image;
}

Image* UiFactory::CreateImage(std::string name, Transform* parent, SpritePtr sprite, Color color) {
  auto* image = Element(std::move(name), parent)->gameObject().AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, std::string text, int size, Color color,
                            TextAnchor alignment) {
  auto* label = Element(std::move(name), parent)->gameObject().AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  return label;
}

Text* UiFactory::CreateLabel(std::string name, Transform* parent, std::string text, TextAnchor alignment) {
  return CreateText(std::move(name), parent, std::move(text), style_.fontSize, style_.textColor, alignment);
}

// A label that fills its control, inset by the text padding, and lets the
// pointer through to the control.
Text* UiFactory::ControlLabel(std::string name, Transform* parent, std::string text, TextAnchor alignment) const {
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

Button* UiFactory::CreateButton(std::string name, Transform* parent, std::string label) {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  object.AddComponent<Image>()->color = style_.buttonColor;
  auto* button = object.AddComponent<Button>();
  StyleSelectable(*button);
  Text* text = ControlLabel("Text", &object.transform(), std::move(label), TextAnchor::MiddleCenter);
  text->fontStyle = style_.buttonFontStyle;
  return button;
}

InputField* UiFactory::CreateInputField(std::string name, Transform* parent, std::string placeholder) {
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
  field->textComponent = text;
  field->placeholder = hint;
  return field;
}

Scrollbar* UiFactory::VerticalScrollbar(Transform* parent) const {
  RectTransform* rect = Element("Scrollbar Vertical", parent);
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
  bar->targetGraphic = handleImage;
  bar->direction = Scrollbar::Direction::BottomToTop;
  return bar;
}

ScrollRect* UiFactory::CreateScrollView(std::string name, Transform* parent, bool withGrid) {
  RectTransform* rect = Element(std::move(name), parent);
  rect->sizeDelta = {style_.controlWidth, style_.listHeight};
  rect->gameObject().AddComponent<Image>()->color = style_.panelColor;
  auto* scroll = rect->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->scrollSensitivity = style_.scrollSensitivity;

  RectTransform* viewport = Element("Viewport", &rect->transform());
  Stretch(*viewport, {0, int(style_.scrollbarWidth), 0, 0});
  viewport->gameObject().AddComponent<RectMask2D>();
  // Lets a press between the items reach the scroll view (to drag it).
  viewport->gameObject().AddComponent<Image>()->color = Color::Clear();

  RectTransform* content = Element("Content", &viewport->transform());
  DockTop(*content, style_.listHeight);
  if (withGrid) {
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {style_.controlHeight * 2, style_.controlHeight * 2};
    auto* fitter = content->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  scroll->viewport = viewport;
  scroll->content = content;
  scroll->verticalScrollbar = VerticalScrollbar(&rect->transform());
  return scroll;
}

Dropdown* UiFactory::CreateDropdown(std::string name, Transform* parent, const std::vector<std::string>& options) {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  object.AddComponent<Image>()->color = style_.fieldColor;
  auto* dropdown = object.AddComponent<Dropdown>();
  StyleSelectable(*dropdown);
  dropdown->captionText = ControlLabel("Label", &object.transform(), {}, TextAnchor::MiddleLeft);

  RectTransform* list = Element("Template", &object.transform());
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
  DockTop(*content, style_.controlHeight);
  scroll->viewport = viewport;
  scroll->content = content;

  RectTransform* item = Element("Item", &content->transform());
  DockTop(*item, style_.controlHeight);
  auto* toggle = item->gameObject().AddComponent<Toggle>();
  StyleSelectable(*toggle);
  toggle->colors.highlightedColor = style_.itemHighlightColor;
  RectTransform* background = Element("Item Background", &item->transform());
  Stretch(*background);
  auto* backgroundImage = background->gameObject().AddComponent<Image>();
  backgroundImage->color = style_.listColor;
  toggle->targetGraphic = backgroundImage;
  RectTransform* check = Element("Item Checkmark", &item->transform());
  Place(*check, {0, 0.5f}, {style_.textPadding / 2.f, 0}, {style_.textPadding * 1.f, style_.textPadding * 1.f});
  auto* checkImage = check->gameObject().AddComponent<Image>();
  checkImage->color = style_.checkColor;
  toggle->graphic = checkImage;
  Text* label = ControlLabel("Item Label", &item->transform(), {}, TextAnchor::MiddleLeft);
  label->rectTransform()->set_offsetMin({style_.textPadding * 2.f, 0});
  dropdown->listTemplate = list;
  dropdown->itemText = label;
  list->gameObject().SetActive(false);
  dropdown->AddOptions(options);
  return dropdown;
}

Slider* UiFactory::CreateSlider(std::string name, Transform* parent, bool withHandle) {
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
    handle->sizeDelta = {style_.controlHeight / 2, 0};
    auto* handleImage = handle->gameObject().AddComponent<Image>();
    handleImage->color = style_.handleColor;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
  }
  slider->UpdateVisuals();
  return slider;
}

Toggle* UiFactory::CreateToggle(std::string name, Transform* parent, std::string label) {
  GameObject& object = Element(std::move(name), parent)->gameObject();
  auto* toggle = object.AddComponent<Toggle>();
  StyleSelectable(*toggle);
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
  text->rectTransform()->set_offsetMin({box + style_.textPadding, 0});
  text->color = style_.textColor;
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

}  // namespace platform
