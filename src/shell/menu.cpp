/*
 * Start sets up the window, prepares the data folder and then fills the world list from it. A new
 * world goes from the typed text through SetName, which checks the name, creates the world and
 * leaves its name and lock with the WorldManager for the planner. Both scene loads are coroutines
 * that show the loading overlay and move its slider once a frame until the load is done.
 */
#include "shell/menu.h"

#include "shell/name_error.h"

#include "platform/ui/event_system.h"

#include "platform/services/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/render/image_file.h"
#include "platform/ui/input_field.h"
#include "shell/analytics.h"
#include "shell/name_error.h"
#include "shell/planner_slot.h"
#include "shell/resize.h"
#include "shell/world_list.h"
#include "platform/base/log.h"
#include "platform/services/file_lock.h"
#include "platform/services/user_words.h"
#include "storage/utf8_text.h"
#include "storage/world_folder.h"
#include "storage/world_manager.h"

namespace shell {
namespace {

// A load held back from activation stops at 0.9, which fills the bar.
constexpr float kHeldBackProgress = 0.9f;

}  // namespace

void Menu::Start() {
  platform::Application::SetFullScreen(false);
  platform::Application::SetWindowTitle();
  const bool phone = platform::Application::IsPhone();
  if (phone && canvas) ScaleForPhone(*canvas);
  SendEvent(phone ? "Mobile Users" : "PC Users");
  if (loading) slider = loading->GetComponentInChildren<platform::Slider>(true);
  if (version) version->text = "Version: " + platform::Application::version();
  // Preparing comes before FillWorldList, so the list shows the folder as it stands after any
  // conversion.
  for (const std::string& note : storage::PrepareDataFolder()) AddNote(note);
  for (const std::string& note : storage::RecoveredCopyNotes()) AddNote(note);
  FillWorldList();
  CreateCustom();
}

void Menu::AddNote(const std::string& note) {
  if (!notes) return;
  // The line break goes only between notes: "A" and then "B" give "A", a break and "B", with no
  // blank first line.
  notes->text += (notes->text.empty() ? "" : "\n") + note;
  notes->gameObject().SetActive(true);
}

void Menu::FillWorldList() {
  if (!worldList || !entryTemplate) return;
  worldList->entryTemplate = entryTemplate;
  // Set before Show, which makes entries: each needs the one delete confirmation that all entries
  // share.
  worldList->onEntryMade = [this](PlannerSlot& slot) {
    slot.prompt = prompt;
    slot.question = promptQuestion;
    slot.yesBtn = yesBtn;
    slot.noBtn = noBtn;
  };
  worldList->Show(storage::WorldsNewestFirst());
}

void Menu::CreateCustom() {
  auto png = [](const platform::TexturePtr& texture) {
    // A missing texture gives empty bytes, so CreateCustomExamples is called either way.
    return texture ? platform::EncodeImage(texture->image(), platform::ImageFormat::Png) : std::vector<std::uint8_t>{};
  };
  storage::CreateCustomExamples(png(exampleImg), png(exampleImg1), exampleText);
}

// Stores the name in newWorld only when it is free; SetName relies on that and creates newWorld
// afterwards.
bool Menu::NameCheck(const std::string& name) {
  if (storage::WorldExists(name)) return false;
  newWorld = name;
  return true;
}

// The shell:: prefix is needed: inside the class the plain name finds this one-argument member and
// hides the free function.
void Menu::ShowNameError(const std::string& message) { shell::ShowNameError(nameInput, errorText, message); }

// Each failure shows its message and returns with the prompt still open, so the name can be
// corrected. The planner is loaded only once the world exists.
void Menu::SetName() {
  auto name = storage::NewWorldName(nameInput ? nameInput->text() : std::string());
  if (!name) {
    ShowNameError(name.error());
    return;
  }
  if (!NameCheck(name.value())) {
    ShowNameError(name.value() + " exists");
    return;
  }
  auto* carrier = storage::WorldManager::Find();
  platform::FileLock lock;
  std::string error;
  // Another process can take the name between NameCheck and this call, so Taken is handled here
  // although the name was free a moment ago.
  switch (storage::CreateWorld(newWorld, lock, &error)) {
    case storage::Creation::Taken:
      ShowNameError(storage::JustTakenText(newWorld));
      return;
    case storage::Creation::Failed:
      platform::Log::Error("cannot create the world " + newWorld + ": " + error);
      ShowNameError(newWorld + " could not be created: " + platform::SystemReason(error) + ".");
      return;
    case storage::Creation::Created:
      break;
  }
  if (carrier) {
    carrier->world = newWorld;
    // The lock moves to the carrier because the local one ends with this function, while the world
    // is still to be opened by the planner.
    carrier->createdLock = std::move(lock);
  }
  StartCoroutine(LoadAsyncPlanner());
}

// Names are kept in capitals: a name typed otherwise shows what it becomes
// before it is created.
std::string Menu::NameHint(const std::string& typedText) {
  const std::string typed = storage::TrimmedName(typedText);
  const std::string name = storage::UpperCased(typed);
  // Compared with the trimmed text, so outer blanks alone give no hint: " BASE " returns an empty
  // string, "Base" returns "Saved as BASE".
  return name == typed ? std::string() : "Saved as " + name;
}

void Menu::CancelName() {
  // With the prompt already closed nothing is touched. Otherwise the text and the error are
  // cleared, so the next NewClick opens an empty dialog.
  if (!namePrompt || !namePrompt->activeSelf()) return;
  namePrompt->SetActive(false);
  if (nameInput) nameInput->set_text("");
  if (errorText) errorText->gameObject().SetActive(false);
}

void Menu::NewClick() {
  if (namePrompt) namePrompt->SetActive(true);
}

void Menu::LoadPlannerClick() { StartCoroutine(LoadAsyncPlanner()); }

void Menu::NewSet() { StartCoroutine(LoadAsyncSet()); }

platform::Routine Menu::LoadAsyncPlanner() {
  SendEvent("Planner Click");
  auto load = platform::Engine::Current().scenes.LoadSceneAsync(kPlannerScene);
  // Holds the new scene back until the bar has been filled; the loop below lets it go.
  load->allowSceneActivation = false;
  if (loading) loading->SetActive(true);
  while (!load->isDone) {
    float p = load->progress / kHeldBackProgress;
    if (slider) slider->value = p;
    // A held-back load rests at 0.9, and 0.9f / 0.9f is exactly 1, while 0.45 gives 0.5, half the
    // bar. Without this release isDone would stay false and the loop would not end.
    if (p == 1.f) load->allowSceneActivation = true;
    co_await platform::NextFrame{};
  }
}

// Unlike the planner's load this one is not held back, so the scene takes over as soon as it is
// ready, whether or not the bar was seen full.
platform::Routine Menu::LoadAsyncSet() {
  SendEvent("Set Click");
  auto load = platform::Engine::Current().scenes.LoadSceneAsync(kSetScene);
  if (loading) loading->SetActive(true);
  while (!load->isDone) {
    if (slider) slider->value = load->progress / kHeldBackProgress;
    co_await platform::NextFrame{};
  }
}

}  // namespace shell
