/*
 * Connects two buttons to the share code and the clipboard. Copying summarises the current rules
 * and background into text; pasting decodes the clipboard, dresses a separate set of rules from
 * the catalogue and hands the result to the editor, which shows it and records the undo step.
 * Failures end in a message.
 */
#include "outfit/outfit_code_buttons.h"

#include "outfit/equip_handle.h"
#include "outfit/outfit_code.h"
#include "outfit/outfit_editor.h"
#include "outfit/outfit_notice.h"
#include "platform/render/camera.h"
#include "platform/services/clipboard.h"
#include "platform/ui/button.h"

namespace outfit {

void OutfitCodeButtons::Start() {
  if (copyCodeBtn) copyCodeBtn->onClick.AddListener([this] { CopyCode(); });
  if (pasteCodeBtn) pasteCodeBtn->onClick.AddListener([this] { PasteCode(); });
}

void OutfitCodeButtons::CopyCode() {
  if (!eh || !mainCamera) return;
  const std::string code = EncodeOutfitCode(Summarise(eh->rules(), mainCamera->backgroundColor));
  platform::Clipboard::SetText(code);
  Tell("Outfit code copied to the clipboard (" + std::to_string(code.size()) + " characters)");
}

void OutfitCodeButtons::PasteCode() {
  if (!eh || !editor) return;
  const DecodedOutfitCode decoded = DecodeOutfitCode(platform::Clipboard::GetText());
  if (!decoded.summary) return Tell(decoded.error);
  const DressedOutfit dressed = Dress(eh->rules().catalogue(), eh->baseMat(), *decoded.summary);
  // The leading true marks the state as a chosen character, so the editor loads these rules rather
  // than returning to the gender choice.
  if (!editor->Open({true, dressed.rules, decoded.summary->background}))
    return Tell("The outfit code could not be drawn");
  std::string told = "Outfit pasted from the clipboard";
  // Records that could not be placed don't stop the paste; they are listed after the outfit is
  // shown.
  if (!dressed.leftOut.empty()) {
    told += "; left out what this version does not know: ";
    for (std::size_t i = 0; i < dressed.leftOut.size(); ++i) told += (i ? ", " : "") + dressed.leftOut[i];
  }
  Tell(std::move(told));
}

void OutfitCodeButtons::Tell(std::string text) {
  if (notice) notice->Tell(std::move(text));
}

}  // namespace outfit
