/*
 * Builds the pop-up list from the template and takes it down again. Show clones the template,
 * FillItems clones the item inside that copy once per option and connects each toggle to set_value
 * and Hide, and MakeBlocker adds the button behind the list that also calls Hide. References to
 * these objects live in shown_; the list reference decides whether the drop-down counts as
 * expanded, so Hide destroys the objects and clears the references together.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/core/game_object.h"
#include "platform/base/log.h"
#include "platform/ui/toggle.h"

namespace platform {
namespace {

RectTransform* TopRect(RectTransform* rt) {
  while (rt && rt->parentRect()) rt = rt->parentRect();
  return rt;
}

// The component of type T on the object that sits below `copy` where
// `target` sits below `original`.
template <class T>
T* CounterpartOf(const GameObject& original, const GameObject& copy, const Component* target) {
  if (!target) return nullptr;
  GameObject* object = Counterpart(original, copy, target->gameObject());
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

int Dropdown::Clamped(int v) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2 and -1 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::set_value(int v) {
  // Clamping comes before the comparison: with three options and value 2, setting 9 changes
  // nothing and tells no listener.
  v = Clamped(v);
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamped(v);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // options is public and may have shrunk since value_ was set, so the index is clamped again
  // here.
  const OptionData* shown = options.empty() ? nullptr : &options[Clamped(value_)];
  if (Text* caption = Resolve(captionText)) caption->text = shown ? shown->text : std::string();
  if (Image* picture = Resolve(captionImage)) {
    picture->sprite = shown ? shown->image : nullptr;
    // An option without a picture switches the image off, so no blank image is shown in its place.
    picture->set_enabled(picture->sprite != nullptr);
  }
}

void Dropdown::Start() {
  RefreshShownValue();
  if (RectTransform* t = Resolve(listTemplate)) t->gameObject().SetActive(false);
}

void Dropdown::HandleClick(const PointerEventData&) {
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable()) return;
  RectTransform* templateRect = Resolve(listTemplate);
  if (!templateRect) {
    Log::Error("the drop-down \"" + gameObject().name() + "\" has no list template");
    return;
  }
  GameObject& templateObject = templateRect->gameObject();
  // The copy gets the same parent as the template, so its anchors refer to the same rectangle.
  GameObject* list = GameObject::Instantiate(templateObject, templateObject.transform().parent());
  list->set_name("Dropdown List");
  list->SetActive(true);
  auto* canvas = list->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kListSortingOrder;
  shown_->list = Ref<GameObject>(list);
  FillItems(*list, templateObject);
  shown_->blocker = Ref<GameObject>(MakeBlocker());
}

void Dropdown::FillItems(GameObject& list, const GameObject& templateObject) {
  shown_->items.clear();
  const Toggle* templateItem = templateObject.GetComponentInChildren<Toggle>(true);
  // The item is looked up in the template and then matched to its counterpart in the copy, so the
  // template itself stays unchanged.
  GameObject* prototype = templateItem ? Counterpart(templateObject, list, templateItem->gameObject()) : nullptr;
  RectTransform* protoRect = prototype ? prototype->GetComponent<RectTransform>() : nullptr;
  if (!protoRect || !protoRect->parentRect()) {
    Log::Error("the list template of the drop-down \"" + gameObject().name() + "\" has no item toggle");
    return;
  }
  const Text* textInTemplate = Resolve(itemText);
  const Image* imageInTemplate = Resolve(itemImage);
  RectTransform& content = *protoRect->parentRect();
  const float itemHeight = protoRect->rect().height;
  const Vector2 first = protoRect->anchoredPosition;
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Instantiate(*prototype, &content.transform());
    item->set_name("Item " + std::to_string(i) + ": " + options[i].text);
    item->SetActive(true);
    // Items step downwards from the prototype's place: with height 20 and a first y of -10 they
    // sit at -10, -30, -50.
    item->GetComponent<RectTransform>()->anchoredPosition = first - Vector2{0, float(i) * itemHeight};
    // itemText and itemImage point into the template, so each is matched from the template's item
    // to the same place in the new one.
    if (Text* label = CounterpartOf<Text>(templateItem->gameObject(), *item, textInTemplate)) label->text = options[i].text;
    if (Image* picture = CounterpartOf<Image>(templateItem->gameObject(), *item, imageInTemplate)) {
      picture->sprite = options[i].image;
      picture->set_enabled(options[i].image != nullptr);
    }
    auto* toggle = item->GetComponent<Toggle>();
    // Set silently and before the listener is added, so filling the list does not choose an
    // option.
    toggle->SetIsOnWithoutNotify(int(i) == value_);
    const int index = static_cast<int>(i);
    // The new toggle state is ignored: clicking the current option switches it off, yet still
    // closes the list, and set_value sees no change to report.
    toggle->onValueChanged.AddListener([this, index](bool) {
      set_value(index);
      Hide();
    });
    shown_->items.push_back(Ref<Toggle>(toggle));
  }
  // The prototype sits where item 0 was placed, so it is switched off as well as destroyed to keep
  // it from showing there.
  prototype->SetActive(false);
  Destroy(prototype);
  const float needed = itemHeight * float(options.size());
  content.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, needed);
  // A short list shrinks to its items instead of showing empty rows.
  if (RectTransform* view = content.parentRect()) {
    // A view 150 high with three items of 20 needs 60, so the list loses 90. With more items than
    // fit, the spare is negative and the size stays.
    const float spare = view->rect().height - needed;
    if (spare > 0) list.GetComponent<RectTransform>()->sizeDelta.y -= spare;
  }
}

GameObject* Dropdown::MakeBlocker() {
  // Placed under the topmost rectangle and stretched to its corners, the blocker covers that whole
  // rectangle and not just the drop-down's surroundings.
  RectTransform* root = TopRect(rectTransform());
  if (!root) return nullptr;
  GameObject* blocker = GameObject::Create("Blocker", &root->transform());
  auto* rt = blocker->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  auto* canvas = blocker->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  // One below the list, so presses on the list reach its items first while canvases with lower
  // orders are covered.
  canvas->sortingOrder = kListSortingOrder - 1;
  // The image is invisible but gives the ray cast a graphic to hit; the button needs one to
  // receive clicks.
  blocker->AddComponent<Image>()->color = Color::Clear();
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  return blocker;
}

void Dropdown::Hide() {
  // With nothing shown the references are empty and this does nothing, so Hide can be called at
  // any time, as OnDestroy does.
  if (GameObject* list = shown_->list.get()) Destroy(list);
  if (GameObject* blocker = shown_->blocker.get()) Destroy(blocker);
  shown_->list = Ref<GameObject>();
  shown_->blocker = Ref<GameObject>();
  shown_->items.clear();
}

}  // namespace platform
