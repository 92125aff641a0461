#pragma once
// The item browser: at start-up one grid per catalogue list (named by its
// section, "Hats" ... "Mount"), each holding one item button per record in
// list order; the section buttons open one grid at a time as the content
// of the scroll view. It sits on the scroll view's viewport, so the grids
// made as its children are clipped to it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Transform;
}  // namespace platform

namespace outfit {

class EquipHandle;
class Wearables;
class WearablesSlot;
struct WearablesList;

class WearablesHandle final : public platform::Component {
 public:
  const Wearables* wear = nullptr;
  const WearablesList* wearablesList = nullptr;
  platform::ScrollRect* sr = nullptr;
  // Makes an empty grid with this name under the parent.
  std::function<platform::GameObject*(platform::Transform& parent, const std::string& name)> gridTemplate;
  // Makes one item button under a grid.
  std::function<WearablesSlot*(platform::Transform& grid)> slotTemplate;
  EquipHandle* eh = nullptr;
  std::vector<platform::Button*> switchBtn;
  // Optional: names the open section and its number of items.
  platform::Text* sectionTitle = nullptr;

  void Start() override;
  void ChangeSection(int index);

  const std::vector<platform::GameObject*>& grids() const { return grids_; }
  int openSection() const { return open_; }

 private:
  std::vector<platform::GameObject*> grids_;
  int open_ = -1;
};

}  // namespace outfit
