/*
 * Sets and shows the line, then starts a timed hide that acts only if no later text has raised the
 * count since.
 */
#include "outfit/outfit_notice.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace outfit {

void OutfitNotice::Tell(std::string text) {
  if (label) label->text = std::move(text);
  gameObject().SetActive(true);
  StartCoroutine(HideLater(++shown_));
}

platform::Routine OutfitNotice::HideLater(int shown) {
  co_await platform::WaitForSeconds{kSeconds};
  if (shown == shown_) gameObject().SetActive(false);
}

}  // namespace outfit
