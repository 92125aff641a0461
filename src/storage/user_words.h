#pragma once
// A world's failures as the user reads them: the world's name and what went
// wrong in plain words (platform::SystemReason), without the paths of
// temporary files or the decoder's own terms. The log keeps the full
// detail; these are for the screen.
#include <string>
#include <string_view>

namespace storage {

// "CASTLE could not be saved: permission denied."
std::string CouldNotSave(std::string_view world, std::string_view detail);

// The world file was written and only its restore point failed:
// "CASTLE was saved, but its restore point could not be written: no space left on device."
std::string RestorePointNotWritten(std::string_view world, std::string_view detail);

}  // namespace storage
