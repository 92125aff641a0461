#pragma once
// The program's arguments as UTF-8, the app's own text: as main gets them
// on POSIX systems; read from the UTF-16 command line on Windows, where
// main's own are in the ANSI code page and lose every other letter.
#include <string>
#include <vector>

namespace platform {

// Without the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The Windows program is a window program, so a double click opens no
// console beside its window; started from a command prompt, its output goes
// to the prompt's console unless it was redirected. Nothing to do elsewhere.
void UseTheCallersConsole();

}  // namespace platform
