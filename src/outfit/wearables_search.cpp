/*
 * Keeps the result buttons in step with the search text by polling the input each frame. While
 * there is text, Update calls Search, which ranks the catalogue and rebuilds the buttons if the
 * ranked names differ from shownNames_. Once the text is empty, or a result is pressed, the grid
 * is hidden and the buttons are destroyed.
 */
#include "outfit/wearables_search.h"

#include <algorithm>

#include "outfit/equip_handle.h"
#include "outfit/wearables.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace outfit {

void WearablesSearch::Start() {
  if (wearables) wearablesList = &wearables->wearablesDB;
  if (wearablesList) ranking_ = std::make_unique<SearchRanking>(*wearablesList);
  if (searchGrid) searchGrid->SetActive(false);
}

void WearablesSearch::Update() {
  if (input && !input->text().empty()) {
    Search(input->text());
    return;
  }
  if (current.empty()) return;
  if (searchGrid) searchGrid->SetActive(false);
  DestroyShown();
}

void WearablesSearch::Search(const std::string& text) {
  if (!ranking_ || !searchGrid || !resultTemplate) return;
  const std::vector<const WearablesData*>& best = ranking_->Rank(text, kResults);
  if (!best.empty()) {
    // The names as the buttons stand, worst first.
    rankedNames_.resize(best.size());
    // A ranking of A, B, C is stored as C, B, A, the order in which the loop below makes the
    // buttons.
    std::transform(best.rbegin(), best.rend(), rankedNames_.begin(), [](const WearablesData* wd) { return wd->name; });
    if (!CheckMatch(rankedNames_, shownNames_)) {
      DestroyShown();
      for (auto it = best.rbegin(); it != best.rend(); ++it) {
        const WearablesData& wd = **it;
        platform::GameObject* button = resultTemplate(searchGrid->transform());
        button->set_name(wd.name);
        if (auto* label = button->GetComponentInChildren<platform::Text>(true)) label->text = wd.name;
        // The handler refers to the catalogue record itself, not to an entry of best, so a later
        // ranking does not affect it.
        if (auto* press = button->GetComponent<platform::Button>())
          press->onClick.AddListener([this, &wd] { EquipThis(wd); });
        current.push_back(button);
      }
      shownNames_ = rankedNames_;
    }
  }
  searchGrid->SetActive(!current.empty());
}

void WearablesSearch::EquipThis(const WearablesData& wd) {
  if (eh) eh->EquipThis(wd);
  // Without this the next Update would find the old text and bring the results back.
  if (input) input->set_text("");
  if (searchGrid) searchGrid->SetActive(false);
  DestroyShown();
}

void WearablesSearch::DestroyShown() {
  for (platform::GameObject* button : current) platform::Destroy(button);
  current.clear();
  // Must be cleared with the buttons: otherwise repeating the same search would match the old
  // names and make no buttons.
  shownNames_.clear();
}

}  // namespace outfit
