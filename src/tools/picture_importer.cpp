/*
 * Runs the import dialog: it walks folders, keeps the chosen picture and the options, and turns
 * them into a selection for the select tool. Clicks change options_ or customBlocks_ and then call
 * ShowOptions, which rewrites the controls from that state, so the state is the truth and the
 * widgets follow it. A picture passes through Choose, which tests that it can be read, then Import
 * and MakeSelection, which read it again from its path to make the build. Opening and closing go
 * through Open and Close, since these also keep the planner menu's dialogOpen flag in step with
 * the panel.
 */
#include "tools/picture_importer.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tools/select_tool.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

// Indexed by the value of ImportLayer, so the order must be that of the enum.
constexpr const char* kLayerNames[] = {"Blocks", "Backgrounds", "Both"};
// The choices of the most items a build may use, 0 for all.
constexpr int kMostItemsChoices[] = {0, 32, 16, 8, 4};

// Steps 0, 32, 16, 8, 4 and back to 0. A value that is not among the choices also goes to 0, so
// the button can get out of any state.
int NextMostItems(int most) {
  const auto* at = std::find(std::begin(kMostItemsChoices), std::end(kMostItemsChoices), most);
  return at == std::end(kMostItemsChoices) || at + 1 == std::end(kMostItemsChoices) ? kMostItemsChoices[0] : *(at + 1);
}

// Judges by the extension alone, in either case: "CAT.JPG" passes. Whether the content really is a
// picture comes out in Choose. The cast is needed because tolower is undefined for negative char
// values, which bytes outside ASCII can be.
bool IsPictureName(const fs::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The true makes the search cover inactive objects: Start writes the captions just after it has
// hidden the dialog.
void SetCaption(platform::Button* button, const std::string& caption) {
  if (!button) return;
  if (auto* text = button->gameObject().GetComponentInChildren<platform::Text>(true)) text->text = caption;
}

}  // namespace

// Uses the error_code forms of the file system calls, so an unreadable folder becomes a message in
// why instead of an exception. Failing to open the folder is what sets why; an error part way
// through ends the loop and keeps the entries read so far.
std::vector<ImportEntry> ImportFolderEntries(const fs::path& folder, const fs::path& top, std::string* why) {
  std::error_code error;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (error) {
    if (why) *why = "cannot list " + folder.string() + ": " + error.message();
    return {};
  }
  std::vector<ImportEntry> folders, pictures;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const fs::path path = it->path();
    const std::string name = path.filename().string();
    if (name.empty() || name.front() == '.') continue;
    // Each entry's type is asked with an error of its own, so one that cannot be examined, such as
    // a broken link, is left out and the rest are still listed.
    std::error_code kind;
    if (it->is_directory(kind))
      folders.push_back({name, path, true});
    else if (it->is_regular_file(kind) && IsPictureName(path))
      pictures.push_back({name, path, false});
  }
  // Plain byte order, so capitals come before small letters: "Zoo" stands ahead of "apple".
  auto byName = [](const ImportEntry& a, const ImportEntry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(pictures.begin(), pictures.end(), byName);
  std::vector<ImportEntry> entries;
  // Compared in canonical form, so another spelling of the top folder still counts as the top and
  // gets no "..". Below it, ".." leads to the parent as written in the path: from "pics/art" it
  // goes to "pics".
  if (fs::weakly_canonical(folder, error) != fs::weakly_canonical(top, error))
    entries.push_back({"..", folder.parent_path(), true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), pictures.begin(), pictures.end());
  return entries;
}

// Binds the buttons that exist; a missing one just leaves its option at the default.
void PictureImporter::Start() {
  if (importBtn) importBtn->onClick.AddListener([this] { open() ? Close() : Open(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
  if (goBtn) goBtn->onClick.AddListener([this] { Import(); });
  if (layerBtn)
    layerBtn->onClick.AddListener([this] {
      // The 3 is the number of ImportLayer values; a new layer needs it raised, along with a name
      // in kLayerNames.
      options_.layer = ImportLayer((int(options_.layer) + 1) % 3);
      ShowOptions();
    });
  if (ditherBtn)
    ditherBtn->onClick.AddListener([this] {
      options_.dither = !options_.dither;
      ShowOptions();
    });
  if (itemsBtn)
    itemsBtn->onClick.AddListener([this] {
      options_.mostItems = NextMostItems(options_.mostItems);
      ShowOptions();
    });
  if (livelyBtn)
    livelyBtn->onClick.AddListener([this] {
      options_.lively = !options_.lively;
      ShowOptions();
    });
  if (customBtn)
    customBtn->onClick.AddListener([this] {
      customBlocks_ = !customBlocks_;
      ShowOptions();
    });
  if (widthSlider)
    widthSlider->onValueChanged.AddListener([this](float width) {
      options_.width = int(width);
      ShowOptions();
    });
  // The path is copied into the handler, and the place is passed as its own top, so its listing
  // has no ".." to climb out by.
  for (auto& [button, place] : places)
    if (button) button->onClick.AddListener([this, place = place] { ShowFolder(place, place); });
  // Replaces the default 0, which lies below the slider's range; Choose later sets the width from
  // the picture.
  options_.width = kImportMostWidth;
  if (importPanel) importPanel->SetActive(false);
  ShowOptions();
}

// Without this, a dialog destroyed while open would leave the menu's flag set and its Escape key
// dead.
void PictureImporter::OnDestroy() {
  if (modes) modes->dialogOpen = false;
}

void PictureImporter::Update() {
  if (!importBtn) return;
  // With several files dropped at once each is chosen in turn, so the last one decides what stays
  // chosen.
  for (const std::string& dropped : platform::Engine::Current().input.droppedFiles()) {
    Open();
    Choose(dropped);
  }
  if (open() && platform::Engine::Current().input.GetKeyDown(platform::KeyCode::Escape)) Close();
}

bool PictureImporter::open() const { return importPanel && importPanel->activeSelf(); }

void PictureImporter::Open() {
  if (!importPanel) return;
  importPanel->SetActive(true);
  if (modes) modes->dialogOpen = true;
  // Lists a folder on the first opening alone; later ones come back to the folder, picture and
  // options as they were left.
  if (folder_.empty() && !places.empty()) ShowFolder(places.front().second, places.front().second);
}

void PictureImporter::Close() {
  if (importPanel) importPanel->SetActive(false);
  if (modes) modes->dialogOpen = false;
}

// The folder argument may belong to the handler of a row that ListEntries is about to destroy, so
// everything that reads it comes before that call takes effect.
void PictureImporter::ShowFolder(const fs::path& folder, const fs::path& top) {
  folder_ = folder;
  top_ = top;
  if (folderText) folderText->text = folder.string();
  std::string why;
  std::error_code ignored;
  // A place that does not exist yet is created. Failure is ignored here because the listing that
  // follows reports it in why; an empty why clears the previous message.
  fs::create_directories(folder, ignored);
  ListEntries(ImportFolderEntries(folder, top, &why));
  Say(why);
}

void PictureImporter::ListEntries(const std::vector<ImportEntry>& entries) {
  for (auto& object : listed_)
    if (object) platform::Destroy(object.get());
  listed_.clear();
  if (!rows || !row) return;
  for (const ImportEntry& entry : entries) {
    platform::Button* button = row(rows->transform(), entry);
    listed_.push_back(&button->gameObject());
    // Copied for the handler, because the entries are a temporary of ShowFolder and are gone by
    // the time of a click.
    const fs::path path = entry.path;
    if (entry.folder)
      button->onClick.AddListener([this, path] { ShowFolder(path, top_); });
    else
      button->onClick.AddListener([this, path] { Choose(path); });
  }
}

// A picture is read when chosen, so a file that is no picture says so at
// once, and the width starts at the picture's own (a small pixel picture
// becomes one cell per pixel).
void PictureImporter::Choose(const fs::path& picture) {
  std::string why;
  auto read = ReadImportPicture(picture, &why);
  // Dropped before the outcome is looked at, so a picture that cannot be read leaves nothing
  // chosen rather than the previous one still waiting behind an error.
  chosen_.reset();
  if (chosenText) chosenText->text = read ? picture.filename().string() : "No picture chosen";
  Say(why);
  if (!read) return;
  chosen_ = picture;
  options_.width = ImportGridSize({read->width(), read->height()}, 0).width;
  ShowOptions();
}

void PictureImporter::ShowOptions() {
  // Set without notifying: the slider's own listener calls ShowOptions, and a notification from
  // here would call back into it.
  if (widthSlider) widthSlider->SetValueWithoutNotify(float(options_.width));
  if (widthText)
    widthText->text = customBlocks_ ? "Width: the picture's own" : "Width: " + std::to_string(options_.width) + " cells";
  SetCaption(layerBtn.get(), std::string("Items: ") + kLayerNames[int(options_.layer)]);
  SetCaption(ditherBtn.get(), options_.dither ? "Dither: on" : "Dither: off");
  SetCaption(itemsBtn.get(), options_.mostItems == 0 ? "Most items: all"
                                                      : "Most items: " + std::to_string(options_.mostItems));
  SetCaption(livelyBtn.get(), options_.lively ? "Glowing and moving items: on" : "Glowing and moving items: off");
  SetCaption(customBtn.get(), customBlocks_ ? "Custom blocks: on" : "Custom blocks: off");
}

void PictureImporter::Say(std::string message) {
  if (messageText) messageText->text = std::move(message);
}

// Requires a non-null why. The file is decoded afresh, so one moved or damaged since it was chosen
// fails here with a reason.
std::optional<placement::Selection> PictureImporter::MakeSelection(std::string* why) const {
  if (!chosen_) {
    *why = "Choose a picture first";
    return std::nullopt;
  }
  return ImportPicture(*chosen_, options_, customBlocks_, mostCustomBlocks, worldCustom ? int(worldCustom->size()) : 0,
                       why);
}

// Failures leave the dialog open with the reason shown, so the user can choose again. On success
// it closes before the paste begins, which releases the menu's dialogOpen flag.
void PictureImporter::Import() {
  std::string why;
  auto selection = MakeSelection(&why);
  if (!selection) {
    Say(why);
    return;
  }
  if (selection->empty()) {
    Say("The picture is wholly transparent");
    return;
  }
  Close();
  if (selectTool)
    selectTool->PasteSelection(std::move(*selection),
                               ImportNotice(*selection) + ": click to place it, Escape to drop it");
}

}  // namespace tools
