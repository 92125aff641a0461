#pragma once
// One custom block slot: the user's picture and its alternative, the
// category choice, apply (the picture goes into the open world), the
// picture button (take the block in hand) and remove (after the shared
// confirmation; placed copies go and later blocks move up a number, as one
// undo step).
//
// A slot made from a picture file is new until applied; one made from the
// world's custom blocks is stored. A new slot's category is chosen freely,
// except that a block with an alternative picture can only be a block; a
// stored slot shows the category it was applied with, fixed. A slot
// without a picture is the empty placeholder: nothing on it can be used.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_event.h"

namespace platform {
class Button;
class Dropdown;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace placement {
class BuildSystem;
class XMLManager;
}  // namespace placement

namespace storage {
struct WorldData;
}

namespace custom {

class CustomLogic;

class CustomBlocks : public platform::Component {
 public:
  int slotNum = 1;
  placement::XMLManager* manager = nullptr;
  storage::WorldData* wd = nullptr;
  platform::SpritePtr normal, alt;
  std::vector<std::uint8_t> normalByte, altByte;
  bool fromData = false;
  bool lockToBlock = false;
  int layer = 0;
  platform::Ref<placement::BuildSystem> system;
  platform::Ref<platform::Button> apply, remove, slotBtn;
  platform::Ref<platform::Image> normalImage, altImage;
  platform::Ref<platform::GameObject> normalUnavailable, altUnavailable;
  platform::Ref<platform::Dropdown> dropdown;
  platform::Ref<platform::GameObject> bp;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::GameObject> prompt;
  platform::Ref<platform::Button> promptYes, promptNo;
  platform::Ref<platform::Text> question;
  std::vector<std::filesystem::path> dir;
  platform::Ref<CustomLogic> loader;

  void Start() override;
  void OnDestroy() override;

  void DisplayImage();
  void SetBlock();
  void Apply();
  void OpenPrompt();
  void ClosePrompt();
  // One undo step (see custom_block_removal.h).
  void Remove();

  std::string customName() const;
  std::string RemovalQuestion() const;

 private:
  void FindScene();
  void Connect();
  void DecodePictures();
  void ShowPictures();
  void SetButtons(bool applyOn, bool removeOn, bool pictureOn);
  void SetChoice(int choice, bool changeable);
  int choice() const;
  void MoveAppliedFiles();

  platform::ListenerId noListener_ = 0;
};

}  // namespace custom
