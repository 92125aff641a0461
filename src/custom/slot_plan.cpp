/*
 * Turns stored blocks and then the folder's picture files into slots, all numbered by the one
 * running `counter` of the plan. Stored blocks must go in first, because the files continue their
 * numbers and placeholders take the room that is left. A file that is refused, or whose pictures
 * are stored already, leaves a line in `passedOver` instead of a slot. Planning only reads the
 * stored blocks; the separate renumbering writes to them.
 */
#include "custom/slot_plan.h"

#include "custom/applied_files.h"
#include "custom/custom_folder.h"
#include "custom/custom_picture.h"
#include "placement/custom_sprite.h"
#include "platform/base/log.h"

namespace custom {
namespace {

namespace fs = std::filesystem;

SlotSpec StoredSlot(const storage::CustomData& entry, int slotNum) {
  SlotSpec slot;
  slot.slotNum = slotNum;
  slot.name = entry.name;
  slot.fromData = true;
  slot.layer = entry.type;
  slot.normalByte = entry.normal;
  // Without an alternative `altByte` stays empty, and StoredAlready relies on that when it
  // compares.
  if (entry.alt) slot.altByte = *entry.alt;
  return slot;
}

SlotSpec EmptySlot(int slotNum) {
  SlotSpec slot;
  slot.slotNum = slotNum;
  slot.name = CustomName(slotNum);
  return slot;
}

// `why` must read on after "it", as in "is Custom3 of this world already". The log gets the full
// path, the panel's line only the file name.
void PassOver(const fs::path& file, const std::string& why, std::vector<std::string>& passedOver) {
  platform::Log::Info("custom picture " + file.string() + " skipped: it " + why);
  passedOver.push_back(file.filename().string() + " was passed over: it " + why);
}

// The slot of a usable picture file, or nothing (told) for any other.
std::optional<SlotSpec> FileSlot(const fs::path& file, int slotNum, std::vector<std::string>& passedOver) {
  std::string why;
  auto picture = ReadCustomPicture(file, &why);
  if (!picture) {
    PassOver(file, why, passedOver);
    return std::nullopt;
  }
  SlotSpec slot = EmptySlot(slotNum);
  slot.normalByte = std::move(picture->bytes);
  slot.dir.push_back(file);
  const fs::path altFile = AlternativeOf(file);
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still goes to the reader, while a
  // missing alternative leaves no line. A refused alternative does not cost the slot its main
  // picture.
  if (!fs::exists(fs::symlink_status(altFile, ec))) return slot;
  if (auto alternative = ReadCustomPicture(altFile, &why)) {
    slot.altByte = std::move(alternative->bytes);
    slot.dir.push_back(altFile);
  } else {
    PassOver(altFile, why, passedOver);
  }
  return slot;
}

// The stored block that has exactly the pictures of `slot`, if any.
const storage::CustomData* StoredAlready(const std::vector<storage::CustomData>& stored, const SlotSpec& slot) {
  for (const storage::CustomData& entry : stored)
    if (entry.normal == slot.normalByte && entry.alt.value_or(std::vector<std::uint8_t>{}) == slot.altByte)
      return &entry;
  return nullptr;
}

// True when the folder offered at least one candidate. A picture the world
// holds already (applied, but its file could not leave the folder) is
// never offered again: applying it twice would make two blocks of one.
bool AddFileSlots(const fs::path& folder, const std::vector<storage::CustomData>& stored,
                  const std::set<fs::path>& keptOut, SlotPlan& plan) {
  bool offered = false;
  for (const fs::path& file : CandidateFiles(folder)) {
    if (keptOut.contains(file)) continue;
    const int slotNum = plan.counter + 1;
    // Past the limit files are counted but not read: with 49 stored blocks and three new usable
    // files, the first becomes slot 50 and the other two raise `counter` to 52.
    if (slotNum > kMaxCustomSlots) {
      offered = true;
      ++plan.counter;
      continue;
    }
    auto slot = FileSlot(file, slotNum, plan.passedOver);
    if (!slot) {
      // An unusable file still counts as offered, so it brings no extra placeholder; its number
      // stays free for the next file.
      offered = true;
      continue;
    }
    if (const auto* entry = StoredAlready(stored, *slot)) {
      PassOver(file, "is " + entry->name + " of this world already", plan.passedOver);
      continue;
    }
    offered = true;
    ++plan.counter;
    plan.slots.push_back(std::move(*slot));
  }
  return offered;
}

// Applied pictures cannot leave the folder while "applied" is no folder.
void NoteAppliedFolder(const fs::path& folder, SlotPlan& plan) {
  std::error_code ec;
  const fs::path applied = AppliedFolder(folder);
  if (!fs::exists(fs::symlink_status(applied, ec)) || fs::is_directory(applied, ec)) return;
  platform::Log::Info("custom folder: " + applied.string() + " is not a folder, so applied pictures stay in " +
                       folder.string());
  plan.passedOver.push_back("\"" + std::string(kAppliedFolderName) +
                            "\" in the custom folder is a file, not a folder, so applied pictures stay in the custom "
                            "folder (they are not offered again to a world that has them).");
}

// A placeholder only while the world has room for it.
void AddPlaceholder(SlotPlan& plan) {
  if (plan.counter >= kMaxCustomSlots) return;
  plan.slots.push_back(EmptySlot(++plan.counter));
}

}  // namespace

std::string CustomName(int slotNum) { return std::string(placement::kCustomPrefix) + std::to_string(slotNum); }

SlotPlan PlanSlots(const std::vector<storage::CustomData>& stored, const std::optional<fs::path>& folder,
                   const std::set<fs::path>& keptOut) {
  SlotPlan plan;
  for (const storage::CustomData& entry : stored) plan.slots.push_back(StoredSlot(entry, ++plan.counter));
  if (folder) NoteAppliedFolder(*folder, plan);
  // A folder that offers nothing gets a placeholder of its own: two stored blocks and an empty
  // folder give Custom3 and Custom4, both empty. With one usable new file, Custom3 is that file
  // and Custom4 the placeholder; with no folder, only Custom3 follows.
  if (folder && !AddFileSlots(*folder, stored, keptOut, plan)) AddPlaceholder(plan);
  AddPlaceholder(plan);
  return plan;
}

int RenumberCustomBlocks(storage::SerialList<storage::CustomData>& custom) {
  // Positions start at 1, so 0 can mean that nothing changed, as for an empty list. With Custom2
  // of three removed, Custom3 is now second, becomes Custom2, and 2 is returned.
  int first = 0;
  for (std::size_t i = 0; i < custom.size(); ++i) {
    const int position = int(i) + 1;
    std::string wanted = CustomName(position);
    if (custom[i].name == wanted) continue;
    custom[i].name = std::move(wanted);
    if (first == 0) first = position;
  }
  return first;
}

}  // namespace custom
