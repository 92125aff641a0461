/*
 * Drives the save prompt and the list of saved outfits. Start opens the files and wires the
 * buttons; one prompt serves both saving and renaming, with renaming_ telling SaveYes which is
 * meant. Refresh throws away the rows and builds them again from disk, asking for a picture of
 * each readable outfit. Opening dresses the outfit through Dress and hands it to the editor, and
 * results are told through the notice line.
 */
#include "outfit/saved_outfits_panel.h"

#include "outfit/equip_handle.h"
#include "outfit/outfit_editor.h"
#include "outfit/outfit_notice.h"
#include "platform/core/game_object.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace outfit {

namespace {

void SetShown(platform::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Adds a listener without removing earlier ones, so it must run once for a button and action.
void Bind(platform::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

std::string LeftOutText(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
  return text;
}

}  // namespace

void SavedOutfitsPanel::Start() {
  // The folder and eh must be set before Start: without eh no files are opened, saving does
  // nothing and the list stays empty.
  if (eh) files_.emplace(folder, eh->rules().catalogue());
  Bind(saveOutfitBtn, [this] { SaveOutfitClick(); });
  Bind(outfitsBtn, [this] { OutfitsClick(); });
  Bind(saveYes, [this] { SaveYes(); });
  Bind(saveNo, [this] { SaveNo(); });
  Bind(closeOutfits, [this] { CloseClick(); });
}

void SavedOutfitsPanel::SaveOutfitClick() { AskName(std::nullopt); }

void SavedOutfitsPanel::AskName(std::optional<std::string> renaming) {
  renaming_ = std::move(renaming);
  if (nameProblem) nameProblem->text = renaming_ ? "Rename \"" + *renaming_ + "\" to:" : "Save the outfit as:";
  // Shown first: a field only takes the keyboard while it is on the screen.
  SetShown(savePrompt, true);
  if (nameInput) {
    nameInput->set_text(renaming_.value_or(""));
    nameInput->ActivateInputField();
  }
}

void SavedOutfitsPanel::SaveYes() {
  if (!files_ || !nameInput || !eh || !mainCamera) return;
  const std::string name = nameInput->text();
  std::string problem;
  std::string done;
  if (renaming_) {
    problem = files_->Rename(*renaming_, name);
    done = "Renamed \"" + *renaming_ + "\" to \"" + name + "\"";
  } else {
    // Asked before saving, since afterwards the file exists either way.
    const bool replacing = files_->Exists(name);
    problem = files_->Save(name, Summarise(eh->rules(), mainCamera->backgroundColor));
    done = (replacing ? "Replaced the saved outfit \"" : "Saved the outfit as \"") + name + "\"";
  }
  if (!problem.empty()) {
    // The prompt stays open and renaming_ is kept, so another name can be tried at once.
    if (nameProblem) nameProblem->text = problem;
    return;
  }
  SetShown(savePrompt, false);
  // A rename starts from a row of the list, which would otherwise go on showing the old name.
  if (renaming_) Refresh();
  renaming_.reset();
  Tell(done);
}

void SavedOutfitsPanel::SaveNo() {
  renaming_.reset();
  SetShown(savePrompt, false);
}

void SavedOutfitsPanel::OutfitsClick() {
  SetShown(outfitsPanel, true);
  Refresh();
}

void SavedOutfitsPanel::CloseClick() { SetShown(outfitsPanel, false); }

void SavedOutfitsPanel::Refresh() {
  for (platform::GameObject* row : shownRows_) platform::Destroy(row);
  // Dropped at once so that the next Refresh does not destroy the same rows twice.
  shownRows_.clear();
  if (!files_) return;
  const std::vector<SavedOutfit> saved = files_->List();
  for (const SavedOutfit& outfit : saved) AddRow(outfit);
  if (listNote)
    listNote->text = saved.empty() ? "No saved outfits yet: Save outfit keeps the one you are wearing" : "";
}

void SavedOutfitsPanel::AddRow(const SavedOutfit& saved) {
  if (!rowTemplate || !rows) return;
  OutfitRow row = rowTemplate(*rows);
  if (!row.root) return;
  row.root->set_name(saved.name);
  shownRows_.push_back(row.root);
  if (row.label) {
    row.label->text = saved.name;
    if (!saved.summary) row.label->text += "\ndamaged: " + saved.problem;
    else if (!saved.leftOut.empty()) row.label->text += "\nleaves out " + LeftOutText(saved.leftOut);
  }
  // Without a summary, the picture keeps what the template gave it.
  if (row.picture && saved.summary) row.picture->sprite = PictureOf(*saved.summary);
  if (row.open) {
    row.open->set_interactable(saved.summary.has_value());
    // The outfit is captured by value, because the list it comes from is gone once Refresh
    // returns.
    Bind(row.open, [this, saved] { OpenSaved(saved); });
  }
  Bind(row.rename, [this, name = saved.name] { AskName(name); });
  if (platform::Button* remove = row.remove) {
    // The first press asks, the second deletes.
    Bind(remove, [this, remove, name = saved.name] {
      // The caption itself is the memory of the first press, kept by each row until Refresh builds
      // the rows anew.
      platform::Text* caption = remove->gameObject().GetComponentInChildren<platform::Text>();
      if (caption && caption->text != "Sure?") {
        caption->text = "Sure?";
        return;
      }
      const std::string problem = files_->Delete(name);
      Tell(problem.empty() ? "Deleted \"" + name + "\"" : problem);
      Refresh();
    });
  }
}

void SavedOutfitsPanel::OpenSaved(const SavedOutfit& saved) {
  if (!saved.summary || !eh || !editor) return;
  const DressedOutfit dressed = Dress(eh->rules().catalogue(), eh->baseMat(), *saved.summary);
  // The leading true marks the gender as chosen. A refusal leaves the panel open.
  if (!editor->Open({true, dressed.rules, saved.summary->background}))
    return Tell("\"" + saved.name + "\" could not be drawn");
  SetShown(outfitsPanel, false);
  // Two sources: records not found while reading the file, and records Dress could not place.
  std::vector<std::string> leftOut = saved.leftOut;
  leftOut.insert(leftOut.end(), dressed.leftOut.begin(), dressed.leftOut.end());
  Tell("Opened \"" + saved.name + "\"" + (leftOut.empty() ? "" : "; left out " + LeftOutText(leftOut)));
}

// The character is dressed in the outfit for the picture and given back its
// own outfit at once, within the frame: nothing of it is ever shown.
std::shared_ptr<platform::Sprite> SavedOutfitsPanel::PictureOf(const OutfitSummary& summary) {
  if (!eh || !pictureCamera || !eh->dressing()) return nullptr;
  // Both the outfit and the camera's background are borrowed: they are kept here and put back
  // after Render, before the next row's picture is drawn.
  const RulesState own = eh->rules().Save();
  const platform::Color background = pictureCamera->backgroundColor;
  if (!eh->Load(Dress(eh->rules().catalogue(), eh->baseMat(), summary).rules)) return nullptr;
  pictureCamera->backgroundColor = summary.background;
  platform::Bitmap picture(kPictureWidth, kPictureHeight);
  pictureCamera->Render(picture);
  pictureCamera->backgroundColor = background;
  eh->Load(own);
  return platform::Sprite::Create(platform::Texture::Fixed(std::move(picture)), 1);
}

void SavedOutfitsPanel::Tell(std::string text) {
  if (notice) notice->Tell(std::move(text));
}

}  // namespace outfit
