/*
 * Compares the list's child count with the hint's state in LateUpdate, switching the hint only
 * when they differ.
 */
#include "shell/empty_list_hint.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace shell {

void EmptyListHint::LateUpdate() {
  if (!list || !hint) return;
  const bool empty = list->childCount() == 0;
  if (hint->activeSelf() != empty) hint->SetActive(empty);
}

}  // namespace shell
