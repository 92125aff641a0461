#include "storage/user_words.h"

#include "platform/services/user_words.h"

namespace storage {

using platform::SystemReason;

std::string CouldNotSave(std::string_view world, std::string_view detail) {
  return std::string(world) + " could not be saved: " + SystemReason(detail) + ".";
}

std::string RestorePointNotWritten(std::string_view world, std::string_view detail) {
  return std::string(world) + " was saved, but its restore point could not be written: " + SystemReason(detail) + ".";
}

}  // namespace storage
