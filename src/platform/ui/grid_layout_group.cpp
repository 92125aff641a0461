/*
 * Arranges child rectangles in equal cells and works out how much room such a grid asks for.
 * Measuring and placing both collect the children afresh through GetLayoutChildren into one shared
 * scratch vector, turn their number into columns and rows, and let Span convert cells to a length.
 * SetLayout then writes anchors, size and position straight into the children, so other values put
 * there are overwritten at the next pass.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/layout_element.h"

namespace platform {

void GridLayoutGroup::GetLayoutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf() || child.destroyPending()) continue;
    if (auto* e = child.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    if (auto* rt = child.GetComponent<RectTransform>()) out.push_back(rt);
  }
}

int GridLayoutGroup::ColumnCount(float width, int children) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up so that no child is left over: 7 children in 3 fixed rows give (7 + 2) / 3 = 3
    // columns.
    case Constraint::FixedRowCount: return std::max(1, (children + count - 1) / count);
    case Constraint::Flexible: break;
  }
  const float step = cellSize.x + spacing.x;
  // A row of k cells has only k - 1 gaps, so one spacing is added before dividing by the step. The
  // small extra keeps an exact fit from being lost to rounding: width 320 with cells of 100 and
  // gaps of 10 gives 330.001 / 110, which is 3 columns.
  const float room = width - padding.horizontal() + spacing.x + 0.001f;
  // A step of zero or less cannot be divided by meaningfully, so all children then share one row.
  const int fit = step > 0 ? static_cast<int>(std::floor(room / step)) : children;
  return std::clamp(fit, 1, std::max(1, children));
}

int GridLayoutGroup::RowCount(float width, int children) const {
  if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
  const int columns = ColumnCount(width, children);
  return std::max(1, (children + columns - 1) / columns);
}

float GridLayoutGroup::Span(int cells, int axis) const {
  const float cell = axis == 0 ? cellSize.x : cellSize.y;
  const float gap = axis == 0 ? spacing.x : spacing.y;
  return cells <= 0 ? 0 : cells * cell + (cells - 1) * gap;
}

int GridLayoutGroup::LayoutChildCount() const {
  GetLayoutChildren(children_.value);
  return static_cast<int>(children_.value.size());
}

float GridLayoutGroup::preferredWidth() const {
  const int n = LayoutChildCount();
  int columns = 0;
  if (constraint == Constraint::Flexible) {
    // No width is consulted here, so a flexible grid asks for a roughly square block: 10 children
    // give 4 columns.
    columns = static_cast<int>(std::ceil(std::sqrt(double(n))));
  } else {
    columns = ColumnCount(0, n);
  }
  return padding.horizontal() + Span(n == 0 ? 0 : columns, 0);
}

float GridLayoutGroup::preferredHeight() const {
  const int n = LayoutChildCount();
  const RectTransform* rt = rectTransform();
  // The height follows from the current width, so the width has to be settled before this is
  // asked.
  const float width = rt ? rt->rect().width : 0;
  return padding.vertical() + Span(n == 0 ? 0 : RowCount(width, n), 1);
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  std::vector<RectTransform*>& children = children_.value;
  GetLayoutChildren(children);
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Rect r = self->rect();
  // With fewer children than columns the block shrinks to the cells in use, so alignment acts on
  // what is there.
  const int columns = std::min(ColumnCount(r.width, n), n);
  const int rows = (n + columns - 1) / columns;
  const float freeX = r.width - padding.horizontal() - Span(columns, 0);
  const float freeY = r.height - padding.vertical() - Span(rows, 1);
  const float startX = padding.left + freeX * HorizontalFraction(childAlignment);
  // Counted downwards from the top edge, hence the reversed vertical fraction.
  const float startY = padding.top + freeY * (1 - VerticalFraction(childAlignment));
  for (int i = 0; i < n; ++i) {
    RectTransform& child = *children[i];
    const int column = i % columns, row = i / columns;
    child.SetAnchors({0, 1}, {0, 1});
    child.sizeDelta = cellSize;
    const float left = startX + column * (cellSize.x + spacing.x);
    const float top = startY + row * (cellSize.y + spacing.y);
    // Positions the pivot, with y negative below the top anchor: left 10, top 20, a cell of 100
    // and a centred pivot give (60, -70).
    child.anchoredPosition = {left + child.pivot.x * cellSize.x, -top - (1 - child.pivot.y) * cellSize.y};
  }
}

}  // namespace platform
