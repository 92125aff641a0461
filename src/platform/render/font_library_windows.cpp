#include "platform/render/font_library.h"

#include <filesystem>

#include "platform/base/program_file.h"

namespace platform {
namespace {

// Windows has no DejaVu fonts of its own: the program brings them, in
// "fonts" beside it. The path is UTF-8, as SDL_ttf opens it.
std::string BesideTheProgram(const char* file) {
  const std::filesystem::path folder = ProgramFile().value_or(std::filesystem::path()).parent_path() / "fonts";
  const std::u8string path = (folder / file).u8string();
  return std::string(path.begin(), path.end());
}

}  // namespace

const std::string& FontLibrary::PathOf(FontStyle style) {
  static const std::string regular = BesideTheProgram("DejaVuSans.ttf");
  static const std::string bold = BesideTheProgram("DejaVuSans-Bold.ttf");
  return style == FontStyle::Bold ? bold : regular;
}

}  // namespace platform
