/*
 * Builds the interface of the custom block planner: the handler object with its CustomLogic, the
 * one-column grid and the notice. Slots are not made here; the handler is given a template that
 * CustomLogic calls for each planned slot on every rebuild. The template lays out the controls and
 * stores them in the CustomBlocks fields, while the slot's data comes afterwards from CustomLogic
 * and its scene references from its own Start.
 */
#include "custom/custom_slots_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "custom/custom_blocks.h"
#include "custom/custom_category.h"
#include "custom/custom_logic.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/ui_factory.h"

namespace custom {
namespace {

using platform::RectTransform;
using platform::Transform;
using platform::UiFactory;

// The item area less its scroll bar and the grid's padding.
constexpr platform::Vector2 kSlotSize{264, 112};
constexpr float kSlotSpacing = 6;
constexpr int kGridPadding = 8;
constexpr float kPictureSize = 64;
constexpr float kAltSize = 44;
constexpr int kTitleFontSize = 15;
constexpr int kControlFontSize = 15;
constexpr int kMarkerFontSize = 12;

RectTransform* Rect(platform::Component& component) { return component.gameObject().GetComponent<RectTransform>(); }

constexpr float kControlHeight = 30;
constexpr float kControlGap = 4;

// A slot holds its drop-down at the top and its two buttons at the bottom,
// each as high as a finger needs: the slot grows to hold them.
platform::Vector2 SlotSize(const platform::UiStyle& style) {
  const float control = style.TouchSize(kControlHeight);
  // The sum is three controls, two gaps and the margins. With a control height of 30 it is 90 + 8
  // + 20 = 118, which beats 112; the fixed height wins only below 28. At 118 the buttons take 8 to
  // 38 and 42 to 72 from the bottom and the drop-down 82 to 112, so nothing overlaps.
  return {kSlotSize.x, std::max(kSlotSize.y, 3 * control + 2 * kControlGap + 6 + 8 + 6)};
}

void OneSlotARow(platform::GameObject& grid, const platform::UiStyle& style) {
  auto* layout = grid.GetComponent<platform::GridLayoutGroup>();
  // A grid that already has a layout group is adjusted, not given a second one.
  if (!layout) layout = grid.AddComponent<platform::GridLayoutGroup>();
  layout->cellSize = SlotSize(style);
  layout->spacing = {kSlotSpacing, kSlotSpacing};
  layout->padding = {kGridPadding, kGridPadding, kGridPadding, kGridPadding};
  layout->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 1;
}

platform::Text* SmallText(UiFactory& ui, const char* name, Transform& parent, const std::string& text, int size,
                          platform::Color color) {
  auto* label = ui.CreateText(name, &parent, text, size, color);
  // The markers lie over the picture button, so they must let clicks through to it; Picture does
  // the same for its images.
  label->raycastTarget = false;
  UiFactory::Stretch(*Rect(*label));
  return label;
}

platform::Image* Picture(UiFactory& ui, const char* name, Transform& parent, int margin) {
  auto* picture = ui.CreateImage(name, &parent, nullptr);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  UiFactory::Stretch(*Rect(*picture), {margin, margin, margin, margin});
  return picture;
}

void BuildPictures(UiFactory& ui, const CustomSlotsContext& context, CustomBlocks& slot) {
  Transform& cell = slot.transform();
  auto* pictureButton = ui.CreateButton("slotBtn", &cell, "");
  // The button's own caption goes, since the picture or its "no picture" marker fills that space.
  if (auto* label = pictureButton->transform().Find("Text")) platform::Destroy(&label->gameObject());
  UiFactory::Place(*Rect(*pictureButton), {0, 0}, {8, 8}, {kPictureSize, kPictureSize});
  slot.slotBtn = pictureButton;
  slot.normalImage = Picture(ui, "normalImage", pictureButton->transform(), 4);
  slot.normalUnavailable =
      &SmallText(ui, "normalUnavailable", pictureButton->transform(), "no picture", kMarkerFontSize, context.style.mutedTextColor)
           ->gameObject();

  auto* altFrame = ui.CreatePanel("altFrame", &cell, context.style.fieldColor);
  altFrame->raycastTarget = false;
  // The frame starts at 8 + 64 + 8 = 80 and ends at 124. The controls, 128 wide and 8 from the
  // right edge of a 264 wide slot, start at 128, so widening either side takes up the last 4 units
  // between them.
  UiFactory::Place(*Rect(*altFrame), {0, 0}, {8 + kPictureSize + 8, 8}, {kAltSize, kAltSize});
  slot.altImage = Picture(ui, "altImage", altFrame->transform(), 2);
  slot.altUnavailable =
      &SmallText(ui, "altUnavailable", altFrame->transform(), "no alt", kMarkerFontSize, context.style.mutedTextColor)
           ->gameObject();
}

void BuildControls(UiFactory& ui, CustomBlocks& slot) {
  const float control = ui.style().TouchSize(kControlHeight);
  Transform& cell = slot.transform();
  std::vector<std::string> labels;
  // The labels must keep the table's order: the chosen position is what Apply stores as the
  // entry's type and what CategoryOfChoice looks up, so a reordered list would give stored blocks
  // another category.
  for (const CustomCategory& category : kCustomCategories) labels.emplace_back(category.label);
  auto* choices = ui.CreateDropdown("dropdown", &cell, labels);
  UiFactory::Place(*Rect(*choices), {1, 1}, {-8, -6}, {128, control});
  if (auto* caption = choices->captionText.assigned()) caption->fontSize = kControlFontSize;
  if (auto* item = choices->itemText.assigned()) {
    item->fontSize = kControlFontSize;
    item->horizontalOverflow = true;
  }
  slot.dropdown = choices;

  // `y` is counted up from the slot's bottom edge, so Remove stands lowest and Apply one control
  // and one gap above it.
  auto button = [&](const char* name, const char* caption, float y) {
    auto* b = ui.CreateButton(name, &cell, caption);
    UiFactory::Place(*Rect(*b), {1, 0}, {-8, y}, {128, control});
    if (auto* label = b->gameObject().GetComponentInChildren<platform::Text>(true)) label->fontSize = kControlFontSize;
    return b;
  };
  slot.remove = button("remove", "Remove", 8);
  slot.apply = button("apply", "Apply", 8 + control + kControlGap);
}

CustomLogic::Template SlotTemplate(const CustomSlotsContext& context) {
  // The context is captured by value because the template is stored in CustomLogic and called long
  // after BuildCustomSlots has returned. The name "Slot" is only passing: MakeSlot gives the
  // object its planned name.
  return [context](Transform& parent) {
    UiFactory ui(context.style);
    auto* cell = ui.CreatePanel("Slot", &parent, context.style.surfaceColor);
    auto* slot = cell->gameObject().AddComponent<CustomBlocks>();
    auto* title = ui.CreateText("title", &cell->transform(), "", kTitleFontSize, context.style.textColor,
                                platform::TextAnchor::MiddleLeft);
    title->raycastTarget = false;
    UiFactory::Place(*Rect(*title), {0, 1}, {10, -8}, {124, 24});
    slot->title = title;
    BuildPictures(ui, context, *slot);
    BuildControls(ui, *slot);
    return slot;
  };
}

}  // namespace

CustomLogic* BuildCustomSlots(const CustomSlotsContext& context) {
  auto* logic = platform::GameObject::Create(kCustomHandlerName)->AddComponent<CustomLogic>();
  logic->manager = context.manager;
  logic->slotTemplate = SlotTemplate(context);
  // Without a container the handler still exists and can plan, but MakeSlot finds no holder and
  // makes no slots, and there is no notice to write to.
  if (!context.customs) return logic;
  OneSlotARow(*context.customs, context.style);
  logic->customHolder = context.customs;
  UiFactory ui(context.style);
  // The notice sits in the same container as the slots, and DestroySlots spares it by this name
  // alone; under another name the first rebuild would destroy it. Its text stays empty until
  // ShowNotice fills it.
  auto* notice = ui.CreateText(kNoticeName, &context.customs->transform(), "", kMarkerFontSize + 1, context.style.mutedTextColor,
                               platform::TextAnchor::MiddleLeft);
  notice->raycastTarget = false;
  // The folder's path is as long as the user's home makes it: the text
  // shrinks until its lines fit the cell.
  notice->resizeTextForBestFit = true;
  notice->resizeTextMinSize = 6;
  // The upper limit equals the size the text is created with, so fitting can only shrink it, from
  // 13 down to 6.
  notice->resizeTextMaxSize = kMarkerFontSize + 1;
  logic->notice = notice;
  return logic;
}

}  // namespace custom
