#pragma once
// Lays out the active children (in sibling order, skipping those whose
// LayoutElement ignores layout) in equal cells, row by row from the upper
// left, inside the element's rectangle less its padding. The column count
// is fixed, follows from a fixed row count, or (Flexible) is as many cells
// as fit the width. The block of cells is placed by childAlignment.
// Children get top-left anchors and the cell size.
#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"
#include "platform/base/transient.h"
#include "platform/ui/ui_behaviour.h"

namespace platform {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class GridLayoutGroup final : public UiBehaviour {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void GetLayoutChildren(std::vector<RectTransform*>& out) const;
  // Columns and rows for this many children in a rectangle this wide.
  int ColumnCount(float width, int children) const;
  int RowCount(float width, int children) const;
  // Preferred size in canvas units.
  float preferredWidth() const;
  float preferredHeight() const;

  void SetLayout();
  void ApplyLayout() override { SetLayout(); }
  void LateUpdate() override { SetLayout(); }

 private:
  float Span(int cells, int axis) const;
  int LayoutChildCount() const;

  mutable Transient<std::vector<RectTransform*>> children_;  // scratch, kept to spare allocations
};

}  // namespace platform
