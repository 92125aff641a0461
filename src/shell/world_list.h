#pragma once
// The menu's world list, built only where it is seen: it keeps every
// world's name in order, sizes the scrolled content for all of them, and
// makes the entries of the rows in view (dropping the others) whenever the
// view moves, its width changes or a world goes. A still frame thus costs
// the same for ten worlds or ten thousand.
//
// It sits on the scrolled content, whose grid places the entries in view.
// The list scrolls down in rows on the desktop and sideways in columns on
// phones (as the grid is set up for the platform); the grid's padding
// before and after the entries in view stands for the lines out of view, so
// the entries sit where the whole list would put them, whatever the grid's
// alignment.
//
// The entries of a page of lines before and after the view are made too,
// so their pictures are read before their line scrolls in. The wheel moves
// the list a line a notch; Page Up and Page Down move it by the whole lines
// the view shows, Home and End to either end (not while a text field has
// the keyboard).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace platform

namespace shell {

class PlannerSlot;

class WorldList : public platform::Component {
 public:
  platform::GridLayoutGroup* grid = nullptr;  // on the content
  platform::RectTransform* viewport = nullptr;
  platform::ScrollRect* scroll = nullptr;  // over the viewport
  // Makes one entry (named after its world) under the content.
  std::function<PlannerSlot*(platform::Transform& content, const std::string& world)> entryTemplate;
  // Finishes each entry made (the menu hands it the delete confirmation).
  std::function<void(PlannerSlot& entry)> onEntryMade;

  void Show(std::vector<std::string> worlds);
  void Remove(const std::string& world);
  const std::vector<std::string>& worlds() const { return worlds_; }

  void Update() override;

 private:
  // The entries in view: `lines` rows (or columns) of `perLine` from the
  // entry `first` on.
  struct Window {
    int first = 0, count = 0, perLine = 1, linesBefore = 0, linesAfter = 0;
    bool operator==(const Window&) const = default;
  };
  bool sideways() const;
  float pitch() const;
  void HandleKeys();
  Window InView();
  void SizeContent(const Window& window);
  void Build(const Window& window);
  void Drop(platform::GameObject& entry);

  std::vector<std::string> worlds_;
  std::unordered_map<std::string, platform::Ref<platform::GameObject>> built_;
  Window shown_;
  bool changed_ = true;
  int startPadding_ = -1, endPadding_ = -1;  // the grid's own, along the scrolling axis
};

}  // namespace shell
