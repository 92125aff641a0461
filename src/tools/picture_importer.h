#pragma once
// The planner's picture import: the tool bar's "importBtn" opens a dialog
// ("importPanel") that lists the pictures of the pictures folder, the
// documents folder and the data folder, with their folders to walk into;
// a picture dropped on the window opens it with that picture chosen. The
// user picks the width, the items (blocks, backgrounds or both), dithering,
// or custom blocks instead; "Import" hands the build to the select tool,
// which shows it following the pointer until a click places it (one undo
// step) or Escape drops it. Escape or "Close" closes the dialog.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "storage/serial_list.h"
#include "storage/world_data.h"
#include "tools/picture_import.h"
#include "tools/planner_menu.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace platform

namespace tools {

class SelectTool;

// One line of the dialog's list: a folder to walk into (".." goes up) or a picture.
struct ImportEntry {
  std::string name;
  std::filesystem::path path;
  bool folder = false;
};

// What `folder` holds that the dialog lists: its folders, then its PNG and
// JPEG pictures, each in name order, hidden ones left out; ".." first
// unless `folder` is `top`. Nothing, with why, when it cannot be read.
std::vector<ImportEntry> ImportFolderEntries(const std::filesystem::path& folder, const std::filesystem::path& top,
                                             std::string* why);

class PictureImporter : public platform::Component {
 public:
  template <typename T>
  using Ref = platform::Ref<T>;

  Ref<platform::Button> importBtn;
  Ref<platform::GameObject> importPanel;
  Ref<platform::Text> folderText, chosenText, messageText, widthText;
  Ref<platform::RectTransform> rows;
  // Makes the list's button for one entry under `rows`.
  std::function<platform::Button*(platform::Transform& rows, const ImportEntry& entry)> row;
  Ref<platform::Slider> widthSlider;
  Ref<platform::Button> layerBtn, ditherBtn, itemsBtn, livelyBtn, customBtn, goBtn, closeBtn;
  // The places the list starts from, in the order of their buttons.
  std::vector<std::pair<Ref<platform::Button>, std::filesystem::path>> places;
  Ref<SelectTool> selectTool;
  // Holds the dialog's flag while it is open: building and the menu's Escape rest.
  Ref<PlannerMenu> modes;  // weak: the menu goes first when the scene ends
  // The open world's custom blocks: their number bounds a custom-block import.
  const storage::SerialList<storage::CustomData>* worldCustom = nullptr;
  int mostCustomBlocks = 50;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool open() const;
  // Lists `folder`, within the place `top` it belongs to.
  void ShowFolder(const std::filesystem::path& folder, const std::filesystem::path& top);
  void Choose(const std::filesystem::path& picture);
  void Import();
  const ImportOptions& options() const { return options_; }
  bool customBlocks() const { return customBlocks_; }

 private:
  void ListEntries(const std::vector<ImportEntry>& entries);
  void ShowOptions();
  void Say(std::string message);
  std::optional<placement::Selection> MakeSelection(std::string* why) const;

  ImportOptions options_;
  bool customBlocks_ = false;
  std::filesystem::path folder_, top_;
  std::optional<std::filesystem::path> chosen_;
  std::vector<platform::Ref<platform::GameObject>> listed_;
};

}  // namespace tools
