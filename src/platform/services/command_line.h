#pragma once
// The program's arguments as UTF-8, the app's own text: as main gets them
// on POSIX systems; read from the UTF-16 command line on Windows, where
// main's own are in the ANSI code page and lose every other letter.
#include <string>
#include <vector>

namespace platform {

// Without the program's name.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace platform
