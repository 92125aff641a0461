#include "app/world_commands.h"

#include "storage/world_file_command.h"

namespace app {

int RunWorldCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return storage::RunWorldFileCommand(args, out, err);
}

}  // namespace app
