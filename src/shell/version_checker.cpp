/*
 * Shows the update panel when the answer names another version than the running app's; without a
 * version or a panel nothing changes, and the text is optional.
 */
#include "shell/version_checker.h"

#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"

namespace shell {

void VersionChecker::CheckRemoteVersion(const ConfigAnswer& answer) {
  const auto version = NewerVersion(answer, platform::Application::version(), platform::Application::IsPhone());
  if (!version || !updatePanel) return;
  updatePanel->SetActive(true);
  if (updateText) updateText->text = UpdateNoticeText(*version);
}

}  // namespace shell
