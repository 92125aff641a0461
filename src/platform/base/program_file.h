#pragma once
// The file of the running program, for what lies beside it (its pictures):
// /proc/self/exe on Linux (program_file_posix.cpp), the module's own name
// on Windows (program_file_windows.cpp). nullopt when the system does not
// say.
#include <filesystem>
#include <optional>

namespace platform {

std::optional<std::filesystem::path> ProgramFile();

}  // namespace platform
