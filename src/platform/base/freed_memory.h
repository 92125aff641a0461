#pragma once
// Hands memory the program freed back to the system, for after a burst of
// large allocations (decoding a menu full of thumbnails) that will not come
// again soon; otherwise the allocator keeps it for reuse, and the program
// looks as large as it was at its peak.
namespace platform {

void ReturnFreedMemory();

}  // namespace platform
