#include "platform/services/system_opener.h"

#include <windows.h>
// windows.h first: the shell's header needs its types.
#include <shellapi.h>

#include "platform/base/log.h"
#include "platform/base/utf16.h"

namespace platform {

// ShellExecuteW opens the address with the program its scheme is
// registered to (the browser, the mail program, "steam:"); the address is
// handed over as it stands, never through a command interpreter. An
// unregistered scheme fails with SE_ERR_NOASSOC.
bool OpenWithSystem(const std::string& url, const std::string&) {
  const std::wstring address = Utf16FromUtf8(url);
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result > 32) return true;
  if (result != SE_ERR_NOASSOC && result != ERROR_FILE_NOT_FOUND) Log::Error("cannot open " + url);
  return false;
}

}  // namespace platform
