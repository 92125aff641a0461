#pragma once
// The wearables search box: while it holds text, up to ten result buttons
// name the wearables most like it (search_ranking.h). They are made from
// the tenth best to the best, so the best stands last in the grid, and are
// made again only when the ten names or their order change. A result puts
// its item on or takes it off, as its grid button would, and closes the
// search.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outfit/search_ranking.h"
#include "platform/core/component.h"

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
  platform::GameObject* searchGrid = nullptr;
  // Makes one result button (with a text label inside) under the grid.
  std::function<platform::GameObject*(platform::Transform& grid)> resultTemplate;

  void Start() override;
  void Update() override;
  void Search(const std::string& text);
  void EquipThis(const WearablesData& wd);

 private:
  void DestroyShown();

  std::unique_ptr<SearchRanking> ranking_;
  std::vector<std::string> shownNames_;
  std::vector<std::string> rankedNames_;
};

}  // namespace outfit
