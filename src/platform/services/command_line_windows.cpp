/*
 * Splits the process's UTF-16 command line into UTF-8 arguments, and points output streams that
 * are not redirected at the parent's console.
 */
#include "platform/services/command_line.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shellapi.h>

#include <cstdio>

#include "platform/base/utf16.h"

namespace platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // When the split fails, main's own arguments serve instead, in their ANSI form.
  if (!wide) return {argv + 1, argv + argc};
  std::vector<std::string> arguments;
  // Index 0 is the program's name, so copying starts at 1.
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromUtf16(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

namespace {

bool Redirected(DWORD stream) {
  HANDLE handle = ::GetStdHandle(stream);
  return handle && handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void UseTheCallersConsole() {
  const bool out = Redirected(STD_OUTPUT_HANDLE), err = Redirected(STD_ERROR_HANDLE);
  // AttachConsole fails when the parent has no console; the streams then stay as they were.
  if ((out && err) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace platform
