#pragma once
// The wearables search box: while it holds text, up to ten result buttons
// name the wearables that answer it best, by the ranking the planner's
// item search uses too (platform/base/name_ranking.h), over the catalogue's
// walk order (hat first, mount last). The best stands first in the grid;
// the buttons are made again only when the ten names or their order change.
// A result puts its item on or takes it off, as its grid button would, and
// closes the search. The box's keys are those of every search
// (platform/ui/search_keys.h).
#include <functional>
#include <string>
#include <vector>

#include "outfit/wearables_list.h"
#include "platform/base/name_ranking.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/ui/search_keys.h"

namespace platform {
class GameObject;
class InputField;
class Transform;
}  // namespace platform

namespace outfit {

class EquipHandle;
class Wearables;

class WearablesSearch final : public platform::Component {
 public:
  static constexpr std::size_t kResults = 10;

  const Wearables* wearables = nullptr;
  const WearablesList* wearablesList = nullptr;
  EquipHandle* eh = nullptr;
  platform::InputField* input = nullptr;
  std::vector<platform::GameObject*> current;
  platform::SearchKeys keys;
  platform::GameObject* searchGrid = nullptr;
  // Makes one result button (with a text label inside) showing `icon`
  // under the grid.
  std::function<platform::GameObject*(platform::Transform& grid, const platform::SpritePtr& icon)> resultTemplate;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Search(const std::string& text);
  void EquipThis(const WearablesData& wd);

 private:
  void DestroyShown();

  void TakeCatalogue();

  platform::NameRanking ranking_;
  std::vector<const WearablesData*> records_;  // in walk order, as ranked
  std::vector<std::string> shownNames_;
  std::vector<std::string> rankedNames_;
  std::vector<platform::Button*> buttons_;  // of `current`
  bool rebuilt_ = false;
};

}  // namespace outfit
