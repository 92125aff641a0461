/*
 * Checks that freed memory really leaves the process: it fills 96 blocks of 1 MiB, frees them,
 * calls ReturnFreedMemory and compares the resident size before and after.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/base/freed_memory.h"

namespace platform {
namespace {

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(FreedMemory, GoesBackToTheSystemWhenAsked) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator holds freed memory in quarantine";
#endif
  constexpr std::size_t kBlock = 1 << 20;
  constexpr int kBlocks = 96;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[kBlock]);
    // Writing makes the pages resident; untouched ones might never count in the peak.
    std::memset(blocks.back().get(), i, kBlock);
  }
  const long peak = ResidentBytes();
  blocks.clear();
  ReturnFreedMemory();
  // Half of the 96 MiB is enough, which leaves room for whatever else stays resident.
  EXPECT_LT(ResidentBytes(), peak - long(kBlocks / 2) * long(kBlock));
}

}  // namespace
}  // namespace platform
