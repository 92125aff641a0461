#pragma once
// The menu's world list, built only where it is seen: it keeps every
// world's name in order, sizes the scrolled content for all of them, and
// makes the entries of the rows in view (dropping the others) whenever the
// view moves, its width changes or a world goes. A still frame thus costs
// the same for ten worlds or ten thousand.
//
// It sits on the scrolled content, whose grid places the entries in view:
// the grid's top padding grows by the rows above the view.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Transform;
}  // namespace platform

namespace shell {

class PlannerSlot;

class WorldList : public platform::Component {
 public:
  platform::GridLayoutGroup* grid = nullptr;  // on the content
  platform::RectTransform* viewport = nullptr;
  // Makes one entry (named after its world) under the content.
  std::function<PlannerSlot*(platform::Transform& content, const std::string& world)> entryTemplate;
  // Finishes each entry made (the menu hands it the delete confirmation).
  std::function<void(PlannerSlot& entry)> onEntryMade;

  void Show(std::vector<std::string> worlds);
  void Remove(const std::string& world);
  const std::vector<std::string>& worlds() const { return worlds_; }

  void Update() override;

 private:
  struct Window {
    int first = 0, count = 0, columns = 0;
    bool operator==(const Window&) const = default;
  };
  Window InView();
  void Build(const Window& window);
  void SizeContent(int columns);
  void Drop(platform::GameObject& entry);

  std::vector<std::string> worlds_;
  std::unordered_map<std::string, platform::Ref<platform::GameObject>> built_;
  Window shown_;
  bool changed_ = true;
  int topPadding_ = -1;  // the grid's own, before the rows above the view
};

}  // namespace shell
