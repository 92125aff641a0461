/*
 * Stacks notices from the bottom up and redoes the stack only when something changed. Add fixes
 * the anchors once; LateUpdate then asks Changed, which compares the column width and each text
 * with what Layout last recorded.
 */
#include "tools/notice_column.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tools {

void NoticeColumn::Add(platform::Text& label, platform::RectTransform& backing) {
  backing.SetAnchors({0, 0}, {0, 0});
  backing.pivot = {0, 0};
  auto* rect = label.gameObject().GetComponent<platform::RectTransform>();
  if (rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    // The label fills its backing less 8 units on each side, hence 16 off both dimensions.
    rect->sizeDelta = {-2 * kPadding, -2 * kPadding};
    rect->anchoredPosition = {0, 0};
  }
  label.raycastTarget = false;
  notices.push_back({&label, &backing, "\n"});  // differs from any text, so the first frame lays it out
}

void NoticeColumn::LateUpdate() {
  if (Changed()) Layout();
}

bool NoticeColumn::Changed() const {
  const auto* own = gameObject().GetComponent<platform::RectTransform>();
  if (own && own->rect().width != laidOutWidth_) return true;
  return std::any_of(notices.begin(), notices.end(), [](const Notice& notice) {
    return notice.label && notice.label->text != notice.shown;
  });
}

void NoticeColumn::Layout() {
  const auto* own = gameObject().GetComponent<platform::RectTransform>();
  const float columnWidth = own ? own->rect().width : 0;
  laidOutWidth_ = columnWidth;
  float y = 0;
  for (Notice& notice : notices) {
    platform::Text* label = notice.label.get();
    platform::RectTransform* backing = notice.backing.get();
    if (!label || !backing) continue;
    notice.shown = label->text;
    const bool shown = !label->text.empty();
    backing->gameObject().SetActive(shown);
    // A hidden notice leaves y alone, so the next one takes its place without a gap.
    if (!shown) continue;
    // Short notices get a backing of their own size; long ones wrap at the column's width.
    const float width = std::min(label->preferredWidth() + 2 * kPadding + 1, columnWidth);
    // The width goes in first because the label stretches with its backing and its wrapped height
    // depends on it. A preferred height of 20 then gives a backing of 36, and the next notice
    // starts 42 higher.
    backing->sizeDelta = {width, 0};
    const float height = label->preferredHeight() + 2 * kPadding;
    backing->sizeDelta = {width, height};
    backing->anchoredPosition = {0, y};
    y += height + kGap;
  }
}

}  // namespace tools
