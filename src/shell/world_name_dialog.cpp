#include "shell/world_name_dialog.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "shell/menu.h"
#include "shell/name_error.h"
#include "shell/world_list.h"
#include "storage/utf8_text.h"
#include "storage/world_folder.h"
#include "storage/world_renaming.h"

namespace shell {

void WorldNameDialog::Start() {
  if (!menu)
    if (auto* middle = platform::GameObject::Find(Menu::kObjectName)) menu = middle->GetComponent<Menu>();
  if (confirmBtn) confirmBtn->onClick.AddListener([this] { Confirm(); });
  if (cancelBtn) cancelBtn->onClick.AddListener([this] { Close(); });
}

void WorldNameDialog::Open(const std::string& world, Purpose purpose) {
  world_ = world;
  purpose_ = purpose;
  const bool renaming = purpose == Purpose::Rename;
  if (heading) heading->text = (renaming ? "Rename " : "Duplicate ") + storage::WithVisibleBlanks(world);
  if (auto* caption = confirmBtn ? confirmBtn->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr)
    caption->text = renaming ? "Rename" : "Duplicate";
  if (input) input->set_text(renaming ? world : storage::FreeWorldName(world + " COPY"));
  if (errorText) errorText->gameObject().SetActive(false);
  if (panel) panel->SetActive(true);
}

void WorldNameDialog::Close() {
  if (panel) panel->SetActive(false);
  if (errorText) errorText->gameObject().SetActive(false);
}

void WorldNameDialog::ShowError(const std::string& message) { ShowNameError(input, errorText, message); }

void WorldNameDialog::Confirm() {
  auto name = storage::NewWorldName(input ? input->text() : std::string());
  if (!name) {
    ShowError(name.error());
    return;
  }
  if (std::string failure = Apply(name.value()); !failure.empty()) {
    ShowError(failure);
    return;
  }
  Close();
  if (menu && menu->worldList) menu->worldList->Show(storage::WorldsNewestFirst());
}

std::string WorldNameDialog::Apply(const std::string& name) {
  if (purpose_ == Purpose::Duplicate) return storage::DuplicateWorld(world_, name).value_or("");
  auto renamed = storage::RenameWorld(world_, name);
  if (!renamed) return renamed.error();
  if (!renamed.value().empty() && menu) menu->AddNote(renamed.value());
  return "";
}

}  // namespace shell
