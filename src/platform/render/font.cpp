/*
 * Wraps one SDL_ttf font handle and turns code points into cropped coverage masks on demand.
 * MeasureWidth walks UTF-8 text and takes advances from GetGlyph, which calls Render the first
 * time a code point is met and serves it from glyphs_ afterwards. The handle is closed with the
 * Font, so SDL_ttf has to stay started until then.
 */
#include "platform/render/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/utf8.h"

namespace platform {

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    Log::Error("cannot open the font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::Font(TTF_Font* font, int pixelSize)
    : font_(font),
      pixelSize_(pixelSize),
      ascent_(TTF_FontAscent(font)),
      descent_(TTF_FontDescent(font)),
      lineSkip_(TTF_FontLineSkip(font)) {}

Font::~Font() { TTF_CloseFont(font_); }

// The reference survives later insertions, as unordered_map does not move its elements when it
// rehashes. A glyph that failed to render is kept too, and not tried again.
const Glyph& Font::GetGlyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it == glyphs_.end()) it = glyphs_.emplace(cp, Render(cp)).first;
  return it->second;
}

int Font::Kerning(char32_t previous, char32_t next) const {
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

int Font::MeasureWidth(std::string_view utf8) {
  int width = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = Utf8::Next(utf8, i);
    // Zero means no glyph came before, so the first one gets no kerning.
    if (previous) width += Kerning(previous, cp);
    width += GetGlyph(cp).advance;
    previous = cp;
  }
  return width;
}

// SDL_ttf draws a glyph on a surface one line high whose top row is `ascent`
// pixels above the baseline, with the pen `max(0, -minx)` pixels from the
// left edge. The mask keeps only the rows and columns that have ink.
Glyph Font::Render(char32_t cp) const {
  // Excluding kReplacement ends the recursion when the font lacks that glyph as well.
  if (!TTF_GlyphIsProvided32(font_, cp) && cp != Utf8::kReplacement) return Render(Utf8::kReplacement);
  Glyph glyph;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
  glyph.advance = advance;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
  if (!surface) return glyph;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return glyph;
  auto alpha = [&](int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    return static_cast<std::uint8_t>(row[x] >> 24);
  };
  // The bounds start inverted: without ink, as for a space, x1 stays -1 and the glyph keeps only
  // its advance.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= 0) {
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    glyph.left = x0 - std::max(0, -minx);
    // With an ascent of 12, a last inked row of 11 sits on the baseline and gives 0; row 14 gives
    // -3.
    glyph.bottom = ascent_ - 1 - y1;
    glyph.mask.resize(std::size_t(glyph.width) * glyph.height);
    for (int j = 0; j < glyph.height; ++j)
      for (int i = 0; i < glyph.width; ++i) glyph.mask[std::size_t(j) * glyph.width + i] = alpha(x0 + i, y1 - j);
  }
  SDL_FreeSurface(argb);
  return glyph;
}

}  // namespace platform
