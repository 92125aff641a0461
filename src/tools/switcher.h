#pragma once
// The variant bar above the world: one button per picture of the item in
// hand, its base picture first, then the pictures "Planner/Switch/<name> 1"
// ... "5" that exist. The bar is rebuilt whenever the hand takes another
// item. Digit keys 1 ... 6 and the alt1 ... alt6 bindings choose by position,
// except while the search field takes the keyboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "placement/build_system.h"
#include "placement/items.h"
#include "placement/planner_modes.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace tools {

class Switcher : public platform::Component {
 public:
  static constexpr int kMaxVariants = 6;
  using Template = std::function<platform::GameObject*(platform::Transform& parent)>;

  Template variantTemplate;
  platform::SpritePtr alt;
  std::vector<platform::SpritePtr> alts;
  std::vector<platform::Ref<platform::GameObject>> objs;
  platform::Ref<placement::BuildSystem> buildSystem;
  std::shared_ptr<placement::Items> current;
  const placement::PlannerModes* menu = nullptr;

  void Start() override;
  void Update() override;
  void Switch();

  // The resource path of variant `index` (1 ... 5) of the item named `name`.
  static std::string VariantPath(const std::string& name, int index);
  // Whether the item named `name` has a variant picture besides its base one.
  static bool HasVariants(const std::string& name);

 private:
  void CollectVariants();
  // The bar position chosen by a key this frame, -1 for none.
  int PressedPosition() const;
  void Choose(int position);
};

}  // namespace tools
