// quorvel-tools: the app, its command-line tools on world files, and the
// scripted mode. Command-line faults exit with 2 and one line on stderr;
// every such line starts with "quorvel-tools: ", whichever layer wrote it.
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runs.h"
#include "app/world_commands.h"
#include "platform/services/application.h"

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
    "  quorvel-tools --script FILE [--headless] [--platform desktop|android|ios]\n"
    "                                         replay the steps of FILE\n";

constexpr const char* kErrorStart = "quorvel-tools: ";

int UsageError(const std::string& message) {
  std::cerr << kErrorStart << message << " (see --help)\n";
  return kExitUsage;
}

// The world tools write their faults as lines of their own ("world dump:
// ..."); they reach the user starting like every other error line.
int RunWorldCommandWithErrorStart(const std::vector<std::string>& args) {
  std::ostringstream faults;
  const int code = app::RunWorldCommand(args, std::cout, faults);
  std::istringstream lines(faults.str());
  for (std::string line; std::getline(lines, line);) std::cerr << kErrorStart << line << "\n";
  return code;
}

// "--version extra" is a mistake about "extra", not about --version.
std::optional<int> UnexpectedAfter(const std::vector<std::string>& args) {
  if (args.size() == 1) return std::nullopt;
  return UsageError(args[0] + " takes nothing after it: unexpected \"" + args[1] + "\"");
}

std::optional<platform::Platform> ParsePlatform(const std::string& name) {
  if (name == "desktop") return platform::Platform::Desktop;
  if (name == "android") return platform::Platform::Android;
  if (name == "ios") return platform::Platform::IOS;
  return std::nullopt;
}

int RunScriptCommand(const std::vector<std::string>& args) {
  app::ScriptRunOptions options;
  bool haveFile = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--script" && hasValue && !haveFile) {
      options.file = args[++i];
      haveFile = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--platform" && hasValue) {
      options.platform = ParsePlatform(args[++i]);
      if (!options.platform) return UsageError("unknown platform \"" + args[i] + "\"");
    } else {
      return UsageError("unexpected \"" + arg + "\" in a script run");
    }
  }
  if (!haveFile) return UsageError("--script needs a FILE");
  return app::RunScriptFile(options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
  if (first == "--script" || first == "--headless" || first == "--platform") return RunScriptCommand(args);
  return UsageError("unknown option \"" + first + "\"");
}
