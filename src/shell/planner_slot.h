#pragma once
// One entry of the menu's world list. The entry object is named after its
// world; this component sits on a child of it. Its picture opens the world,
// its delete button asks first through the shared confirmation, its history
// button opens the world's restore points, and its rename and duplicate
// buttons open the world name dialog.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "shell/thumbnail_loader.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace storage {
class WorldManager;
}

namespace shell {

class Menu;

class PlannerSlot : public platform::Component {
 public:
  static constexpr platform::PixelSize kDefaultPictureBox{234, 172};

  platform::SpritePtr sprite;
  platform::Button* btn = nullptr;
  storage::WorldManager* worldManager = nullptr;
  Menu* menu = nullptr;
  platform::Button* deletebtn = nullptr;
  platform::Button* historyBtn = nullptr;
  platform::Button* renameBtn = nullptr;
  platform::Button* duplicateBtn = nullptr;
  platform::Image* imageHolder = nullptr;
  platform::GameObject* prompt = nullptr;
  platform::Text* question = nullptr;  // the confirmation's line, which names the world
  platform::Button* yesBtn = nullptr;
  platform::Button* noBtn = nullptr;

  void Start() override;
  void Update() override;

  void LoadThis();
  void DeleteWorld();
  void Cancel();
  void FullDelete();
  void HistoryClick();
  void RenameClick();
  void DuplicateClick();
  // Reads the picture again, once the world file was replaced.
  void ReloadPicture();
  static platform::TexturePtr LoadTexture(const std::filesystem::path& path);

  // The world of this entry: the name of the entry object.
  const std::string& world() const;
  // Whether its picture is still being read.
  bool pictureAwaited() const { return pending_.has_value(); }

 private:
  void Show(platform::SpritePtr picture);
  platform::PixelSize PictureBox() const;
  void CloseConfirmation();
  std::optional<ThumbnailLoader::Ticket> pending_;
};

}  // namespace shell
