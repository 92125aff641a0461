#pragma once
// Runs a piece of a test in a child process: with a time limit, for reads
// that would hang (a FIFO), and as an unprivileged user, for permission
// cases that root would pass regardless. The child's checks report through
// its exit status: the body returns true when everything held.
#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace testsupport {

enum class ChildOutcome { Passed, Failed, TimedOut, CannotDropRoot, CannotMountDisk };

inline constexpr uid_t kNobody = 65534;
inline constexpr int kChildCannotMount = 78;

// Ends the child when the small disk it needs could not be mounted; the test skips.
[[noreturn]] inline void CannotMountInChild() { ::_exit(kChildCannotMount); }

// Hands `paths` (and everything below them) to the unprivileged user, so a
// child running as that user may use them. Does nothing when not root.
inline void GiveToNobody(const std::filesystem::path& path) {
  if (::geteuid() != 0) return;
  std::error_code ec;
  [[maybe_unused]] int ignored = ::lchown(path.c_str(), kNobody, kNobody);
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
    ignored = ::lchown(entry.path().c_str(), kNobody, kNobody);
}

// `unprivileged`: the child drops to user and group 65534 first (when the
// test runs as root; an ordinary user stays who it is).
inline ChildOutcome RunInChild(const std::function<bool()>& body, bool unprivileged = false,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  constexpr int kCannotDrop = 77;
  pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
          ::setresuid(kNobody, kNobody, kNobody) != 0 || ::geteuid() == 0)
        ::_exit(kCannotDrop);
    }
    ::_exit(body() ? 0 : 1);
  }
  if (child < 0) return ChildOutcome::Failed;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return ChildOutcome::TimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!WIFEXITED(status)) return ChildOutcome::Failed;
  if (WEXITSTATUS(status) == kCannotDrop) return ChildOutcome::CannotDropRoot;
  if (WEXITSTATUS(status) == kChildCannotMount) return ChildOutcome::CannotMountDisk;
  return WEXITSTATUS(status) == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
}

inline const char* Describe(ChildOutcome outcome) {
  switch (outcome) {
    case ChildOutcome::Passed: return "passed";
    case ChildOutcome::Failed: return "a check failed in the child";
    case ChildOutcome::TimedOut: return "the child did not finish in time";
    case ChildOutcome::CannotDropRoot: return "root could not be dropped";
    case ChildOutcome::CannotMountDisk: return "no small disk could be mounted";
  }
  return "";
}

}  // namespace testsupport

// Skips the test with a message when root could not be dropped, else expects a pass.
#define EXPECT_CHILD_PASSES(outcome)                                                               \
  do {                                                                                             \
    auto qtOutcome = (outcome);                                                                    \
    if (qtOutcome == testsupport::ChildOutcome::CannotDropRoot)                                    \
      GTEST_SKIP() << "this permission case needs an unprivileged user, and root cannot be dropped"; \
    if (qtOutcome == testsupport::ChildOutcome::CannotMountDisk)                                   \
      GTEST_SKIP() << "this full-disk case needs root to mount a small disk, and it cannot";       \
    EXPECT_EQ(qtOutcome, testsupport::ChildOutcome::Passed) << testsupport::Describe(qtOutcome);   \
  } while (0)
