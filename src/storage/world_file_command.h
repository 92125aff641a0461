#pragma once
// The world file tools of the command line (`quorvel-tools world ...`):
//
//   dump FILE        the world in FILE as JSON on `out`
//   pack JSON FILE   the world file FILE made from the JSON file, replaced
//                    atomically
//
// Returns the exit code: 0 when done; 2, with one line on `err` naming the
// file and the fault, for a file that is not a world, bad JSON, an item
// outside the grid, a missing file or wrong arguments. Nothing is written
// when the command fails.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The usage line of every `world` command, `world render` (made above this
// layer) included.
std::string_view WorldCommandUsage();

int RunWorldFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace storage
