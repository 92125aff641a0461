/*
 * Applies the shared Windows rules to the name as given.
 */
#include "platform/services/file_names.h"

namespace platform {

std::optional<std::string> FileNameRefusal(std::string_view name) { return WindowsFileNameRefusal(name); }

}  // namespace platform
