#include "platform/base/background_thread.h"

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

void RunThisThreadInTheBackground() {
#if defined(__linux__)
  // Linux keeps a nice value per thread; 10 leaves a busy frame most of the
  // processor while the thread still progresses. Failing only means the
  // thread keeps its priority, so the result is not needed.
  constexpr int kBackgroundNice = 10;
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, thread, kBackgroundNice);
#endif
}

std::optional<int> ThisThreadsNiceness() {
#if defined(__linux__)
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
  if (errno == 0) return nice;
#endif
  return std::nullopt;
}

}  // namespace platform
