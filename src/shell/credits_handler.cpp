/*
 * Writes each delivered answer's credits into the label, when set.
 */
#include "shell/credits_handler.h"

#include "platform/ui/text.h"

namespace shell {

void CreditsHandler::CheckCredits(const ConfigAnswer& answer) {
  if (text) text->text = CreditsText(answer);
}

}  // namespace shell
