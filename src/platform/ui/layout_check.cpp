/*
 * Collects the controls and labels of all drawn canvases in one walk, then compares their screen
 * rectangles and returns one sentence for each fault found. The checks wait until the walk is
 * over, because a modal cover met late takes everything visited before it out of the lists. Each
 * element is kept with two rectangles, its whole one and the part its masks let through: size is
 * judged by the whole, position and overlap by what shows. A Checker holds the state of a single
 * run.
 */
#include "platform/ui/layout_check.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

// Layout in canvas units lands on fractions of pixels; half a pixel over an
// edge is rounding, not a fault, and a shared border line is no overlap.
constexpr float kSlack = 0.5f;
// Pixels; the shared part must reach this in both directions to count.
constexpr float kLeastOverlap = 1;
// Hinted glyph metrics and layout rounding move a text's block by a pixel
// or two; a caption clipped by less is still read whole.
constexpr float kTextSlack = 2;

struct Placed {
  GameObject* object;
  Rect shown;  // the part the masks above let through, screen pixels
  // Place in the walk, counted on across canvases, so elements of different canvases can be
  // compared.
  std::size_t order;
  Rect whole;  // the same before the masks
};

// A component waiting for destruction may still be in its object's list and must not count.
bool IsLive(const Component& c) { return c.enabled() && !c.destroyPending(); }

template <class T>
T* LiveComponent(GameObject& object) {
  // The cast also matches derived types, so asking for Selectable finds an InputField.
  for (auto& c : object.components())
    if (auto* found = dynamic_cast<T*>(c.get()); found && IsLive(*found)) return found;
  return nullptr;
}

bool IsControl(GameObject& object) { return LiveComponent<Selectable>(object) || LiveComponent<ScrollRect>(object); }

// What a finger presses; bars and sliders are dragged along their length.
bool IsPressed(GameObject& object) {
  return LiveComponent<Button>(object) || LiveComponent<Toggle>(object) || LiveComponent<InputField>(object) ||
         LiveComponent<Dropdown>(object);
}

bool Encloses(Rect outer, Rect inner) {
  // Each edge may stick out by kSlack: against an outer right edge at 100, an inner one at 100.4
  // passes and one at 100.6 does not.
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMax() <= outer.yMax() + kSlack;
}

bool IsEmpty(Rect r) { return r.width <= 0 || r.height <= 0; }

bool IsWithin(const GameObject& object, const GameObject& holder) {
  // Starts at the object itself, so an object counts as within itself.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &holder) return true;
  return false;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  // Stops before the topmost ancestor, which is left out: Ok under Canvas, Panel and Row gives
  // "Panel/Row/Ok". An object without a parent gives just its name.
  for (const Transform* t = object.transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

std::string RectText(Rect r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g) %g x %g", std::round(r.x), std::round(r.y), std::round(r.width),
                std::round(r.height));
  return text;
}

// The text an input field shows as typed scrolls inside it; its placeholder
// and every other label must fit.
bool IsTypedText(const Text& text) {
  // Only the object directly above the label is looked at, so a label nested deeper in a field is
  // checked like any other.
  const Transform* parent = text.transform().parent();
  const InputField* field = parent ? parent->gameObject().GetComponent<InputField>() : nullptr;
  return field && field->textComponent.assigned() == &text;
}

class Checker {
 public:
  explicit Checker(const LayoutCheck& check) : check_(check) {}

  std::vector<std::string> Run() {
    std::vector<Canvas*> order;
    Canvas::GetDrawOrder(order);
    for (Canvas* canvas : order) UiTree::Walk(*canvas, [&](const UiNode& node) { Visit(node); });
    DropCovered();
    for (const Placed& control : controls_) {
      CheckInside(control);
      CheckSize(control);
    }
    CheckOverlaps();
    for (const PlacedText& text : texts_) CheckText(text);
    // Moves the list out, so a Checker can give its result only once.
    return std::move(faults_);
  }

 private:
  struct PlacedText {
    Placed placed;
    Text* text;
    Rect box;
    float scale;
    bool clipped;
  };

  void Visit(const UiNode& node) {
    GameObject& object = node.rectTransform.gameObject();
    const Rect shown = node.clipped ? UiTree::Intersect(node.screenRect, node.clip) : node.screenRect;
    const Placed placed{&object, shown, next_++, node.screenRect};
    // A later modal replaces an earlier one, so after the walk this is the last one visited. It is
    // noted before the return below, and so counts even when it is out of sight itself.
    if (check_.isModal && check_.isModal(object)) topModal_ = placed;
    // Uses the rectangle before masks: something merely scrolled away is not outside.
    // HolderIsOutside asks this set about the direct parent, so a parent has to be visited before
    // its children.
    if (IsEmpty(UiTree::Intersect(node.screenRect, check_.window))) outside_.insert(&object);
    // Out of sight by a scroll view's edge, or slid away with what holds it:
    // scrolling and sliding bring it back. Out of sight while its holder is
    // in the window, it is out of reach.
    if (IsEmpty(UiTree::Intersect(shown, check_.window)) && (node.clipped || HolderIsOutside(object))) return;
    if (IsControl(object)) controls_.push_back(placed);
    // Empty and fully transparent labels have nothing to read. The scale is kept without its sign,
    // since a flipped element's is negative.
    Text* text = LiveComponent<Text>(object);
    if (text && !text->text.empty() && text->drawColor().a > 0 && !IsTypedText(*text))
      texts_.push_back({placed, text, node.screenRect, std::fabs(node.space.scale.y), node.clipped});
  }

  bool HolderIsOutside(const GameObject& object) const {
    const Transform* parent = object.transform().parent();
    return parent && outside_.contains(&parent->gameObject());
  }

  // Under a modal cover only the cover and what is drawn above it is in reach.
  void DropCovered() {
    if (!topModal_.object) return;
    // Strictly lower, so the modal object itself stays in the lists.
    auto covered = [&](const Placed& p) { return p.order < topModal_.order; };
    std::erase_if(controls_, covered);
    std::erase_if(texts_, [&](const PlacedText& t) { return covered(t.placed); });
  }

  void CheckInside(const Placed& control) {
    const std::string what = PathOf(*control.object) + " at " + RectText(control.whole);
    // The cases run from worst to mildest and exclude each other, so a control gets at most one
    // fault about its position. The test uses the part that shows, while the message gives the
    // whole rectangle.
    if (IsEmpty(UiTree::Intersect(control.shown, check_.window)))
      faults_.push_back(what + " lies outside the window " + RectText(check_.window));
    else if (!Encloses(check_.window, control.shown))
      faults_.push_back(what + " lies partly outside the window " + RectText(check_.window));
    else if (!Encloses(check_.safeArea, control.shown))
      faults_.push_back(what + " lies partly outside the safe area " + RectText(check_.safeArea));
  }

  void CheckSize(const Placed& control) {
    // With smallestControl at 44 a control 43.6 pixels wide passes; at 0 the bound is negative and
    // nothing fails. The whole rectangle is measured, so a button half scrolled out of view is not
    // called small.
    const float least = check_.smallestControl - kSlack;
    if (control.whole.width >= least && control.whole.height >= least) return;
    if (!IsPressed(*control.object)) return;
    char size[64];
    std::snprintf(size, sizeof size, "%g", std::round(check_.smallestControl));
    faults_.push_back(PathOf(*control.object) + " at " + RectText(control.whole) + " is smaller than " + size +
                      " pixels across");
  }

  void CheckOverlaps() {
    // Each pair is met once, and the one visited later is named as overlapping the earlier.
    for (std::size_t i = 0; i < controls_.size(); ++i)
      for (std::size_t j = i + 1; j < controls_.size(); ++j) {
        const Placed& a = controls_[i];
        const Placed& b = controls_[j];
        if (IsWithin(*a.object, *b.object) || IsWithin(*b.object, *a.object)) continue;
        // Only the parts that show can collide: a button at 0 to 100 and one from 99.5 share half
        // a pixel and pass.
        const Rect shared = UiTree::Intersect(a.shown, b.shown);
        if (shared.width < kLeastOverlap || shared.height < kLeastOverlap) continue;
        faults_.push_back(PathOf(*b.object) + " overlaps " + PathOf(*a.object) + " at " + RectText(shared));
      }
  }

  void CheckText(const PlacedText& item) {
    TextPlacement placed;
    Text& text = *item.text;
    if (!text.Place(text.text, item.box, item.scale, placed) || placed.lines.empty()) return;
    const std::string what = PathOf(*item.placed.object) + " (\"" + text.text + "\")";
    // The tests below are ordered and each ends the check, so a label yields one fault at most.
    if (TextLayout::BreaksAWord(placed.lines)) {
      faults_.push_back(what + " breaks a word between lines");
      return;
    }
    const Font& font = *placed.font;
    const int lines = static_cast<int>(placed.lines.size());
    // The descent is negative, so subtracting it adds the part below the baseline. With ascent 15,
    // descent -4, line height 20 and three lines the block is 15 + 4 + 40 = 59 high, and a box of
    // 57 still passes by kTextSlack.
    const float blockHeight = float(font.ascent() - font.descent() + (lines - 1) * placed.lineHeight);
    const float widest = float(TextLayout::WidestLine(placed.lines));
    if (widest > item.box.width + kTextSlack || blockHeight > item.box.height + kTextSlack) {
      char size[64];
      std::snprintf(size, sizeof size, "%g x %g", widest, blockHeight);
      faults_.push_back(what + " needs " + size + " pixels, its box is " + RectText(item.box));
      return;
    }
    // The glyphs' extent is tested, not the box: a box may reach past the window while its text
    // stays inside.
    Rect ink = InkOf(placed, font);
    if (item.clipped) ink = UiTree::Intersect(ink, item.placed.shown);
    if (IsEmpty(ink)) return;
    if (!Encloses(check_.window, ink))
      faults_.push_back(what + " is cut off by the window " + RectText(check_.window));
    else if (!Encloses(check_.safeArea, ink))
      faults_.push_back(what + " reaches out of the safe area " + RectText(check_.safeArea));
  }

  // Where the placed lines' glyphs may reach.
  static Rect InkOf(const TextPlacement& placed, const Font& font) {
    // Needs at least one line; CheckText returns earlier when there is none. Lines may start at
    // different x, so both sides are searched over all of them.
    float left = placed.lineOrigins[0].x, right = left;
    for (std::size_t i = 0; i < placed.lines.size(); ++i) {
      left = std::fmin(left, placed.lineOrigins[i].x);
      right = std::fmax(right, placed.lineOrigins[i].x + float(placed.lines[i].width));
    }
    // The y axis points up, so the first line gives the top and the last one the bottom.
    const float top = placed.lineOrigins.front().y + float(font.ascent());
    const float bottom = placed.lineOrigins.back().y + float(font.descent());
    return {left, bottom, right - left, top - bottom};
  }

  // Borrowed: the LayoutCheck has to outlive the Checker.
  const LayoutCheck& check_;
  std::vector<Placed> controls_;
  std::vector<PlacedText> texts_;
  std::unordered_set<const GameObject*> outside_;
  // A null object means that no modal cover was met.
  Placed topModal_{nullptr, {}, 0, {}};
  std::size_t next_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> LayoutCheck::Run() const {
  // Must come first, since the walk reads rectangles as they stand.
  Canvas::RebuildLayouts();
  return Checker(*this).Run();
}

}  // namespace platform
