/*
 * Turns a shape number, a variant flag and a rectangle of cells, both corners included, into the
 * list of cells to draw, and parses the text that requests a shape. ShapeCells passes a Drawing to
 * one of the shape functions, which may visit cells repeatedly because the Drawing filters them.
 * Slanted edges are sampled by FindPoints. Nothing is kept between calls, and equal input gives
 * the same cells in the same order.
 */
#include "tools/brush_shapes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tools {
namespace {

using platform::Vector2;

// The cells of one drawing, each kept once: a cell reached again is passed
// over. Cells outside the rectangle are never drawn.
class Drawing {
 public:
  // A negative width or height counts as 0. Reserving the full area means that cells_ never has to
  // grow.
  explicit Drawing(const BrushRect& rect)
      : rect_(rect), taken_(std::size_t(std::max(rect.width(), 0)) * std::size_t(std::max(rect.height(), 0))) {
    cells_.reserve(taken_.size());
  }

  void Add(int x, int y) {
    if (x < rect_.min.x || x > rect_.max.x || y < rect_.min.y || y > rect_.max.y) return;
    // Counts row by row from the lower corner: with min (2, 5) and width 4, cell (3, 6) gets 1 * 4
    // + 1 = 5. The range check above keeps the index valid.
    std::size_t index = std::size_t(y - rect_.min.y) * std::size_t(rect_.width()) + std::size_t(x - rect_.min.x);
    if (taken_[index]) return;
    taken_[index] = true;
    cells_.push_back({x, y});
  }
  void Add(BrushCell cell) { Add(cell.x, cell.y); }
  void AddAll(const std::vector<BrushCell>& cells) {
    for (BrushCell cell : cells) Add(cell);
  }

  // Moves the list out, so this is the last call on a drawing.
  std::vector<BrushCell> Take() { return std::move(cells_); }

 private:
  BrushRect rect_;
  std::vector<bool> taken_;
  std::vector<BrushCell> cells_;
};

// Far more samples than any rectangle of the grid asks for (about 2,300 at
// most), and few enough that a walk ends at once.
constexpr float kMostSamples = 65536;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. This decides the column when
// an apex lies between two.
int RoundedCoordinate(float v) { return int(platform::RoundToEven(v)); }

void OutlineRectangle(Drawing& d, const BrushRect& r) {
  for (int x = r.min.x; x <= r.max.x; ++x) d.Add(x, r.min.y);
  for (int x = r.min.x; x <= r.max.x; ++x) d.Add(x, r.max.y);
  // The side columns leave out the corners, which the rows have already drawn. In a rectangle one
  // or two rows high these loops do nothing.
  for (int y = r.min.y + 1; y <= r.max.y - 1; ++y) d.Add(r.min.x, y);
  for (int y = r.min.y + 1; y <= r.max.y - 1; ++y) d.Add(r.max.x, y);
}

void FilledRectangle(Drawing& d, const BrushRect& r) {
  for (int x = r.min.x; x <= r.max.x; ++x)
    for (int y = r.min.y; y <= r.max.y; ++y) d.Add(x, y);
}

// Every other cell around the edge, starting at the top left; the phase
// runs on through the whole edge, reached-again cells included.
void AlternatingOutline(Drawing& d, const BrushRect& r, bool phase) {
  // In a 3 x 3 square from (0, 0) with the phase off, the visits draw (1, 2), (2, 1), (0, 0) and
  // (2, 0); with it on, the other four edge cells.
  bool on = phase;
  auto visit = [&](int x, int y) {
    if (on) d.Add(x, y);
    on = !on;
  };
  for (int x = r.min.x; x <= r.max.x; ++x) visit(x, r.max.y);
  for (int y = r.min.y + 1; y <= r.max.y - 1; ++y) visit(r.max.x, y);
  for (int y = r.min.y + 1; y <= r.max.y - 1; ++y) visit(r.min.x, y);
  for (int x = r.min.x; x <= r.max.x; ++x) visit(x, r.min.y);
}

void Checkerboard(Drawing& d, const BrushRect& r, bool phase) {
  for (int x = r.min.x; x <= r.max.x; ++x)
    for (int y = r.min.y; y <= r.max.y; ++y) {
      // Parity is counted from the top left cell, so the pattern moves with the rectangle. That
      // cell is even: the plain form leaves it blank and the variant draws it. A 3 x 3 square gets
      // 4 cells or 5.
      bool odd = ((x - r.min.x) + (r.max.y - y)) % 2 != 0;
      if (odd != phase) d.Add(x, y);
    }
}

// Vertical stripes keep the rightmost column, horizontal ones the top row.
void Stripes(Drawing& d, const BrushRect& r, bool horizontal) {
  if (horizontal) {
    for (int x = r.min.x; x <= r.max.x; ++x)
      for (int y = r.min.y; y <= r.max.y; ++y)
        if ((r.max.y - y) % 2 == 0) d.Add(x, y);
    return;
  }
  // With columns 2 to 5 this keeps 5 and 3, so an even width leaves the leftmost column empty.
  for (int y = r.min.y; y <= r.max.y; ++y)
    for (int x = r.min.x; x <= r.max.x; ++x)
      if ((r.max.x - x) % 2 == 0) d.Add(x, y);
}

// The apex sits on the middle column, a half-cell between two columns when
// the width is even.
void Triangle(Drawing& d, const BrushRect& r, bool apexUp, bool outline) {
  const float x0 = float(r.min.x), x1 = float(r.max.x), y0 = float(r.min.y), y1 = float(r.max.y);
  const float mid = x1 - (x1 - x0) * 0.5f;
  // Number of sampling steps along each side, growing with the area so that steep and flat sides
  // both get enough. A 9 x 9 square gives (4 - 1) * (8 - 1) + 2 = 23. One column of 9 gives -5,
  // and FindPoints then picks its own count.
  const float count = (std::abs(x1 - mid) - 1) * (std::abs(y1 - y0) - 1) + 2;
  const float base = apexUp ? y0 : y1, apex = apexUp ? y1 : y0;
  const std::vector<BrushCell> left = FindPoints({x0, base}, {mid, apex}, count);
  const std::vector<BrushCell> right = FindPoints({x1, base}, {mid, apex}, count);
  if (outline) {
    d.AddAll(left);
    d.AddAll(right);
    // Closes the outline along the base, where both sides start.
    for (int x = left[0].x; x <= right[0].x; ++x) d.Add(x, left[0].y);
    return;
  }
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i)
    for (int x = left[i].x; x <= right[i].x; ++x) d.Add(x, left[i].y);
}

// Four edges run from the top and bottom points out to the side points. The filled form pairs a
// lower with an upper edge and draws the vertical span between them, first for the left half, then
// for the right; both halves reach the middle.
void Diamond(Drawing& d, const BrushRect& r, bool outline) {
  const float x0 = float(r.min.x), x1 = float(r.max.x), y0 = float(r.min.y), y1 = float(r.max.y);
  const float midX = x1 - (x1 - x0) * 0.5f;
  const float midY = y1 - (y1 - y0) * 0.5f;
  const float count = (std::abs(y1 - y0) - 1) * (std::abs(x1 - midX) - 1) + 2;
  const std::vector<BrushCell> a = FindPoints({midX, y1}, {x0, midY}, count);
  const std::vector<BrushCell> b = FindPoints({midX, y1}, {x1, midY}, count);
  const std::vector<BrushCell> c = FindPoints({midX, y0}, {x0, midY}, count);
  const std::vector<BrushCell> e = FindPoints({midX, y0}, {x1, midY}, count);
  if (outline) {
    d.AddAll(a);
    d.AddAll(b);
    d.AddAll(c);
    d.AddAll(e);
    return;
  }
  for (std::size_t i = 0; i < c.size() && i < a.size(); ++i)
    for (int y = c[i].y; y <= a[i].y; ++y) d.Add(a[i].x, y);
  for (std::size_t i = 0; i < e.size() && i < b.size(); ++i)
    for (int y = e[i].y; y <= b[i].y; ++y) d.Add(b[i].x, y);
}

std::string_view Trimmed(std::string_view text) {
  // The cast matters: isspace is undefined for a negative char.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Only `text` is lowered, so `word` must be given in lower case.
bool SameWord(std::string_view text, std::string_view word) {
  return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

bool IsShape(int shape) { return shape >= 1 && shape <= kShapeCount; }

// Shapes 1 and 2 look the same either way, so a second press on them must not flip the flag.
bool HasVariant(int shape) { return shape >= 3 && shape <= kShapeCount; }

// `count` is the number of steps, not of cells; a negative one asks for one step per cell along
// the longer axis. From (0, 0) to (4, 8) that is 8 steps and 9 cells, with x running 0, 0, 1, 2,
// 2, 2, 3, 4, 4.
std::vector<BrushCell> FindPoints(Vector2 start, Vector2 end, float count) {
  if (count < 0) count = std::max({std::abs(end.x - start.x), std::abs(end.y - start.y), 1.f});
  // Without this cap a huge count could make the step too small to advance a float t, and the loop
  // would not end.
  count = std::min(count, kMostSamples);
  const float step = 1.f / count;
  std::vector<BrushCell> cells;
  for (float t = 0; t <= 1; t += step) {
    const float along = platform::Clamp(t, 0, 1);
    const BrushCell cell{RoundedCoordinate(start.x + (end.x - start.x) * along),
                         RoundedCoordinate(start.y + (end.y - start.y) * along)};
    // Dense sampling hits the same cell several times in a row; only the first hit is kept.
    if (cells.empty() || !(cells.back() == cell)) cells.push_back(cell);
  }
  return cells;
}

std::vector<BrushCell> ShapeCells(int shape, bool variant, const BrushRect& rect) {
  if (!IsShape(shape) || rect.width() <= 0 || rect.height() <= 0) return {};
  Drawing drawing(rect);
  // The flag means something different for each shape: the phase for 3 and 4, horizontal stripes
  // for 5, and outline instead of filled for 6 to 8.
  switch (shape) {
    case 1: OutlineRectangle(drawing, rect); break;
    case 2: FilledRectangle(drawing, rect); break;
    case 3: AlternatingOutline(drawing, rect, variant); break;
    case 4: Checkerboard(drawing, rect, variant); break;
    case 5: Stripes(drawing, rect, variant); break;
    case 6: Triangle(drawing, rect, true, variant); break;
    case 7: Triangle(drawing, rect, false, variant); break;
    default: Diamond(drawing, rect, variant); break;
  }
  return drawing.Take();
}

// Accepts text such as "4, true", with blanks around either part and the word in any case. The
// number's range is not checked here, so "12, false" parses and the caller has to ask IsShape.
std::optional<ShapeRequest> ParseShapeRequest(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::string_view number = Trimmed(text.substr(0, comma));
  std::string_view word = Trimmed(text.substr(comma + 1));
  // from_chars takes no plus sign, so one is dropped, but only before a digit: "+-3" still fails.
  if (number.size() > 1 && number[0] == '+' && std::isdigit(static_cast<unsigned char>(number[1]))) number.remove_prefix(1);
  ShapeRequest request;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), request.shape);
  // The end check rejects trailing characters as in "4x"; the error check also catches a number
  // too large for an int.
  if (number.empty() || error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (SameWord(word, "true"))
    request.pressed = true;
  else if (!SameWord(word, "false"))
    return std::nullopt;
  return request;
}

}  // namespace tools
