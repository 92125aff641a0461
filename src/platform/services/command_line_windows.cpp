#include "platform/services/command_line.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shellapi.h>

#include "platform/base/utf16.h"

namespace platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return {argv + 1, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromUtf16(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform
