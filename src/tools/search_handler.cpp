/*
 * Turns the text in the search field into a column of result buttons. Update ranks the catalogue's
 * names against the text and rebuilds the buttons only when the ranked names differ from those
 * shown; LateUpdate then hands the buttons to the key handling. A click on a result empties the
 * field and the list through ChangeBlock. The ranking answers with indices that fit both
 * entryNames_ and entries_, so these two must stay in step.
 */
#include "tools/search_handler.h"

#include <algorithm>
#include <array>

#include "platform/base/text_fold.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tools/block_menu.h"
#include "tools/search_on_click.h"

namespace tools {

// Counts edits between the folded texts, so spellings that fold alike are at distance 0.
int SearchHandler::Compute(std::string_view s, std::string_view t) {
  std::u32string folded[2];
  platform::FoldText(s, folded[0]);
  platform::FoldText(t, folded[1]);
  return platform::EditDistance().Between(folded[0], folded[1]);
}

// Order and length both count: {a, b} does not match {b, a}, while two empty lists match.
bool SearchHandler::CheckMatch(std::span<const std::string> l1, std::span<const std::string> l2) {
  return std::equal(l1.begin(), l1.end(), l2.begin(), l2.end());
}

void SearchHandler::Update() {
  auto* field = txt.get();
  if (!field || field->text().empty()) {
    // Clearing only when something is shown keeps rebuilt_ from being raised on every idle frame.
    if (!current.empty()) ClearResults();
    ShowPanel(false);
    return;
  }
  TakeCatalogue();
  if (entryNames_.empty()) {
    ShowPanel(!current.empty());
    return;
  }
  // The indices refer to entryNames_, so TakeCatalogue has to run first.
  candidates_ = &ranking_.Rank(field->text());
  if (!CandidatesAreShown()) MakeButtons();
  ShowPanel(!current.empty());
}

void SearchHandler::LateUpdate() {
  // rebuilt_ stays raised from any clearing until this call, then drops, so a change is reported
  // once.
  if (auto* field = txt.get()) keys.Update(*field, buttons_, rebuilt_);
  rebuilt_ = false;
}

// The catalogue does not change while the planner is open; it is read again
// only if its size does.
void SearchHandler::TakeCatalogue() {
  const std::array<const placement::Inventory*, 5> lists = {invBlocks, invProps, invBackgrounds, invSpecials,
                                                            invWires};
  std::size_t count = 0;
  for (const placement::Inventory* list : lists)
    if (list) count += list->Container.size();
  if (count == entryNames_.size()) return;
  // entries_ keeps the addresses of slots inside the inventories, so both lists are refilled
  // together.
  entryNames_.clear();
  entries_.clear();
  for (const placement::Inventory* list : lists)
    if (list)
      for (const placement::InventorySlot& slot : list->Container) {
        entryNames_.push_back(slot.name);
        entries_.push_back(&slot);
      }
  ranking_.SetNames(entryNames_);
}

// Compares names in order: A, B shown against B, A ranked means a rebuild.
bool SearchHandler::CandidatesAreShown() const {
  if (candidates_->size() != shownNames_.size()) return false;
  for (std::size_t i = 0; i < shownNames_.size(); ++i)
    if (entryNames_[(*candidates_)[i]] != shownNames_[i]) return false;
  return true;
}

void SearchHandler::MakeButtons() {
  ClearResults();
  auto* panel = temp.get();
  // shownNames_ stays empty here, so a later Update with candidates tries again.
  if (!panel || !resultTemplate) return;
  // The listener holds a Ref and checks it, as the handler may be gone when the click comes.
  platform::Ref<SearchHandler> self(this);
  for (std::size_t index : *candidates_) {
    if (current.size() >= platform::NameRanking::kMostResults) break;
    const std::string& name = entryNames_[index];
    const auto& item = entries_[index]->item;
    platform::GameObject* result = resultTemplate(panel->transform(), item ? item->sprite : nullptr);
    result->set_name(name);
    if (auto* label = result->GetComponentInChildren<platform::Text>(true)) label->text = name;
    if (auto* button = result->GetComponentInChildren<platform::Button>(true)) {
      button->onClick.AddListener([self] {
        if (auto* handler = self.get()) handler->ChangeBlock();
      });
      buttons_.push_back(button);
    }
    if (auto* click = result->GetComponent<SearchOnClick>()) {
      click->bm = bm;
      click->sys = system;
      click->invBlocks = invBlocks;
      click->invProps = invProps;
      click->invBackgrounds = invBackgrounds;
      click->invSpecials = invSpecials;
      click->invWires = invWires;
    }
    current.emplace_back(result);
    shownNames_.push_back(name);
  }
}

void SearchHandler::ClearResults() {
  for (const auto& result : current)
    if (auto* object = result.get()) platform::Destroy(object);
  current.clear();
  shownNames_.clear();
  buttons_.clear();
  rebuilt_ = true;
}

void SearchHandler::ShowPanel(bool shown) {
  auto* panel = temp.get();
  if (panel && panel->gameObject().activeSelf() != shown) panel->gameObject().SetActive(shown);
}

// With the text emptied, the next Update takes its early return and finds nothing left to clear.
void SearchHandler::ChangeBlock() {
  if (auto* field = txt.get()) field->set_text("");
  ShowPanel(false);
  ClearResults();
}

}  // namespace tools
