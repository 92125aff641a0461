/*
 * Returns nullopt for every name, leaving refusals to the callers.
 */
#include "platform/services/file_names.h"

namespace platform {

std::optional<std::string> FileNameRefusal(std::string_view) { return std::nullopt; }

}  // namespace platform
