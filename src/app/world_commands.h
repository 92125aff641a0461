#pragma once
// `quorvel-tools world ...`: the command-line tools on world files.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "world" (for example {"dump", FILE}). Returns
// the exit code; faults go to `err` as one line.
int RunWorldCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
