#pragma once
// A choice among options. A click shows the list: a copy of listTemplate
// (an inactive element below the drop-down holding a scroll view whose
// content holds one item, a Toggle, with itemText and itemImage), with one
// item per option, the current one switched on. The list draws above
// everything (a canvas of its own) and a transparent blocker behind it
// closes it on a press outside. Choosing an item sets value, refreshes the
// caption and calls onValueChanged.
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/render/sprite.h"
#include "platform/ui/text.h"
#include "platform/base/transient.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Toggle;

class Dropdown final : public Selectable {
 public:
  struct OptionData {
    std::string text;
    SpritePtr image;
  };

  std::vector<OptionData> options;
  UiRef<RectTransform> listTemplate;
  UiRef<Text> captionText;
  UiRef<Image> captionImage;
  UiRef<Text> itemText;
  UiRef<Image> itemImage;
  UiEvent<int> onValueChanged;

  static constexpr int kListSortingOrder = 30000;

  int value() const { return value_; }
  // Chooses an option (clamped to the options) and tells the listeners.
  void set_value(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option's text and picture in the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(shown_->list); }
  // The shown list's items, in option order (empty while hidden).
  const std::vector<Ref<Toggle>>& items() const { return shown_->items; }

  void Start() override;
  void OnDestroy() override { Hide(); }
  void HandleClick(const PointerEventData&) override;

 private:
  int Clamped(int v) const;
  GameObject* MakeBlocker();
  void FillItems(GameObject& list, const GameObject& templateObject);

  struct Shown {
    Ref<GameObject> list, blocker;
    std::vector<Ref<Toggle>> items;
  };
  int value_ = 0;
  Transient<Shown> shown_;
};

}  // namespace platform
