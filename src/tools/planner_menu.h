#pragma once
// The planner's tool bar and its panels (menu, help, settings, statistics)
// and the planner's modal state that the build system and the camera obey:
// move mode, statistics shown, menu shown, and whether the search field
// takes the keyboard. It also handles Escape and the shortcut keys, counts
// the placed items, rebinds hot keys, and leaves the planner: the world is
// saved first, and only a successful save lets the main menu load; when the
// save fails the user may still leave without saving, after a confirmation.
// Closing the window when the world can be neither saved nor kept as a
// recovery copy offers the same choice, and leaving then ends the run.
//
// A panel's "box" is its first rectangle below it; a press outside the box
// closes the panel.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "placement/planner_modes.h"
#include "platform/ui/color_block.h"
#include "platform/core/component.h"
#include "platform/input/interface_event.h"
#include "platform/input/key_code.h"
#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_event.h"
#include "tools/key_bindings.h"
#include "tools/stats.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class RectTransform;
class Slider;
class Transform;
class Text;
struct AsyncOperation;
}  // namespace platform

namespace placement {
class PictureRequest;
class UndoRedo;
class XMLManager;
}  // namespace placement

namespace tools {

class MaterialsFinder;

class PlannerMenu : public platform::Component, public placement::PlannerModes {
 public:
  template <class T>
  using Ref = platform::Ref<T>;
  using Button = platform::Button;
  using Label = Ref<platform::Text>;

  static constexpr double kCopiedNoticeSeconds = 1;
  static constexpr double kLoadingStepSeconds = 0.1;
  static constexpr std::string_view kLoadingText = "Loading...";
  static constexpr std::string_view kWaitingText = "...";
  static constexpr std::string_view kLeaveQuestion =
      "Leave without saving? Everything changed since the last save is lost.";
  static constexpr std::string_view kExitFailure = "The world could not be saved, so the planner stays open.";
  static constexpr std::string_view kCloseFailure =
      "The world could not be saved, nor a copy of it kept anywhere, so the window stays open.";
  static constexpr int kMainMenuScene = 0;

  Ref<Button> menuBtn, moveBtn, gridBtn, renderBtn, statsBtn, undoBtn, redoBtn, selectBtn;
  // The select tool's flags: Escape cancels a paste instead of opening the menu.
  const placement::SelectMode* selectMode = nullptr;
  Ref<platform::GameObject> grid;
  placement::PictureRequest* pngConvert = nullptr;
  Ref<platform::GameObject> statsPanel;
  std::vector<tools::Stats> stats;
  Ref<platform::GameObject> placement;
  // The total (or, for an empty world, what to do first).
  Label txt;
  // The materials list: one row a material, made by statsRow under
  // statsRows; a click on a row shows its cells through the finder.
  Ref<platform::RectTransform> statsRows;
  std::function<Button*(platform::Transform& rows, const tools::Stats& entry)> statsRow;
  Ref<Button> sortBtn;
  Label sortText;
  tools::StatsOrder statsOrder = tools::StatsOrder::ByCount;
  Ref<MaterialsFinder> finder;
  Ref<platform::GameObject> copiedTemplate;
  Ref<Button> closeStats, copyBtn;
  Ref<platform::GameObject> menuPanel;
  Ref<Button> resumeBtn, helpBtn, settingsBtn, exitBtn;
  Ref<placement::XMLManager> xml;
  Ref<platform::GameObject> loading;
  Ref<platform::Slider> slider;
  Label loadText;

  std::optional<platform::InterfaceEvent> keyEvent;
  Label buttonText;
  platform::KeyCode newKey = platform::KeyCode::None;
  bool waitingForKey = false;
  Label undo, redo, zoomIn, zoomOut, moveLeft, moveRight, moveUp, moveDown, moveHold, gridToggle, render, statsKey,
      alt1, alt2, alt3, alt4, alt5, alt6, selectKey, fillKey, lineKey, rotateKey, rotateBackKey, layersKey,
      minimapKey, fitWorldKey, actualSizeKey;

  Ref<platform::GameObject> settingsPanel;
  Ref<Button> settingsCloseBtn;
  // Says what the last rebinding did beside its key: "G is also Grid: both
  // will act", or that Escape cancelled it.
  Label bindingNote;
  // Puts every binding back to its first-run key.
  Ref<Button> resetKeysBtn;
  Ref<platform::InputField> searchInput;
  Ref<platform::GameObject> helpPanel;
  Ref<Button> helpCloseBtn;
  Ref<placement::UndoRedo> undoRedo;

  // Says why leaving failed, beside the save notice of the world keeper.
  Label exitNotice;
  // Offered once leaving failed: leave anyway, behind a confirmation.
  Ref<Button> leaveBtn, leaveYesBtn, leaveNoBtn;
  Ref<platform::GameObject> leaveConfirm;
  // Shows kMoveHint while move mode is on, nothing otherwise.
  Label moveHint;
  static constexpr std::string_view kMoveHint = "Move mode: drag to pan the view (M or Move ends it)";
  // The tool bar buttons of move mode, the grid and the select tool take this tint while on.
  platform::Color toggledTint{0.45f, 0.75f, 1.0f, 1};

  PlannerMenu() = default;
  // One per planner scene: its listeners and routines are not for copying.
  PlannerMenu(const PlannerMenu&) = delete;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Menu();
  void Move() { move = !move; }
  void Grid();
  void Render();
  void Stats();
  void CloseStats();
  void SortStatsOrder();
  void FindMaterial(std::size_t row);
  void CopyToClipboard();
  void Resume();
  void Help();
  void Settings();
  void Exit();
  void AskLeaveWithoutSaving();
  void LeaveWithoutSaving();
  void StayInPlanner();
  void CloseSettings();
  void CloseHelp();
  void CalculateStats();

  platform::Routine DestroyObject(platform::GameObject* object);
  platform::Routine LoadAsyncMenu();

  void ChangeText(platform::Text* label);
  void StartAssignment(const std::string& name);
  platform::Routine AssignKey(std::string name);
  platform::Routine WaitForKey();
  // Called for every interface event of the frame.
  void OnInterfaceEvent(const platform::InterfaceEvent& event);

  // The settings label that shows a binding.
  Label& LabelFor(const BindingInfo& binding);
  // The scene load started by leaving, while it runs.
  const std::shared_ptr<platform::AsyncOperation>& loadOperation() const { return loadOperation_; }

 private:
  struct Binding {
    Ref<Button> button;
    platform::ListenerId id;
  };
  void Bind(const Ref<Button>& button, void (PlannerMenu::*operation)());
  void BindButtons();
  void ShowBindingLabels();
  void TakeFrameEvents();
  void ClosePanelsOnPressOutside();
  void HandleShortcutKeys();
  void ResetKeys();
  // "G is also Grid: both will act", or empty when no other binding has `key`.
  static std::string SharedKeyNote(const BindingInfo& binding, platform::KeyCode key);
  // Ctrl+S: saves now and says so, or why not.
  void SaveNow();
  void HandleEscape();
  void KeepHistoryButtonsInStep();
  void ShowToggleStates();
  void ShowExitFailure(const std::string& error);
  // Closing the window failed to keep the world: the menu opens on the
  // choice, and leaving without saving then ends the run.
  void ShowCloseFailure(const std::string& error);
  void ShowLeaveChoice(std::string_view failure, const std::string& error);
  void CountAndShowStats();
  void MakeStatsRows();

  std::vector<Binding> bindings_;
  std::vector<tools::Stats> shownStats_;  // as the rows stand
  std::vector<Ref<platform::GameObject>> statsRowObjects_;
  std::string statsText_;  // what Copy puts on the clipboard: the list as shown
  platform::ColorBlock moveColors_, gridColors_, selectColors_;
  std::shared_ptr<platform::AsyncOperation> loadOperation_;
  bool closing_ = false;
};

}  // namespace tools
