#pragma once
// The planner's item search. While the field holds text, the result panel
// lists the ten catalogue entries that answer it best (the app's one name
// ranking, platform/base/name_ranking.h; blocks, props, backgrounds,
// specials, wires, each in list order, settle ties); a click on a result
// puts its item in hand, empties the field and closes the panel. Emptying
// the field by hand closes it too.
//
// The ranking is worked out every frame, but the result buttons are made
// again only when the ten names change, so the panel neither flickers nor
// allocates while the user types letters that keep the same results. The
// field's keys are those of every search (platform/ui/search_keys.h): Up
// and Down mark a result, Enter takes the marked one, Escape empties the
// field, a second Escape leaves it.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "placement/build_system.h"
#include "placement/inventory.h"
#include "platform/base/name_ranking.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/search_keys.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace tools {

class BlockMenu;

class SearchHandler : public platform::Component {
 public:
  // Makes one result button under `parent` showing `icon`: a button with a
  // text label inside and a SearchOnClick, and returns its object.
  using Template = std::function<platform::GameObject*(platform::Transform& parent, const platform::SpritePtr& icon)>;

  platform::Ref<platform::InputField> txt;
  const placement::Inventory* invBlocks = nullptr;
  const placement::Inventory* invProps = nullptr;
  const placement::Inventory* invBackgrounds = nullptr;
  const placement::Inventory* invSpecials = nullptr;
  const placement::Inventory* invWires = nullptr;
  platform::Ref<platform::RectTransform> temp;
  Template resultTemplate;
  std::vector<platform::Ref<platform::GameObject>> current;
  platform::Ref<placement::BuildSystem> system;
  platform::Ref<BlockMenu> bm;
  platform::SearchKeys keys;

  void Update() override;
  void LateUpdate() override;

  static int Compute(std::string_view s, std::string_view t);
  static bool CheckMatch(std::span<const std::string> l1, std::span<const std::string> l2);
  // Empties the field, hides the panel and destroys the result buttons.
  void ChangeBlock();

 private:
  void TakeCatalogue();
  void ClearResults();
  void ShowPanel(bool shown);
  bool CandidatesAreShown() const;
  void MakeButtons();

  platform::NameRanking ranking_;
  std::vector<std::string> entryNames_;  // the catalogue, in search order
  std::vector<const placement::InventorySlot*> entries_;
  std::vector<std::string> shownNames_;  // of `current`, in rank order
  const std::vector<std::size_t>* candidates_ = nullptr;
  std::vector<platform::Button*> buttons_;  // of `current`
  bool rebuilt_ = false;
};

}  // namespace tools
