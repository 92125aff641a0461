#pragma once
// The interface's typefaces (DejaVu Sans, regular and bold), opened on first
// use at each pixel size and kept for the life of the process: fonts are a
// process-wide resource of the glyph library, shared by every engine.
// Main thread only.
#include <string>

#include "platform/render/font.h"

namespace platform {

enum class FontStyle { Normal, Bold };

class FontLibrary {
 public:
  // The font at this size (clamped to 1 ... kLargestSize), or nullptr when
  // the glyph library or the font file is missing (logged once per file).
  static Font* Get(FontStyle style, int pixelSize);
  static const std::string& PathOf(FontStyle style);

  static constexpr int kLargestSize = 400;
};

}  // namespace platform
