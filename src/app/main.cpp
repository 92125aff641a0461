// quorvel-tools: the app, its command-line tools on world files, and the
// scripted mode. Command-line faults exit with 2 and one line on stderr;
// every such line starts with "quorvel-tools: ", whichever layer wrote it.
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runs.h"
#include "app/world_commands.h"
#include "platform/services/application.h"
#include "platform/services/command_line.h"

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    "Quorvel Tools: world planner, outfit designer and calculators for Quorvel.\n"
    "\n"
    "usage:\n"
    "  quorvel-tools                          open the app\n"
    "  quorvel-tools --version                print the version\n"
    "  quorvel-tools --help | -h              print this help\n"
    "  quorvel-tools world dump FILE          world file -> JSON on stdout\n"
    "  quorvel-tools world pack JSON FILE     JSON -> world file\n"
    "  quorvel-tools world render FILE OUT [--thumbnail]\n"
    "                                         picture of a world, without a window\n"
    "  quorvel-tools world import-picture PICTURE WORLD [--width N] [--layer blocks|backgrounds|both]\n"
    "                                         [--dither] [--items N] [--lively] [--custom-blocks]\n"
    "                                         a PNG or JPEG laid on a world's grid as items\n"
    "  quorvel-tools --script FILE [--headless] [--platform desktop|android|ios]\n"
    "                [--size WIDTHxHEIGHT] [--notch PIXELS]\n"
    "                                         replay the steps of FILE on a screen of that\n"
    "                                         size, its left edge under a notch that wide\n";

constexpr const char* kErrorStart = "quorvel-tools: ";

// Returns the exit code as well as printing, so a caller can report a fault and leave with one
// return statement. The prefix is added here, so `message` comes without it.
int UsageError(const std::string& message) {
  std::cerr << kErrorStart << message << " (see --help)\n";
  return kExitUsage;
}

// The world tools write their faults as lines of their own ("world dump:
// ..."); they reach the user starting like every other error line.
int RunWorldCommandWithErrorStart(const std::vector<std::string>& args) {
  // Faults are held back until the command has returned, because the prefix has to go on whole
  // lines; normal output still goes straight to stdout. A final newline adds no empty line, and a
  // last line without one is still printed.
  std::ostringstream faults;
  const int code = app::RunWorldCommand(args, std::cout, faults);
  std::istringstream lines(faults.str());
  for (std::string line; std::getline(lines, line);) std::cerr << kErrorStart << line << "\n";
  return code;
}

// "--version extra" is a mistake about "extra", not about --version.
std::optional<int> UnexpectedAfter(const std::vector<std::string>& args) {
  // Needs at least one word in `args`, which main has checked. An empty result means nothing
  // follows; otherwise the fault is already printed and the value is the exit code.
  if (args.size() == 1) return std::nullopt;
  return UsageError(args[0] + " takes nothing after it: unexpected \"" + args[1] + "\"");
}

// Matches whole lower-case names, so "Android" gives no value.
std::optional<platform::Platform> ParsePlatform(const std::string& name) {
  if (name == "desktop") return platform::Platform::Desktop;
  if (name == "android") return platform::Platform::Android;
  if (name == "ios") return platform::Platform::IOS;
  return std::nullopt;
}

// "2400x1080": both sides from 1 to 16384 pixels.
std::optional<platform::Screen> ParseSize(const std::string& text) {
  constexpr int kLargest = 16384;
  int width = 0, height = 0;
  char x = 0, rest = 0;
  // A count of exactly 3 means number, letter, number and nothing more: "2400x" stops at 2, and
  // "2400x1080p" fills `rest` and gives 4. A minus sign still gets through %d, so the range check
  // below turns away "2400x-5".
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x') return std::nullopt;
  if (width < 1 || height < 1 || width > kLargest || height > kLargest) return std::nullopt;
  platform::Screen screen;
  screen.width = width;
  screen.height = height;
  return screen;
}

std::optional<int> ParsePixels(const std::string& text) {
  int pixels = 0;
  char rest = 0;
  // Here `rest` catches a tail: "40px" converts 2 items and is refused, "40" converts 1. Zero is
  // accepted.
  if (std::sscanf(text.c_str(), "%d%c", &pixels, &rest) != 1 || pixels < 0) return std::nullopt;
  return pixels;
}

int RunScriptCommand(const std::vector<std::string>& args) {
  app::ScriptRunOptions options;
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Each `++i` below relies on this. An option left without its value ends up in the final else,
    // as does a second --script.
    bool hasValue = i + 1 < args.size();
    if (arg == "--script" && hasValue && !haveFile) {
      options.file = args[++i];
      haveFile = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--platform" && hasValue) {
      options.platform = ParsePlatform(args[++i]);
      // `i` now points at the value, so the message quotes that and not the option. Returning at
      // once keeps a failed parse apart from an option never given, which also leaves the field
      // empty.
      if (!options.platform) return UsageError("unknown platform \"" + args[i] + "\"");
    } else if (arg == "--size" && hasValue) {
      options.screen = ParseSize(args[++i]);
      if (!options.screen) return UsageError("--size takes WIDTHxHEIGHT, not \"" + args[i] + "\"");
    } else if (arg == "--notch" && hasValue) {
      const std::optional<int> notch = ParsePixels(args[++i]);
      if (!notch) return UsageError("--notch takes a number of pixels, not \"" + args[i] + "\"");
      options.notch = *notch;
    } else {
      return UsageError("unexpected \"" + arg + "\" in a script run");
    }
  }
  // Checked after the loop because --script may stand behind the other options.
  if (!haveFile) return UsageError("--script needs a FILE");
  return app::RunScriptFile(options);
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseTheCallersConsole();
  // The list holds no program name: args[0] is the first word typed.
  const std::vector<std::string> args = platform::CommandLineArguments(argc, argv);
  if (args.empty()) return app::RunWindow();
  const std::string& first = args[0];
  if (first == "--version") {
    if (auto mistake = UnexpectedAfter(args)) return *mistake;
    std::cout << "quorvel-tools " << platform::Application::version() << "\n";
    return 0;
  }
  if (first == "--help" || first == "-h") {
    if (auto mistake = UnexpectedAfter(args)) return *mistake;
    std::cout << kHelp;
    return 0;
  }
  if (first == "world") return RunWorldCommandWithErrorStart({args.begin() + 1, args.end()});
  // Any script option may open the line, so the whole list is passed on, first word included.
  // "--size 800x600" alone therefore ends in the complaint about the missing FILE.
  if (first == "--script" || first == "--headless" || first == "--platform" || first == "--size" || first == "--notch")
    return RunScriptCommand(args);
  return UsageError("unknown option \"" + first + "\"");
}
