#pragma once
// One typeface at one pixel size, with its glyphs rendered once by SDL_ttf
// into 8-bit coverage masks and kept. Coordinates are pixels, y up, relative
// to the pen position on the baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace platform {

struct Glyph {
  int advance = 0;
  int left = 0;    // from the pen to the mask's left column
  int bottom = 0;  // from the baseline up to the mask's bottom row
  int width = 0, height = 0;
  std::vector<std::uint8_t> mask;  // rows bottom first
};

class Font {
 public:
  // The font file at this size, or nullptr (with a log line) when it cannot be opened.
  static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // below the baseline, negative
  int lineSkip() const { return lineSkip_; }

  const Glyph& GetGlyph(char32_t codePoint);
  int Kerning(char32_t previous, char32_t next) const;
  // Width of a run of text on one line.
  int MeasureWidth(std::string_view utf8);

 private:
  Font(_TTF_Font* font, int pixelSize);
  Glyph Render(char32_t codePoint) const;

  _TTF_Font* font_;
  int pixelSize_;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform
