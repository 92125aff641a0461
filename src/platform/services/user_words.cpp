/*
 * Cuts a file error down to its closing reason for display, with a fixed sentence when nothing
 * follows the last separator.
 */
#include "platform/services/user_words.h"

#include <cctype>

namespace platform {

std::string SystemReason(std::string_view detail) {
  // Searching from the end passes over separators inside the path.
  std::size_t colon = detail.rfind(": ");
  std::string reason(colon == std::string_view::npos ? detail : detail.substr(colon + 2));
  if (reason.empty()) return "the file could not be written";
  reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

}  // namespace platform
