#pragma once
// For threads whose work nobody waits on frame by frame (writing a save,
// a world picture): they yield the processor to the frames and the
// engine's helpers first, so a save running beside the planner's drawing
// slows the save, not the frames. On an idle processor they run as fast as
// before.
#include <optional>

namespace platform {

// Lowers the calling thread's scheduling priority (its nice value, on Linux).
void RunThisThreadInTheBackground();

// The calling thread's nice value; nothing where the system keeps none per
// thread.
std::optional<int> ThisThreadsNiceness();

}  // namespace platform
