/*
 * Text goes to the engine's registered Backend when there is one, and otherwise to a
 * ClipboardBuffer that the engine keeps as a service, made on first use. With no current engine,
 * SetText drops the text and GetText returns an empty string.
 */
#include "platform/services/clipboard.h"

#include "platform/services/backend.h"
#include "platform/core/engine.h"

namespace platform {
namespace {

struct ClipboardBuffer {
  std::string text;
};

ClipboardBuffer& Buffer(Engine& engine) {
  if (!engine.GetService<ClipboardBuffer>()) engine.SetService(std::make_shared<ClipboardBuffer>());
  return *engine.GetService<ClipboardBuffer>();
}

}  // namespace

void Clipboard::SetText(std::string_view text) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  if (Backend* backend = engine.GetService<Backend>()) backend->SetClipboardText(std::string(text));
  else Buffer(engine).text = text;
}

std::string Clipboard::GetText() {
  if (!Engine::HasCurrent()) return {};
  Engine& engine = Engine::Current();
  if (Backend* backend = engine.GetService<Backend>()) return backend->GetClipboardText();
  return Buffer(engine).text;
}

}  // namespace platform
