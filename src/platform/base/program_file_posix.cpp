/*
 * Finds the running program by reading a symbolic link; failure yields nullopt, not an exception.
 */
#include "platform/base/program_file.h"

namespace platform {

std::optional<std::filesystem::path> ProgramFile() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program;
}

}  // namespace platform
