/*
 * Routes the words after "world" by the first one: two commands go to the scenes code, and the
 * rest, an empty list included, to the storage code.
 */
#include "app/world_commands.h"

#include <ostream>

#include "scenes/picture_import_command.h"
#include "scenes/world_render.h"
#include "storage/world_file_command.h"

namespace app {

int RunWorldCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && args[0] == "render") {
    // The flag counts only as the fourth word, after FILE and OUT.
    bool thumbnail = args.size() == 4 && args[3] == "--thumbnail";
    if (args.size() != 3 && !thumbnail) {
      err << "world render: expects FILE and OUT; " << storage::WorldCommandUsage() << "\n";
      return 2;
    }
    return scenes::RenderWorldFile(args[1], args[2], thumbnail, err);
  }
  if (!args.empty() && args[0] == "import-picture") return scenes::ImportPictureCommand({args.begin() + 1, args.end()}, out, err);
  return storage::RunWorldFileCommand(args, out, err);
}

}  // namespace app
