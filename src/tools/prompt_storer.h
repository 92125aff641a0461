#pragma once
// Holds the one removal prompt that every custom block slot shares: the
// confirmation panel and its two buttons. It sits on "Prompt Panel", where
// each slot finds it at its start-up.
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace tools {

inline constexpr const char* kPromptPanelName = "Prompt Panel";

class PromptStorer : public platform::Component {
 public:
  platform::Ref<platform::GameObject> removePrompt;
  // The question, which the slot that opens the prompt words.
  platform::Ref<platform::Text> question;
  platform::Ref<platform::Button> removeYes, removeNo;
};

}  // namespace tools
