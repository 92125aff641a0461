/*
 * Polls the shared pointer rule on each update and, when it holds, hides the panel and unbinds
 * both buttons.
 */
#include "shell/prompt_check.h"

#include "platform/ui/button.h"
#include "platform/core/game_object.h"
#include "shell/pointer_outside.h"

namespace shell {
namespace {
const platform::GameObject* ObjectOf(const platform::Button* b) { return b ? &b->gameObject() : nullptr; }
}  // namespace

void PromptCheck::Update() {
  // The component's own object counts as inside; an unset button becomes null, which the test
  // skips.
  if (!PrimaryHeldOutside({&gameObject(), ObjectOf(yesBtn), ObjectOf(noBtn)})) return;
  if (panel) panel->SetActive(false);
  if (yesBtn) yesBtn->onClick.RemoveAllListeners();
  if (noBtn) noBtn->onClick.RemoveAllListeners();
}

}  // namespace shell
