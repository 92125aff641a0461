#pragma once
// "Deleted worlds": the worlds whose file is gone but whose restore points
// are kept (a deleted world keeps them), the one with the newest point
// first, each with the count of its points and a button to its history,
// where a point is opened as a copy or restored, which brings the world
// back. The list is read again whenever the panel opens and when the
// history opened from it closes.
//
// The component sits on an object that stays active; `panel` is the layer
// shown while the list is open.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace shell {

class DeletedWorldsPanel : public platform::Component {
 public:
  static constexpr const char* kObjectName = "Deleted Worlds";

  // One deleted world's row, made by the scene's template.
  struct Row {
    platform::GameObject* object = nullptr;
    platform::Text* name = nullptr;
    platform::Text* points = nullptr;
    platform::Button* historyBtn = nullptr;
  };

  platform::GameObject* panel = nullptr;
  platform::Transform* list = nullptr;
  platform::GameObject* emptyText = nullptr;
  platform::Button* closeBtn = nullptr;
  std::function<Row(platform::Transform& list)> rowTemplate;
  // The layer of the history a row opens.
  platform::GameObject* historyLayer = nullptr;

  void Start() override;
  void Update() override;

  void Open();
  void Close();
  void ShowHistory(std::size_t index);

  const std::vector<std::string>& worlds() const { return worlds_; }

 private:
  void ListWorlds();
  void ClearRows();

  std::vector<std::string> worlds_;
  std::vector<Row> rows_;
  bool historyShown_ = false;
};

}  // namespace shell
