#pragma once
// The system clipboard, plain text. With a window it is the desktop's
// clipboard; without one (headless runs, tests) a buffer kept by the engine
// stands in, so copy and paste still meet within the run.
#include <string>
#include <string_view>

namespace platform {

class Clipboard {
 public:
  static void SetText(std::string_view text);
  static std::string GetText();
};

}  // namespace platform
