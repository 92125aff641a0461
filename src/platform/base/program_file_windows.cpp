#include "platform/base/program_file.h"

#include <windows.h>

#include <string>

namespace platform {

// The name is asked for in a buffer that doubles until it fits: a program
// may lie deeper than MAX_PATH.
std::optional<std::filesystem::path> ProgramFile() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace platform
