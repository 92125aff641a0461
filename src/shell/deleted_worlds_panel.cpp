/*
 * Keeps one row for each deleted world, rebuilding them all whenever the list is read. A row's
 * button passes its index to ShowHistory, which opens that world's history and sets historyShown_;
 * Update then waits for the history layer to hide and lists again if the panel is still open.
 */
#include "shell/deleted_worlds_panel.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/history_panel.h"
#include "storage/utf8_text.h"
#include "storage/world_history.h"

namespace shell {

void DeletedWorldsPanel::Start() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
}

void DeletedWorldsPanel::Update() {
  // Without a historyLayer the history counts as closed, so the list is read again on the next
  // update.
  if (!historyShown_ || (historyLayer && historyLayer->activeSelf())) return;
  historyShown_ = false;
  if (panel && panel->activeSelf()) ListWorlds();
}

void DeletedWorldsPanel::Open() {
  ListWorlds();
  if (panel) panel->SetActive(true);
}

void DeletedWorldsPanel::Close() {
  ClearRows();
  if (panel) panel->SetActive(false);
}

void DeletedWorldsPanel::ShowHistory(std::size_t index) {
  if (index >= worlds_.size()) return;
  auto* holder = platform::GameObject::Find(HistoryPanel::kObjectName);
  auto* history = holder ? holder->GetComponent<HistoryPanel>() : nullptr;
  if (!history) return;
  history->Open(worlds_[index]);
  historyShown_ = true;
}

void DeletedWorldsPanel::ListWorlds() {
  ClearRows();
  worlds_ = storage::DeletedWorlds();
  if (emptyText) emptyText->SetActive(worlds_.empty());
  if (!rowTemplate || !list) return;
  for (std::size_t i = 0; i < worlds_.size(); ++i) {
    Row row = rowTemplate(*list);
    const std::size_t points = storage::RestorePointsOf(worlds_[i]).size();
    if (row.name) row.name->text = storage::WithVisibleBlanks(worlds_[i]);
    if (row.points) row.points->text = std::to_string(points) + (points == 1 ? " restore point" : " restore points");
    // The index stays right because ListWorlds replaces worlds_ and the rows together; Close drops
    // the rows but keeps worlds_.
    if (row.historyBtn) row.historyBtn->onClick.AddListener([this, i] { ShowHistory(i); });
    rows_.push_back(row);
  }
}

void DeletedWorldsPanel::ClearRows() {
  for (const Row& row : rows_)
    if (row.object) platform::Destroy(row.object);
  rows_.clear();
}

}  // namespace shell
