/*
 * Keeps a row of buttons in step with the item in hand and turns key presses into choices on it.
 * Update compares the hand with current each frame; when another item appears, Switch destroys the
 * old buttons, CollectVariants gathers the pictures into alts, and one SwitchHandler is made for
 * each. The order of alts becomes the order of objs, and that order is what the keys address.
 * Clicks go to the handlers directly, while keys reach them through Choose.
 */
#include "tools/switcher.h"

#include <array>

#include "placement/category.h"
#include "platform/core/engine.h"
#include "platform/render/resources.h"
#include "tools/hotkeys.h"
#include "tools/switch_handler.h"

namespace tools {

namespace {
using platform::KeyCode;

constexpr std::array<KeyCode, Switcher::kMaxVariants> kDigitKeys = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                                    KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
constexpr std::array<KeyCode KeyBindings::*, Switcher::kMaxVariants> kAltBindings = {
    &KeyBindings::alt1, &KeyBindings::alt2, &KeyBindings::alt3,
    &KeyBindings::alt4, &KeyBindings::alt5, &KeyBindings::alt6};
}  // namespace

std::string Switcher::VariantPath(const std::string& name, int index) {
  return "Planner/Switch/" + name + " " + std::to_string(index);
}

void Switcher::Start() {
  if (auto* builder = buildSystem.get()) current = builder->item;
  Switch();
}

void Switcher::Update() {
  if (auto* builder = buildSystem.get(); builder && builder->item != current) {
    // A variant chosen on the bar is the same item in another picture: the
    // bar stays as it is.
    const bool sameItem = builder->item && current && builder->item->name == current->name &&
                          builder->item->type == current->type;
    // Stored even for the same item: a variant is a new object, and the pointer test above would
    // otherwise hold on every later frame.
    current = builder->item;
    if (!sameItem) Switch();
  }
  if (menu && menu->inputFocused) return;
  if (int position = PressedPosition(); position >= 0) Choose(position);
}

void Switcher::Switch() {
  if (!current || !variantTemplate) return;
  for (auto& button : objs)
    if (auto* object = button.get()) platform::Destroy(object);
  objs.clear();
  CollectVariants();
  for (const platform::SpritePtr& picture : alts) {
    platform::GameObject* object = variantTemplate(transform());
    object->set_name(picture->name);
    auto* handler = object->AddComponent<SwitchHandler>();
    handler->sprite = picture;
    handler->buildSystem = buildSystem;
    objs.emplace_back(object);
  }
  alts.clear();
}

bool Switcher::HasVariants(const std::string& name) {
  // Runs from 1 to 5, as the base picture takes one of the six places on the bar.
  for (int index = 1; index < kMaxVariants; ++index)
    if (platform::Resources::LoadSprite(VariantPath(name, index))) return true;
  return false;
}

// The base picture first, also for an item that came into the hand in one
// of its variants (picked up from the grid).
void Switcher::CollectVariants() {
  alts.clear();
  platform::SpritePtr base =
      platform::Resources::LoadSprite(placement::CategoryFolder(current->type) + "/" + current->name);
  if (!base) base = current->sprite;  // a custom block's picture
  if (base) alts.push_back(base);
  for (int index = 1; index < kMaxVariants; ++index) {
    alt = platform::Resources::LoadSprite(VariantPath(current->name, index));
    // A missing number leaves no gap: with a base picture and variants 1 and 3 the bar holds base,
    // 1, 3, so digit key 3 chooses variant 3 and digit key 4 does nothing.
    if (alt) alts.push_back(alt);
  }
}

int Switcher::PressedPosition() const {
  const platform::Input& input = platform::Engine::Current().input;
  for (int position = 0; position < kMaxVariants; ++position) {
    const KeyCode bound = Hotkeys::Current(kAltBindings[std::size_t(position)]);
    if (input.GetKeyDown(kDigitKeys[std::size_t(position)])) return position;
    // An unbound key is None and must not be asked for.
    if (bound != KeyCode::None && input.GetKeyDown(bound)) return position;
  }
  return -1;
}

void Switcher::Choose(int position) {
  if (position >= int(objs.size())) return;
  if (auto* object = objs[std::size_t(position)].get())
    if (auto* handler = object->GetComponent<SwitchHandler>()) handler->ChangeSprite();
}

}  // namespace tools
