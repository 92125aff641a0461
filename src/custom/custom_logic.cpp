/*
 * Keeps the planner's row of slots in step with the world's block list and the custom folder.
 * Loader clears the old slots, has PlanSlots decide what the new ones hold, makes each through
 * `slotTemplate` and rewrites the notice. The files kept out and the last announcement survive a
 * rebuild, since Loader replaces only `counter` and `passedOver_`.
 */
#include "custom/custom_logic.h"

#include <system_error>

#include "custom/custom_blocks.h"
#include "placement/open_world.h"
#include "placement/xml_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/text_layout.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"

namespace custom {

namespace fs = std::filesystem;

// The path wraps after its separators only, never inside a folder's name.
std::string CustomLogic::NoticeText(const fs::path& folder) {
  return "For more information: Please check the readme.txt in \n" +
         platform::TextLayout::PathBreakingAtSeparators(folder.string() + "/readme.txt");
}

void CustomLogic::Start() {
  if (!manager) {
    if (auto* keeper = platform::GameObject::Find(placement::kSaveManagerName))
      manager = keeper->GetComponent<placement::XMLManager>();
  }
  Loader();
}

void CustomLogic::Announce(std::string done) {
  // Kept in a field so that later rebuilds show it again; ShowNotice can likewise repeat
  // `passedOver_` without planning anew.
  done_ = std::move(done);
  ShowNotice();
}

void CustomLogic::ShowNotice() {
  auto* text = notice.get();
  if (!text) return;
  std::string shown = done_.empty() ? std::string() : done_ + "\n";
  for (const std::string& line : passedOver_) shown += line + "\n";
  text->text = shown + NoticeText(storage::CustomFolder());
}

void CustomLogic::Loader() {
  DestroySlots();
  counter = 0;
  const std::vector<storage::CustomData> none;
  // Without a manager the plan starts from an empty list. `none` is a named local because `stored`
  // may refer to it until planning is done.
  const auto& stored = manager ? manager->worldList.custom.items() : none;
  const fs::path folder = storage::CustomFolder();
  std::error_code ec;
  // The error code form does not throw: a folder that is missing or cannot be examined is planned
  // as no folder.
  const bool folderExists = fs::is_directory(folder, ec);
  SlotPlan plan = PlanSlots(stored, folderExists ? std::optional<fs::path>(folder) : std::nullopt, keptOut_);
  for (SlotSpec& spec : plan.slots) MakeSlot(std::move(spec));
  counter = plan.counter;
  passedOver_ = std::move(plan.passedOver);
  ShowNotice();
}

int CustomLogic::Reload() { return manager ? RenumberCustomBlocks(manager->worldList.custom) : 0; }

void CustomLogic::DestroySlots() {
  auto* holder = customHolder.get();
  if (!holder) return;
  platform::Transform& t = holder->transform();
  for (int i = 0; i < t.childCount(); ++i) {
    platform::GameObject& child = t.GetChild(i)->gameObject();
    if (child.name() != kNoticeName) platform::Destroy(&child);
  }
}

void CustomLogic::MakeSlot(SlotSpec spec) {
  auto* holder = customHolder.get();
  if (!holder || !slotTemplate) return;
  CustomBlocks* slot = slotTemplate(holder->transform());
  if (!slot) return;
  slot->gameObject().set_name(std::move(spec.name));
  // CustomBlocks::Start reads these fields for its title, sprites and category, so they must all
  // be filled before it runs.
  slot->slotNum = spec.slotNum;
  slot->fromData = spec.fromData;
  slot->layer = spec.layer;
  slot->normalByte = std::move(spec.normalByte);
  slot->altByte = std::move(spec.altByte);
  slot->dir = std::move(spec.dir);
  slot->manager = manager;
  slot->loader = this;
}

}  // namespace custom
