/*
 * Turns the typed text into a row of result buttons. Update ranks the catalogue on each frame that
 * has text, but Search rebuilds the buttons only when the ranked names differ from those shown.
 * Emptying the box or choosing a result destroys them.
 */
#include "outfit/wearables_search.h"

#include <algorithm>

#include "outfit/equip_handle.h"
#include "outfit/wearables.h"
#include "platform/core/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace outfit {

void WearablesSearch::Start() {
  if (wearables) wearablesList = &wearables->wearablesDB;
  TakeCatalogue();
  if (searchGrid) searchGrid->SetActive(false);
}

void WearablesSearch::TakeCatalogue() {
  records_.clear();
  if (!wearablesList) return;
  std::vector<std::string> names;
  for (int i = 0; i < WearablesList::kListCount; ++i)
    for (const WearablesData& wd : wearablesList->List(i)) {
      // Both vectors grow together, so a position returned by the ranking is also the record's
      // index in records_.
      records_.push_back(&wd);
      names.push_back(wd.name);
    }
  ranking_.SetNames(names);
}

void WearablesSearch::Update() {
  if (input && !input->text().empty()) {
    Search(input->text());
    return;
  }
  // No buttons means the search is already closed.
  if (current.empty()) return;
  if (searchGrid) searchGrid->SetActive(false);
  DestroyShown();
}

void WearablesSearch::Search(const std::string& text) {
  if (records_.empty() || !searchGrid || !resultTemplate) return;
  const std::vector<std::size_t>& best = ranking_.Rank(text, kResults);
  if (!best.empty()) {
    rankedNames_.resize(best.size());
    std::transform(best.begin(), best.end(), rankedNames_.begin(), [this](std::size_t i) { return records_[i]->name; });
    // Compares order as well as names: the same items in a new order are rebuilt.
    if (rankedNames_ != shownNames_) {
      DestroyShown();
      for (std::size_t i : best) {
        const WearablesData& wd = *records_[i];
        platform::GameObject* button = resultTemplate(searchGrid->transform(), platform::Resources::LoadSprite(wd.icon));
        button->set_name(wd.name);
        if (auto* label = button->GetComponentInChildren<platform::Text>(true)) label->text = wd.name;
        if (auto* press = button->GetComponent<platform::Button>()) {
          // `wd` refers to the catalogue record itself, so it stays valid after the loop ends.
          press->onClick.AddListener([this, &wd] { EquipThis(wd); });
          buttons_.push_back(press);
        }
        current.push_back(button);
      }
      shownNames_ = rankedNames_;
    }
  }
  searchGrid->SetActive(!current.empty());
}

void WearablesSearch::LateUpdate() {
  // Runs after Update has settled the buttons, and passes on whether they were replaced, so the
  // keys don't work from an old set.
  if (input) keys.Update(*input, buttons_, rebuilt_);
  rebuilt_ = false;
}

void WearablesSearch::EquipThis(const WearablesData& wd) {
  if (eh) eh->EquipThis(wd);
  if (input) input->set_text("");
  if (searchGrid) searchGrid->SetActive(false);
  DestroyShown();
}

void WearablesSearch::DestroyShown() {
  for (platform::GameObject* button : current) platform::Destroy(button);
  current.clear();
  // Without this, typing the same query again would match the old names and make no buttons.
  shownNames_.clear();
  buttons_.clear();
  rebuilt_ = true;
}

}  // namespace outfit
