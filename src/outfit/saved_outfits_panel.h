#pragma once
// Saved outfits on the outfit screen: "Save outfit" asks for a name and
// keeps the outfit drawn now under it; "Outfits" lists the saved ones with
// their pictures, and opens (as one undo step), renames or deletes them. A
// file that cannot be read is listed with its reason and may be renamed or
// deleted, never opened. Files are kept by SavedOutfits (saved_outfits.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outfit/saved_outfits.h"
#include "platform/core/component.h"

namespace platform {
class Button;
class Camera;
class GameObject;
class Image;
class Sprite;
class InputField;
class Text;
class Transform;
}  // namespace platform

namespace outfit {

class EquipHandle;
class OutfitEditor;
class OutfitNotice;

// One row of the list, as the scene's template makes it.
struct OutfitRow {
  platform::GameObject* root = nullptr;
  platform::Image* picture = nullptr;
  platform::Text* label = nullptr;
  platform::Button *open = nullptr, *rename = nullptr, *remove = nullptr;
};

class SavedOutfitsPanel final : public platform::Component {
 public:
  static constexpr int kPictureWidth = 96, kPictureHeight = 72;

  platform::Button *saveOutfitBtn = nullptr, *outfitsBtn = nullptr;
  platform::GameObject* savePrompt = nullptr;
  platform::InputField* nameInput = nullptr;
  platform::Text* nameProblem = nullptr;
  platform::Button *saveYes = nullptr, *saveNo = nullptr;
  platform::GameObject* outfitsPanel = nullptr;
  platform::Transform* rows = nullptr;
  platform::Text* listNote = nullptr;
  platform::Button* closeOutfits = nullptr;
  std::function<OutfitRow(platform::Transform&)> rowTemplate;
  EquipHandle* eh = nullptr;
  OutfitEditor* editor = nullptr;
  platform::Camera* mainCamera = nullptr;
  // Draws the pictures of the list.
  platform::Camera* pictureCamera = nullptr;
  OutfitNotice* notice = nullptr;
  std::filesystem::path folder;

  void Start() override;
  void SaveOutfitClick();
  void OutfitsClick();
  void SaveYes();
  void SaveNo();
  void CloseClick();

 private:
  void Refresh();
  void AddRow(const SavedOutfit& saved);
  void OpenSaved(const SavedOutfit& saved);
  void AskName(std::optional<std::string> renaming);
  std::shared_ptr<platform::Sprite> PictureOf(const OutfitSummary& summary);
  void Tell(std::string text);

  std::optional<SavedOutfits> files_;
  std::optional<std::string> renaming_;
  std::vector<platform::GameObject*> shownRows_;
};

}  // namespace outfit
