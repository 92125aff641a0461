#include "platform/base/freed_memory.h"

#if defined(QT_JEMALLOC)
#include <jemalloc/jemalloc.h>
#define QT_NUMBER_TEXT_(n) #n
#define QT_NUMBER_TEXT(n) QT_NUMBER_TEXT_(n)
#else
#include <malloc.h>
#endif

namespace platform {

void ReturnFreedMemory() {
#if defined(QT_JEMALLOC)
  // Every arena's unused pages, at once rather than after jemalloc's decay.
  mallctl("arena." QT_NUMBER_TEXT(MALLCTL_ARENAS_ALL) ".purge", nullptr, nullptr, nullptr, 0);
#elif defined(_WIN32)
  _heapmin();
#else
  malloc_trim(0);
#endif
}

}  // namespace platform
