#pragma once
// The two ways the app itself runs: in its window, and driven by a script.
#include <filesystem>
#include <optional>

#include "platform/core/screen.h"
#include "platform/services/application.h"

namespace app {

// Opens the window on the menu and runs until the user quits. Returns the
// process exit code.
int RunWindow();

struct ScriptRunOptions {
  std::filesystem::path file;
  bool headless = false;
  std::optional<platform::Platform> platform;
  // The screen in pixels (the window's size); none: the default size.
  std::optional<platform::Screen> screen;
  // Pixels of the screen's left edge that a notch covers.
  int notch = 0;
};

// Exit code 0 when every step passed, 3 when one failed or the script does
// not parse (the reason is on standard error as "script:LINE: why"), 2 when
// the script file cannot be read.
int RunScriptFile(const ScriptRunOptions& options);

}  // namespace app
