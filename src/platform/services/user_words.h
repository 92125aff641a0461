#pragma once
// A file error as the user reads it: the system's own words, without the
// paths of temporary files. The log keeps the full detail; this is for the
// screen.
#include <string>
#include <string_view>

namespace platform {

// The system's reason at the end of a file error ("cannot create
// /x/.CASTLE.qrv.tmp-1-2: Permission denied" gives "permission denied").
std::string SystemReason(std::string_view detail);

}  // namespace platform
