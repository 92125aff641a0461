#include "platform/render/font_library.h"

namespace platform {

// The DejaVu fonts as the system's package installs them.
const std::string& FontLibrary::PathOf(FontStyle style) {
  static const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  return style == FontStyle::Bold ? bold : regular;
}

}  // namespace platform
