/*
 * Opens a font once for each style and pixel size and hands out plain pointers to it; the
 * process-wide Library owns the fonts, so callers must not delete them.
 */
#include "platform/render/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "platform/base/log.h"

namespace platform {
namespace {

struct Library {
  bool ready = false;
  std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> fonts;
  std::set<FontStyle> failed;

  Library() {
    ready = TTF_Init() == 0;
    if (!ready) Log::Error(std::string("cannot start the glyph library: ") + TTF_GetError());
  }
  ~Library() {
    // Fonts must close before TTF_Quit; left to member destruction, the map would be cleared after
    // it.
    fonts.clear();
    if (ready) TTF_Quit();
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

Font* FontLibrary::Get(FontStyle style, int pixelSize) {
  Library& library = TheLibrary();
  if (!library.ready || library.failed.count(style)) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kLargestSize);
  auto& slot = library.fonts[{style, pixelSize}];
  if (!slot) {
    slot = Font::Open(PathOf(style), pixelSize);
    // One failed open bars the style at every size from then on.
    if (!slot) library.failed.insert(style);
  }
  return slot.get();
}

}  // namespace platform
