#pragma once
// The two ways the app itself runs: in its window, and driven by a script.
#include <filesystem>
#include <optional>

#include "platform/services/application.h"

namespace app {

// Opens the window on the menu and runs until the user quits. Returns the
// process exit code.
int RunWindow();

struct ScriptRunOptions {
  std::filesystem::path file;
  bool headless = false;
  std::optional<platform::Platform> platform;
};

// Exit code 0 when every step passed, 3 when one failed or the script does
// not parse (the reason is on standard error as "script:LINE: why"), 2 when
// the script file cannot be read.
int RunScriptFile(const ScriptRunOptions& options);

}  // namespace app
