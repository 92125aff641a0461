#pragma once
// Hands an address the app accepted (Application::OpenURL) to the program
// the system opens its scheme with: xdg-open (system_opener_posix.cpp) or
// the shell's ShellExecuteW (system_opener_windows.cpp). False when no
// program opens it.
#include <string>

namespace platform {

bool OpenWithSystem(const std::string& url, const std::string& scheme);

}  // namespace platform
