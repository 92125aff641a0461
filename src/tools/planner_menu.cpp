/*
 * Drives the planner's menu, panels and toggles from buttons, shortcut keys and Escape, and saves
 * the world before leaving it. Start binds the buttons to member operations, and Update then
 * handles each frame in a fixed order: interface events, presses outside panels, shortcuts,
 * Escape, and last the look of the buttons. Statistics go from a count to a sorted list and then
 * to rows that lead to the finder. Leaving saves first, and a failed save opens a two-step choice
 * to leave without saving. Key assignment is a coroutine that sleeps until OnInterfaceEvent hands
 * it a key, so the two share waitingForKey, keyEvent and newKey.
 */
#include "tools/planner_menu.h"

#include <array>

#include "placement/undo_redo.h"
#include "placement/xml_manager.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/services/clipboard.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_dialog.h"
#include "platform/base/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tools/hotkeys.h"
#include "tools/materials_finder.h"
#include "placement/world_hooks.h"
#include "platform/services/user_words.h"
#include "storage/user_words.h"

namespace tools {
namespace {

using platform::GameObject;
using platform::KeyCode;

// Load progress is divided by this before it reaches the slider: 0.45 shows as a half and 0.9 as
// full.
constexpr float kFullProgress = 0.9f;

bool IsShown(const platform::Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

void SetShown(const platform::Ref<GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// The first rectangle below the panel, depth first.
platform::RectTransform* BoxOf(const GameObject& panel) {
  const platform::Transform& t = panel.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    if (auto* rect = child.GetComponent<platform::RectTransform>()) return rect;
    if (auto* rect = BoxOf(child)) return rect;
  }
  return nullptr;
}

// The panel's own rectangle is not what counts, but the first one beneath it. A panel without any
// such box treats each press as outside, so it can still be closed.
bool PressedOutsideBox(const GameObject& panel, platform::Vector2 pointer) {
  platform::RectTransform* box = BoxOf(panel);
  return !box || !box->Contains(pointer);
}

// None marks a command without a key and must not be asked of the input.
bool KeyPressed(KeyCode key) { return key != KeyCode::None && platform::Engine::Current().input.GetKeyDown(key); }

bool BindingPressed(KeyCode KeyBindings::*binding) { return KeyPressed(Hotkeys::Current(binding)); }

void SetInteractable(const platform::Ref<platform::Button>& button, bool on) {
  if (button) button->set_interactable(on);
}

void ShowText(const platform::Ref<platform::Text>& label, std::string_view text) {
  if (label) label->text = text;
}

}  // namespace

// --- start-up and every frame ---

void PlannerMenu::Start() {
  BindButtons();
  // Searches inactive children too, as the loading screen may be hidden until LoadAsyncMenu shows
  // it.
  slider = loading ? loading->GetComponentInChildren<platform::Slider>(true) : nullptr;
  if (platform::Application::IsPhone() && settingsBtn) settingsBtn->gameObject().SetActive(false);
  ShowBindingLabels();
  // The buttons' own colours are kept because ShowToggleStates overwrites them every frame and
  // needs the untinted look to return to.
  if (moveBtn) moveColors_ = moveBtn->colors;
  if (gridBtn) gridColors_ = gridBtn->colors;
  if (selectBtn) selectColors_ = selectBtn->colors;
  // The handler holds this, so OnDestroy has to take it back.
  if (xml) xml->onCannotClose = [this](const std::string& error) { ShowCloseFailure(error); };
}

// The order matters. Events come first because one of them may use up Escape for a key assignment,
// and HandleEscape must then not see it. The focus is read before the shortcuts, so that typing in
// the search field does not set off commands; Ctrl+S still works there, but not under a modal
// dialog.
void PlannerMenu::Update() {
  TakeFrameEvents();
  inputFocused = searchInput && searchInput->isFocused();
  ClosePanelsOnPressOutside();
  const bool dialogShown = platform::ModalDialog::AnyShown();
  if (!dialogShown && platform::Engine::Current().input.ControlHeld() && KeyPressed(KeyCode::S)) SaveNow();
  if (!inputFocused && !dialogShown) HandleShortcutKeys();
  HandleEscape();
  KeepHistoryButtonsInStep();
  ShowToggleStates();
}

// Removes exactly the listeners this menu added, by their ids, since a button that outlives the
// menu would otherwise call into a destroyed object.
void PlannerMenu::OnDestroy() {
  if (xml) xml->onCannotClose = nullptr;
  for (const Binding& binding : bindings_)
    if (binding.button) binding.button->onClick.RemoveListener(binding.id);
  bindings_.clear();
}

// Remembers the listener's id with its button for OnDestroy. Missing buttons are passed over, so a
// scene may leave some out.
void PlannerMenu::Bind(const Ref<Button>& button, void (PlannerMenu::*operation)()) {
  if (!button) return;
  bindings_.push_back({button, button->onClick.AddListener([this, operation] { (this->*operation)(); })});
}

void PlannerMenu::BindButtons() {
  Bind(menuBtn, &PlannerMenu::Menu);
  Bind(moveBtn, &PlannerMenu::Move);
  Bind(gridBtn, &PlannerMenu::Grid);
  Bind(renderBtn, &PlannerMenu::Render);
  Bind(statsBtn, &PlannerMenu::Stats);
  // Not bound through Bind, because the operation belongs to undoRedo. It is tested again inside
  // the handler, as the reference may have emptied between Start and the click.
  if (undoBtn && undoRedo)
    bindings_.push_back({undoBtn, undoBtn->onClick.AddListener([this] {
                           if (undoRedo) undoRedo->ActionUndo();
                         })});
  if (redoBtn && undoRedo)
    bindings_.push_back({redoBtn, redoBtn->onClick.AddListener([this] {
                           if (undoRedo) undoRedo->ActionRedo();
                         })});
  Bind(closeStats, &PlannerMenu::CloseStats);
  Bind(copyBtn, &PlannerMenu::CopyToClipboard);
  Bind(sortBtn, &PlannerMenu::SortStatsOrder);
  Bind(resumeBtn, &PlannerMenu::Resume);
  Bind(helpBtn, &PlannerMenu::Help);
  Bind(settingsBtn, &PlannerMenu::Settings);
  Bind(exitBtn, &PlannerMenu::Exit);
  Bind(leaveBtn, &PlannerMenu::AskLeaveWithoutSaving);
  Bind(leaveYesBtn, &PlannerMenu::LeaveWithoutSaving);
  Bind(leaveNoBtn, &PlannerMenu::StayInPlanner);
  Bind(settingsCloseBtn, &PlannerMenu::CloseSettings);
  Bind(resetKeysBtn, &PlannerMenu::ResetKeys);
  Bind(helpCloseBtn, &PlannerMenu::CloseHelp);
}

void PlannerMenu::ShowBindingLabels() {
  for (const BindingInfo& binding : BindingTable())
    ShowText(LabelFor(binding), platform::KeyCodeName(Hotkeys::Current(binding.key)));
}

void PlannerMenu::TakeFrameEvents() {
  platform::EventSystem* events = platform::EventSystem::current();
  if (!events) return;
  for (const platform::InterfaceEvent& event : events->FrameEvents()) OnInterfaceEvent(event);
}

// Acts on the frame a press begins. pressUsed is set when that press closed a panel and stays set
// until the button is released, so the whole press stays marked as spent.
void PlannerMenu::ClosePanelsOnPressOutside() {
  const platform::Input& input = platform::Engine::Current().input;
  if (!input.PrimaryHeld()) pressUsed = false;
  if (!input.PrimaryDown()) return;
  const platform::Vector2 pointer = input.primaryPosition();
  bool closed = false;
  if (IsShown(statsPanel) && PressedOutsideBox(*statsPanel, pointer)) {
    SetShown(statsPanel, false);
    statsActive = false;
    closed = true;
  }
  // Settings or help come before the menu: while either is shown, a press outside closes that one
  // and leaves the menu open, and it takes another press to close the menu.
  if (IsShown(settingsPanel) || IsShown(helpPanel)) {
    for (const Ref<GameObject>* panel : {&settingsPanel, &helpPanel})
      if (IsShown(*panel) && PressedOutsideBox(**panel, pointer)) {
        SetShown(*panel, false);
        closed = true;
      }
  } else if (IsShown(menuPanel) && PressedOutsideBox(*menuPanel, pointer)) {
    SetShown(menuPanel, false);
    menuActive = false;
    closed = true;
  }
  if (closed) pressUsed = true;
}

// Ctrl with a key is a command (Ctrl+S, Ctrl+C ...), never that key's binding.
void PlannerMenu::HandleShortcutKeys() {
  if (platform::Engine::Current().input.ControlHeld()) return;
  if (BindingPressed(&KeyBindings::move))
    Move();
  else if (BindingPressed(&KeyBindings::gridToggle))
    Grid();
  else if (BindingPressed(&KeyBindings::render))
    Render();
  else if (BindingPressed(&KeyBindings::stats))
    Stats();
}

// Either outcome is shown as a notice. The reason for a failure is put into readable words by
// SystemReason first.
void PlannerMenu::SaveNow() {
  if (!xml) return;
  std::string error;
  if (xml->SaveBlocks(&error))
    xml->ShowNotice("Saved " + xml->world);
  else
    xml->ShowNotice("The world was not saved.\nError: " + platform::SystemReason(error) + ".");
}

void PlannerMenu::HandleEscape() {
  // The search field takes an Escape while it has the focus (it empties the
  // field, or lets the focus go).
  if (!KeyPressed(KeyCode::Escape) || inputFocused || dialogOpen || (selectMode && selectMode->pasting)) return;
  // The finder goes ahead of the panels: one Escape ends the search and changes nothing else.
  if (auto* find = finder.get(); find && find->shown()) {
    find->Done();
    return;
  }
  // One press closes one thing. With help open over the statistics, the first Escape closes help,
  // the second the statistics, and the third brings up the menu. With none of the three shown,
  // Escape switches the menu.
  const bool help = IsShown(helpPanel), settings = IsShown(settingsPanel), statsShown = IsShown(statsPanel);
  if (!help && !settings && !statsShown) {
    SetShown(menuPanel, !IsShown(menuPanel));
    menuActive = !menuActive;
  } else if (help && !settings) {
    CloseHelp();
  } else if (!help && settings) {
    CloseSettings();
  } else if (statsShown) {
    CloseStats();
  }
}

// Asked anew each frame, so no code that changes the history has to report it. Without an undoRedo
// both buttons are disabled.
void PlannerMenu::KeepHistoryButtonsInStep() {
  SetInteractable(undoBtn, undoRedo && !undoRedo->UndoEmpty());
  SetInteractable(redoBtn, undoRedo && !undoRedo->RedoEmpty());
}

void PlannerMenu::ShowToggleStates() {
  auto show = [this](const Ref<Button>& button, const platform::ColorBlock& look, bool on) {
    if (!button) return;
    // Starts again from the stored look each time, so the tint goes away by itself when the state
    // ends. The selected colour is tinted as well as the normal one, or a button just clicked
    // would not show its state while it remains selected.
    button->colors = look;
    if (on) button->colors.normalColor = button->colors.selectedColor = toggledTint;
  };
  show(moveBtn, moveColors_, move);
  show(gridBtn, gridColors_, IsShown(grid));
  show(selectBtn, selectColors_, selectMode && selectMode->select);
  const std::string_view hint = move ? kMoveHint : std::string_view();
  // Written when it differs, not on every frame.
  if (moveHint && moveHint->text != hint) moveHint->text = hint;
}

// --- operations bound to buttons ---

void PlannerMenu::Menu() {
  SetShown(menuPanel, true);
  menuActive = true;
}

void PlannerMenu::Grid() {
  if (grid) grid->SetActive(!grid->activeSelf());
}

void PlannerMenu::Render() {
  if (pngConvert) pngConvert->CaptureScreenshot();
}

void PlannerMenu::Stats() {
  SetShown(statsPanel, !IsShown(statsPanel));
  statsActive = IsShown(statsPanel);
  CountAndShowStats();
}

void PlannerMenu::CalculateStats() {
  if (placement) CountItems(placement->transform(), stats);
}

// Counts, sorts and then derives everything shown from the same list, so the clipboard text, the
// total and the rows agree. The sort must come before StatsText and MakeStatsRows, which take the
// order as they find it.
void PlannerMenu::CountAndShowStats() {
  CalculateStats();
  SortStats(stats, statsOrder);
  statsText_ = StatsText(stats);
  const bool empty = stats.empty();
  SetInteractable(copyBtn, !empty);
  ShowText(txt, empty ? kEmptyStatsText : TotalLine(stats));
  ShowText(sortText, statsOrder == StatsOrder::ByCount ? "Sort: count" : "Sort: name");
  // The rows refer to shownStats_ by index, so it is replaced here and the rows are remade
  // straight after. The clear gives the moved-from list a known empty state for the next count.
  shownStats_ = std::move(stats);
  stats.clear();
  MakeStatsRows();
}

// Old rows are destroyed before the early return, so the list is emptied even when there is
// nothing to build new ones with. The statsRow function must return a button; it is used without a
// test.
void PlannerMenu::MakeStatsRows() {
  for (const auto& row : statsRowObjects_)
    if (auto* object = row.get()) platform::Destroy(object);
  statsRowObjects_.clear();
  if (!statsRows || !statsRow) return;
  for (std::size_t i = 0; i < shownStats_.size(); ++i) {
    Button* row = statsRow(statsRows->transform(), shownStats_[i]);
    // Holds the row's index, not a pointer into the list. This works as long as the rows are
    // rebuilt whenever shownStats_ changes.
    row->onClick.AddListener([this, i] { FindMaterial(i); });
    statsRowObjects_.emplace_back(&row->gameObject());
  }
}

// Counts again rather than resorting the shown list, so a change of order also brings the numbers
// up to date.
void PlannerMenu::SortStatsOrder() {
  statsOrder = statsOrder == StatsOrder::ByCount ? StatsOrder::ByName : StatsOrder::ByCount;
  CountAndShowStats();
}

// The index is tested against the present list before use. Closing the panel hides it but keeps
// shownStats_, so the name and cells can still be read afterwards.
void PlannerMenu::FindMaterial(std::size_t row) {
  if (row >= shownStats_.size()) return;
  CloseStats();
  if (auto* find = finder.get()) find->Show(shownStats_[row].name, shownStats_[row].cells);
}

void PlannerMenu::CloseStats() {
  SetShown(statsPanel, false);
  statsActive = false;
}

// An empty text leaves the clipboard as it was. The notice is a copy of the template, switched on
// explicitly because the template may be inactive, and removed by DestroyObject after a while.
void PlannerMenu::CopyToClipboard() {
  if (!statsText_.empty()) platform::Clipboard::SetText(statsText_);
  if (!copiedTemplate || !statsPanel) return;
  GameObject* notice = GameObject::Instantiate(*copiedTemplate, &statsPanel->transform());
  notice->SetActive(true);
  StartCoroutine(DestroyObject(notice));
}

void PlannerMenu::Resume() {
  SetShown(menuPanel, false);
  menuActive = false;
}

void PlannerMenu::Help() { SetShown(helpPanel, true); }

void PlannerMenu::Settings() { SetShown(settingsPanel, true); }

void PlannerMenu::CloseSettings() { SetShown(settingsPanel, false); }

void PlannerMenu::CloseHelp() { SetShown(helpPanel, false); }

// A load already under way makes further presses do nothing. The scene changes after a successful
// save, or at once when there is no xml to save with; a failed save keeps the user here with the
// choice to leave anyway.
void PlannerMenu::Exit() {
  if (loadOperation_) return;
  std::string error;
  if (xml && !xml->SaveBlocks(&error)) {
    ShowExitFailure(error);
    return;
  }
  ShowText(exitNotice, "");
  SetShown(menuPanel, false);
  StartCoroutine(LoadAsyncMenu());
}

void PlannerMenu::ShowExitFailure(const std::string& error) {
  platform::Log::Error("leaving the planner stopped: the world could not be saved: " + error);
  ShowLeaveChoice(kExitFailure, error);
}

// Reached through xml's onCannotClose, when the window could not close. closing_ records that
// leaving now means quitting the program instead of going to the main menu, and the menu is opened
// so that the choice can be seen.
void PlannerMenu::ShowCloseFailure(const std::string& error) {
  closing_ = true;
  Menu();
  ShowLeaveChoice(kCloseFailure, error);
}

// Puts the choice at its first step each time, with the leave button shown and the confirmation
// hidden, even if an earlier attempt had got as far as the question. The message also goes to the
// autosave text when there is one.
void PlannerMenu::ShowLeaveChoice(std::string_view failure, const std::string& error) {
  const std::string world = xml ? xml->world : std::string("The world");
  const std::string message = std::string(failure) + "\nError: " + storage::CouldNotSave(world, error);
  ShowText(exitNotice, message);
  if (xml && xml->autoSave) xml->autoSave->text = message;
  SetShown(leaveConfirm, false);
  SetShown(leaveBtn, true);
}

// Second step: the leave button gives way to yes and no, so it takes two separate clicks to lose
// unsaved work.
void PlannerMenu::AskLeaveWithoutSaving() {
  ShowText(exitNotice, kLeaveQuestion);
  SetShown(leaveBtn, false);
  SetShown(leaveConfirm, true);
}

void PlannerMenu::LeaveWithoutSaving() {
  if (loadOperation_) return;
  platform::Log::Info("leaving the planner without saving " + (xml ? xml->world : std::string("the world")));
  SetShown(leaveConfirm, false);
  // After a refused close, xml is told that the world is left unsaved before the program quits.
  // Otherwise the main menu is loaded, as Exit does but without the save.
  if (closing_) {
    if (xml) xml->LeaveUnsaved();
    platform::Application::Quit();
    return;
  }
  SetShown(menuPanel, false);
  StartCoroutine(LoadAsyncMenu());
}

void PlannerMenu::StayInPlanner() {
  // Forgets the refused close, so that a later failed Exit leads to the main menu again and does
  // not quit the program.
  closing_ = false;
  SetShown(leaveConfirm, false);
  SetShown(leaveBtn, true);
  ShowText(exitNotice, "");
}

// --- routines ---

platform::Routine PlannerMenu::DestroyObject(GameObject* object) {
  // Held as a Ref across the wait, because the notice may be destroyed in the meantime, for
  // instance along with its panel; the raw pointer could not tell.
  Ref<GameObject> target(object);
  co_await platform::WaitForSeconds{kCopiedNoticeSeconds};
  if (target) platform::Destroy(target.get());
}

platform::Routine PlannerMenu::LoadAsyncMenu() {
  loadOperation_ = platform::Engine::Current().scenes.LoadSceneAsync(kMainMenuScene);
  // A second owner that keeps the operation alive through the waits, while the member serves as
  // the sign that a load is running.
  const std::shared_ptr<platform::AsyncOperation> operation = loadOperation_;
  SetShown(loading, true);
  while (!operation->isDone) {
    if (slider) slider->value = operation->progress / kFullProgress;
    // Writes the text out one character more at a time, from empty to whole: "abc" would appear as
    // "", "a", "ab", "abc". The slider and isDone are looked at between passes, not at each step.
    for (std::size_t shown = 0; shown <= kLoadingText.size(); ++shown) {
      ShowText(loadText, kLoadingText.substr(0, shown));
      co_await platform::WaitForSeconds{kLoadingStepSeconds};
    }
    co_await platform::NextFrame{};
  }
}

// --- key assignment ---

void PlannerMenu::ChangeText(platform::Text* label) { buttonText = label; }

// One assignment at a time; a request during a wait is dropped. ChangeText has to come first, as
// AssignKey takes its label from buttonText.
void PlannerMenu::StartAssignment(const std::string& name) {
  if (waitingForKey) return;
  StartCoroutine(AssignKey(name));
}

// The name is taken by value because the coroutine goes on after its caller's string may be gone.
// Setting waitingForKey makes OnInterfaceEvent catch the next key, which comes back in newKey. Say
// F is pressed: the event stores F and clears the flag, the wait ends, and F is assigned and shown
// on the label.
platform::Routine PlannerMenu::AssignKey(std::string name) {
  // The label is held from here on: clicking another binding while waiting
  // must not move the result onto that binding's label.
  const Label label = buttonText;
  ShowText(label, kWaitingText);
  waitingForKey = true;
  co_await WaitForKey();
  const BindingInfo* binding = FindBinding(name);
  if (!binding) co_return;
  if (!Hotkeys::hotkeys) {
    platform::Log::Error("no key binding record is running; \"" + name + "\" keeps its key");
    co_return;
  }
  // Escape cancels: the label, which showed the waiting text, gets the present key back and
  // nothing is assigned.
  if (newKey == KeyCode::Escape) {
    ShowText(label, platform::KeyCodeName(Hotkeys::hotkeys->KeyOf(*binding)));
    ShowText(bindingNote, std::string(binding->caption) + " keeps its key");
    co_return;
  }
  Hotkeys::hotkeys->Assign(*binding, newKey);
  ShowText(label, platform::KeyCodeName(newKey));
  ShowText(bindingNote, SharedKeyNote(*binding, newKey));
}

// Lists the captions of the other commands on this key, joined by commas in table order, or gives
// an empty text when there are none, which clears an older note. The binding itself is skipped by
// address, so it must be an element of BindingTable() and not a copy.
std::string PlannerMenu::SharedKeyNote(const BindingInfo& binding, KeyCode key) {
  if (key == KeyCode::None) return {};
  std::string others;
  for (const BindingInfo& other : BindingTable())
    if (&other != &binding && Hotkeys::Current(other.key) == key)
      others += (others.empty() ? "" : ", ") + std::string(other.caption);
  if (others.empty()) return {};
  return std::string(platform::KeyCodeName(key)) + " is also " + others + ": both will act";
}

// Refused during a wait, since the key still to come would then change one binding after the
// reset. A default name that is no known key leaves its command without one. The labels are
// written once all keys are in place.
void PlannerMenu::ResetKeys() {
  if (!Hotkeys::hotkeys || waitingForKey) return;
  for (const BindingInfo& binding : BindingTable())
    Hotkeys::hotkeys->Assign(binding, platform::ParseKeyCode(binding.defaultName).value_or(KeyCode::None));
  ShowBindingLabels();
  ShowText(bindingNote, "Every key is back to its first setting");
}

// waitingForKey must be set before this is awaited; with the flag down, a key event left from
// earlier would end the wait at once.
platform::Routine PlannerMenu::WaitForKey() {
  // Waiting ends with a key event captured after the wait began, never with
  // one seen before it.
  co_await platform::WaitUntilInput{[this] { return !waitingForKey && keyEvent && keyEvent->isKey(); }};
}

// Escape ends a wait for a key without binding it, and is used up by that:
// it does not close the panel too.
void PlannerMenu::OnInterfaceEvent(const platform::InterfaceEvent& event) {
  keyEvent = event;
  // The first key event clears the flag, so further keys in the same frame do not replace the one
  // taken.
  if (event.isKey() && waitingForKey) {
    newKey = event.keyCode;
    waitingForKey = false;
    if (newKey == KeyCode::Escape) platform::Engine::Current().input.Use(KeyCode::Escape);
  }
}

// Finds the label by the binding's position in BindingTable(), so the array must follow the
// table's order and the argument must be an element of the table itself, as a copy's address would
// give a meaningless index. A new binding needs its label at the same position: with too few
// entries the last ones are null member pointers.
PlannerMenu::Label& PlannerMenu::LabelFor(const BindingInfo& binding) {
  static constexpr std::array<Label PlannerMenu::*, kBindingCount> kLabels{
      &PlannerMenu::zoomIn,   &PlannerMenu::zoomOut,    &PlannerMenu::undo,   &PlannerMenu::redo,
      &PlannerMenu::moveLeft, &PlannerMenu::moveRight,  &PlannerMenu::moveUp, &PlannerMenu::moveDown,
      &PlannerMenu::moveHold, &PlannerMenu::gridToggle, &PlannerMenu::render, &PlannerMenu::statsKey,
      &PlannerMenu::alt1,     &PlannerMenu::alt2,       &PlannerMenu::alt3,   &PlannerMenu::alt4,
      &PlannerMenu::alt5,     &PlannerMenu::alt6,       &PlannerMenu::selectKey, &PlannerMenu::fillKey,
      &PlannerMenu::lineKey,  &PlannerMenu::rotateKey,  &PlannerMenu::rotateBackKey, &PlannerMenu::layersKey,
      &PlannerMenu::minimapKey, &PlannerMenu::fitWorldKey, &PlannerMenu::actualSizeKey};
  return this->*kLabels[static_cast<std::size_t>(&binding - BindingTable().data())];
}

}  // namespace tools
