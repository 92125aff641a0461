/*
 * Drives one slot of the custom block planner. Start links the slot to the scene, hooks up its
 * buttons and decodes its bytes into sprites; DisplayImage then decides which controls work from
 * whether `normal` exists and whether the block is stored (`fromData`). Apply turns a new slot
 * into a stored one: it adds an entry to the world's list, moves the picture files away and has
 * CustomLogic build the slots again. Removal goes through a confirmation panel found in the scene
 * and shared by the slots, so its Yes button is bound only when a slot opens it.
 */
#include "custom/custom_blocks.h"

#include "custom/applied_files.h"
#include "custom/custom_block_removal.h"
#include "custom/custom_category.h"
#include "custom/custom_logic.h"
#include "custom/slot_plan.h"
#include "placement/build_system.h"
#include "placement/custom_sprite.h"
#include "placement/items.h"
#include "placement/open_world.h"
#include "placement/placed_item.h"
#include "placement/xml_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/base/log.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"
#include "tools/prompt_storer.h"

namespace custom {
namespace {

namespace fs = std::filesystem;
using platform::SpritePtr;

constexpr float kUnusableCaptionAlpha = 0.4f;

template <class T>
T* Found(const char* objectName) {
  auto* object = platform::GameObject::Find(objectName);
  return object ? object->GetComponent<T>() : nullptr;
}

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* o = object.get()) o->SetActive(active);
}

void ShowPicture(const platform::Ref<platform::Image>& image, const SpritePtr& picture) {
  auto* element = image.get();
  if (!element) return;
  element->sprite = picture;
  element->gameObject().SetActive(picture != nullptr);
}

// A control that cannot be used also greys its caption, so a fixed choice
// or a finished apply reads as such at a glance.
void SetInteractable(platform::Selectable* control, bool on) {
  if (!control) return;
  control->set_interactable(on);
  if (auto* caption = control->gameObject().GetComponentInChildren<platform::Text>(true))
    caption->color.a = on ? 1 : kUnusableCaptionAlpha;
}

}  // namespace

std::string CustomBlocks::customName() const { return CustomName(slotNum); }

void CustomBlocks::Start() {
  FindScene();
  Connect();
  // A new slot says which file its picture came from.
  if (auto* text = title.get())
    text->text = "Custom Slot " + std::to_string(slotNum) + (dir.empty() ? "" : ": " + dir.front().filename().string());
  DecodePictures();
  // The stored category must be in the drop-down before DisplayImage runs, because choice()
  // prefers the drop-down to `layer`: a stored block whose picture does not decode would otherwise
  // show whatever value the control started with.
  if (fromData) SetChoice(layer, false);
  DisplayImage();
}

// The No button is part of the shared panel and stays when a slot goes, so without this each
// rebuild would leave dead listeners on it. An id of 0 means that none was added.
void CustomBlocks::OnDestroy() {
  if (auto* no = promptNo.get(); no && noListener_) no->onClick.RemoveListener(noListener_);
  noListener_ = 0;
}

// References that are already set, such as the manager and loader MakeSlot fills in, are kept; the
// panel's are taken again on each call. `wd` points into the manager, so it must not be used once
// the manager is gone.
void CustomBlocks::FindScene() {
  if (!system.get()) system = Found<placement::BuildSystem>(placement::kPlacementRootName);
  if (!bp.get()) bp = platform::GameObject::Find(placement::kPlacementRootName);
  if (!manager) manager = Found<placement::XMLManager>(placement::kSaveManagerName);
  if (!loader.get()) loader = Found<CustomLogic>(kCustomHandlerName);
  if (auto* storer = Found<tools::PromptStorer>(tools::kPromptPanelName)) {
    prompt = storer->removePrompt.get();
    promptYes = storer->removeYes.get();
    promptNo = storer->removeNo.get();
    question = storer->question.get();
  }
  if (manager) wd = &manager->worldList;
}

void CustomBlocks::Connect() {
  // Each listener holds a Ref and looks it up at the click, so one that fires after the slot is
  // gone does nothing.
  platform::Ref<CustomBlocks> self(this);
  auto bind = [&self](const platform::Ref<platform::Button>& button, void (CustomBlocks::*operation)()) {
    auto* b = button.get();
    if (!b) return platform::ListenerId{0};
    return b->onClick.AddListener([self, operation] {
      if (auto* slot = self.get()) (slot->*operation)();
    });
  };
  bind(slotBtn, &CustomBlocks::SetBlock);
  bind(apply, &CustomBlocks::Apply);
  bind(remove, &CustomBlocks::OpenPrompt);
  noListener_ = bind(promptNo, &CustomBlocks::ClosePrompt);
}

// Empty bytes leave a sprite null, which the rest of the class reads as "no picture"; that is how
// the placeholder slot stays unusable.
void CustomBlocks::DecodePictures() {
  const std::string name = customName();
  if (!normal && !normalByte.empty()) normal = placement::MakeCustomSprite(normalByte, name);
  if (!alt && !altByte.empty()) alt = placement::MakeCustomSprite(altByte, name + std::string(placement::kCustomAltSuffix));
}

void CustomBlocks::DisplayImage() {
  ShowPictures();
  if (!normal) {
    // A stored block whose picture does not decode can still be removed.
    SetButtons(false, fromData, false);
    SetChoice(choice(), false);
    return;
  }
  lockToBlock = alt != nullptr;
  // The drop-down is left alone here: Start or Apply has already set it to `layer` and fixed it.
  if (fromData) {
    SetButtons(false, true, true);
    return;
  }
  SetButtons(true, false, false);
  if (lockToBlock)
    SetChoice(kBlocksChoice, false);
  else
    SetChoice(choice(), true);
}

void CustomBlocks::ShowPictures() {
  ShowPicture(normalImage, normal);
  // An alternative counts only beside a main picture; alone it is shown as unavailable.
  ShowPicture(altImage, normal ? alt : nullptr);
  SetActive(normalUnavailable, !normal);
  SetActive(altUnavailable, !normal || !alt);
}

void CustomBlocks::SetButtons(bool applyOn, bool removeOn, bool pictureOn) {
  SetInteractable(apply.get(), applyOn);
  SetInteractable(remove.get(), removeOn);
  SetInteractable(slotBtn.get(), pictureOn);
}

void CustomBlocks::SetChoice(int value, bool changeable) {
  auto* choices = dropdown.get();
  if (!choices) return;
  choices->SetValueWithoutNotify(value);
  SetInteractable(choices, changeable);
}

int CustomBlocks::choice() const {
  auto* choices = dropdown.get();
  return choices ? choices->value() : layer;
}

void CustomBlocks::SetBlock() {
  auto* builder = system.get();
  if (!builder || !normal) return;
  // The drop-down's position picks both type and depth: choice 2 gives Backgrounds with ZIndex 1.
  const CustomCategory& category = CategoryOfChoice(choice());
  builder->item = std::make_shared<placement::Items>(placement::Items{customName(), normal, category.type, category.ZIndex});
  builder->remove = false;
}

// The block takes the number of its place in the world's list, which is
// its slot's number when blocks are applied in the order of their slots;
// the slots are then built again, so later new slots move up behind it.
void CustomBlocks::Apply() {
  // Testing `fromData` keeps a second click from adding the same block twice.
  if (!wd || !normal || fromData) return;
  storage::CustomData entry;
  // With two blocks stored, the new entry is named for 3, and the list's size after the add gives
  // slotNum 3 as well, even if this slot was showing 4.
  entry.name = CustomName(int(wd->custom.size()) + 1);
  entry.type = choice();
  entry.normal = normalByte;
  if (!altByte.empty()) entry.alt = altByte;
  wd->custom.Add(std::move(entry));
  slotNum = int(wd->custom.size());
  fromData = true;
  layer = choice();
  SetChoice(layer, false);
  DisplayImage();
  // This has to come before Loader, which plans the new slots from the folder: a picture still
  // lying there would be offered again beside its stored block.
  MoveAppliedFiles();
  if (auto* logic = loader.get()) {
    logic->Loader();
    logic->Announce(customName() + " applied: it is saved with this world.");
  }
}

void CustomBlocks::MoveAppliedFiles() {
  const fs::path applied = AppliedFolder(storage::CustomFolder());
  for (const fs::path& file : dir) {
    std::error_code ec;
    // The status of the link itself is asked for, so a link to nowhere still counts as present and
    // is moved; a path that is gone or cannot be examined is skipped.
    if (!fs::exists(fs::symlink_status(file, ec))) continue;
    std::string error;
    if (auto moved = MoveToApplied(file, applied, &error)) {
      platform::Log::Info("applied custom picture moved to " + moved->string());
      continue;
    }
    platform::Log::Error("applied custom picture stays in the custom folder: " + error);
    // The block is already in the world, so a failed move does not undo the apply; the file is
    // only barred from becoming a slot again.
    if (auto* logic = loader.get()) logic->KeepOut(file);
  }
}

// "Remove Custom2 and its 3 placed copies?": what the answer destroys.
std::string CustomBlocks::RemovalQuestion() const {
  const std::size_t copies = bp.get() ? PlacedCopies(*bp, customName()) : 0;
  if (copies == 0) return "Remove " + customName() + "? It is not placed anywhere.";
  return "Remove " + BlockAndCopies(customName(), copies) + "?";
}

void CustomBlocks::OpenPrompt() {
  if (auto* text = question.get()) text->text = RemovalQuestion();
  if (auto* panel = prompt.get()) panel->SetActive(true);
  // Yes is bound on opening, not in Connect, because the panel is shared: bound for good, one
  // click would remove the block of every slot.
  if (auto* yes = promptYes.get()) {
    platform::Ref<CustomBlocks> self(this);
    yes->onClick.AddListener([self] {
      if (auto* slot = self.get()) slot->Remove();
    });
  }
}

// A click on No reaches every slot that hooked it in Connect, not just the one that asked. That
// works because closing a closed panel and clearing an empty listener list change nothing.
void CustomBlocks::ClosePrompt() {
  if (auto* panel = prompt.get()) panel->SetActive(false);
  if (auto* yes = promptYes.get()) yes->onClick.RemoveAllListeners();
}

void CustomBlocks::Remove() {
  auto* grid = system.get();
  if (manager && grid) CustomBlockRemoval::Remove(customName(), *manager, *grid, loader.get());
  ClosePrompt();
}

}  // namespace custom
