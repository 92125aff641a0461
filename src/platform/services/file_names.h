#pragma once
// Names the system's file system refuses for a file the app names after
// the user (a world, an outfit), beyond "/", "\" and control characters,
// which the callers refuse on every system. Windows refuses its device
// names (CON, AUX, COM1, ... with any extension), a trailing dot or space,
// and the characters < > : " | ? *; POSIX systems refuse nothing more.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// nullopt when the name is fine, else the end of a sentence after "A world
// name" or "A name": "cannot contain \"<\", ...", "cannot be \"CON\"".
std::optional<std::string> FileNameRefusal(std::string_view name);

// Windows' rules, on every system, so they are tested everywhere.
std::optional<std::string> WindowsFileNameRefusal(std::string_view name);

}  // namespace platform
