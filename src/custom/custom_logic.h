#pragma once
// The planner's list of custom block slots, on "Custom Handler": one slot
// per custom block stored with the open world, then one per usable picture
// of the custom folder, then an empty placeholder (see slot_plan.h). The
// slots are rebuilt from scratch at start-up and after every apply and
// removal, so they always show the world's list and the folder as they are.
//
// The container's child "Notice" (what was just applied, the files passed
// over and why, and where the read-me is) stays; every other child is a
// slot.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "custom/slot_plan.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace placement {
class XMLManager;
}

namespace custom {

class CustomBlocks;

inline constexpr const char* kCustomHandlerName = "Custom Handler";
inline constexpr const char* kNoticeName = "Notice";

class CustomLogic : public platform::Component {
 public:
  // Makes one slot (its component and the interface it drives) under `parent`.
  using Template = std::function<CustomBlocks*(platform::Transform& parent)>;

  placement::XMLManager* manager = nullptr;  // "Save Manager" when unset
  Template slotTemplate;
  platform::Ref<platform::GameObject> customHolder;
  platform::Ref<platform::Text> notice;
  int counter = 0;

  void Start() override;

  void Loader();
  // Renumbers the world's custom blocks: the first position whose name
  // changed, or 0.
  int Reload();
  // A file whose content is in the world but that could not leave the
  // folder: not offered as a slot again while the planner is open.
  void KeepOut(const std::filesystem::path& file) { keptOut_.insert(file); }

  static std::string NoticeText(const std::filesystem::path& folder);
  // What was just done ("Custom2 applied ..."), shown above the rest of the
  // notice until the next.
  void Announce(std::string done);

 private:
  void DestroySlots();
  void MakeSlot(SlotSpec spec);
  // The notice: what was just done, the files passed over and why, and
  // where the read-me is.
  void ShowNotice();

  std::string done_;
  std::vector<std::string> passedOver_;
  std::set<std::filesystem::path> keptOut_;
};

}  // namespace custom
