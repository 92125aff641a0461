/*
 * Copies argv past the program's name into strings, bytes unchanged.
 */
#include "platform/services/command_line.h"

namespace platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void UseTheCallersConsole() {}

}  // namespace platform
