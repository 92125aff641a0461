#pragma once
// Builds the picture import: its tool bar button ("importBtn") and its
// dialog ("importPanel", over a shade that keeps the pointer from the world)
// with the places ("picturesPlaceBtn", "documentsPlaceBtn", "dataPlaceBtn"),
// the list ("importRows", a button per entry named "import NAME"), the
// options ("importWidth", "importLayerBtn", "importDitherBtn",
// "importItemsBtn", "importLivelyBtn", "importCustomBtn"), "importGoBtn"
// and "importCloseBtn". Phones get neither the button nor the dialog's uses.
#include "platform/ui/ui_style.h"
#include "storage/serial_list.h"
#include "storage/world_data.h"

namespace platform {
class Transform;
}

namespace tools {

class PictureImporter;
class PlannerMenu;
class SelectTool;

struct PictureImportContext {
  PlannerMenu* menu = nullptr;        // its tool bar gets the button; its modes the dialog's flag
  SelectTool* selectTool = nullptr;  // places what is imported
  const storage::SerialList<storage::CustomData>* worldCustom = nullptr;
  int mostCustomBlocks = 50;
  platform::UiStyle style;
};

PictureImporter* BuildPictureImport(platform::Transform& canvas, const PictureImportContext& context);

}  // namespace tools
