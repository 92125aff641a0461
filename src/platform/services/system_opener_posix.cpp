#include "platform/services/system_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "platform/base/log.h"

namespace platform {
namespace {

bool IsWebOrMail(const std::string& scheme) { return scheme == "http" || scheme == "https" || scheme == "mailto"; }

bool IsProgramOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string_view folder = folders.substr(0, end);
    if (!folder.empty() && ::access((std::string(folder) + "/" + name).c_str(), X_OK) == 0) return true;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  return false;
}

// The program xdg-mime names for the scheme's addresses: empty when there
// is none (or no xdg-mime to ask). It answers from the desktop's own lists
// at once, so the frame waits for it.
std::string SchemeHandler(const std::string& scheme) {
  if (!IsProgramOnPath("xdg-mime")) return {};
  const std::string type = "x-scheme-handler/" + scheme;
  const char* argv[] = {"xdg-mime", "query", "default", type.c_str(), nullptr};
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ::execvp(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::string answer;
  char chunk[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0 && answer.size() < 4096;) answer.append(chunk, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (!answer.empty() && std::isspace(static_cast<unsigned char>(answer.back()))) answer.pop_back();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : std::string{};
}

}  // namespace

// The address goes to xdg-open as one argument of its own, never through a
// shell, so no part of it can be read as a command. A middle child starts
// it and leaves at once, so the opener is adopted by init and no zombie of
// it stays behind while the app runs.
bool OpenWithSystem(const std::string& url, const std::string& scheme) {
  if (!IsProgramOnPath("xdg-open")) return false;
  if (!IsWebOrMail(scheme) && SchemeHandler(scheme).empty()) return false;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t middle = ::fork();
  if (middle < 0) {
    Log::Error("cannot start xdg-open");
    return false;
  }
  if (middle == 0) {
    if (::fork() == 0) {
      ::execvp(argv[0], const_cast<char* const*>(argv));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(middle, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
