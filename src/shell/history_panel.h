#pragma once
// The history of one world, opened from its entry in the world list: its
// restore points newest first, each with its time and its picture (read off
// the main thread, which also finds the damaged ones), and for each "Open as
// copy" (a new world, opened in the planner) and "Restore" (after a
// confirmation; the replaced state becomes a restore point of its own).
// The work on files is storage's (world_history.h); this is the screen.
//
// The component sits on an object that stays active; `panel` is the layer
// shown while a history is open.
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/services/file_clock.h"
#include "shell/thumbnail_loader.h"
#include "storage/world_history.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace storage {
class WorldManager;
}

namespace shell {

class Menu;

class HistoryPanel : public platform::Component {
 public:
  static constexpr const char* kObjectName = "History";

  // One restore point's row, made by the scene's template.
  struct Row {
    platform::GameObject* object = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* time = nullptr;
    platform::Text* state = nullptr;
    platform::Button* openCopyBtn = nullptr;
    platform::Button* restoreBtn = nullptr;
  };

  platform::GameObject* panel = nullptr;
  platform::Text* heading = nullptr;
  platform::Text* status = nullptr;
  platform::GameObject* emptyText = nullptr;
  platform::Transform* list = nullptr;
  platform::Button* closeBtn = nullptr;
  std::function<Row(platform::Transform& list)> rowTemplate;
  // The state line of a damaged restore point.
  platform::Color damagedColor = platform::Color::White();
  // The restore confirmation.
  platform::GameObject* confirm = nullptr;
  platform::Text* confirmText = nullptr;
  platform::Button* confirmYesBtn = nullptr;
  platform::Button* confirmNoBtn = nullptr;
  storage::WorldManager* worldManager = nullptr;
  Menu* menu = nullptr;
  // The clock that names restore points and says what "Today" is.
  std::function<std::time_t()> clock = [] { return platform::FileClock::Now(); };

  void Start() override;
  void Update() override;

  // Lists the restore points of `world` and shows the panel.
  void Open(const std::string& world);
  void Close();
  void OpenAsCopy(std::size_t index);
  void AskRestore(std::size_t index);
  void ConfirmRestore();
  void CancelRestore();

  const std::string& world() const { return world_; }
  std::size_t rowCount() const { return rows_.size(); }
  // Whether the row's file has been read and found damaged.
  bool damaged(std::size_t index) const;

 private:
  struct ShownPoint {
    storage::RestorePoint point;
    Row row;
    std::optional<ThumbnailLoader::Ticket> pending;
    bool damaged = false;
  };
  void ListPoints();
  void ClearRows();
  void ShowRead(ShownPoint& shown, storage::WorldThumbnail read);
  std::string Label(const storage::RestorePoint& point) const;
  void RefreshWorldEntry();

  std::string world_;
  std::vector<ShownPoint> rows_;
  std::optional<std::size_t> restoring_;
};

}  // namespace shell
