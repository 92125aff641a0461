#include "platform/base/background_thread.h"

#include <algorithm>

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace platform {

void RunThisThreadInTheBackground() {
#if defined(__linux__)
  // Linux keeps a nice value per thread; 10 steps below the thread's own
  // leaves a busy frame most of the processor while the thread still
  // progresses. The step is relative so that an app started with `nice`
  // still puts its background below its frames, and one started lower
  // still is never raised. Failing only means the thread keeps its
  // priority, so the result is not needed.
  constexpr int kBackgroundSteps = 10, kLowestPriority = 19;
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  const std::optional<int> own = ThisThreadsNiceness();
  if (!own) return;
  (void)setpriority(PRIO_PROCESS, thread, std::min(*own + kBackgroundSteps, kLowestPriority));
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
