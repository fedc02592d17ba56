// Hints to the operating system for large amounts of memory that are about to be filled once.
#pragma once

#include <cstddef>

namespace vexo {

// Asks for transparent huge pages on the whole 2 MiB pages inside [data, data + bytes): a list of
// a million elements then costs a few hundred page faults instead of tens of thousands, which on a
// virtual machine is most of the time spent filling it. A hint only; nothing changes if refused.
void AdviseHugePages(void* data, std::size_t bytes);

// For one-shot command-line jobs that build a large data set in many small lists: grows the heap
// once by `bytes` with huge pages asked for, and keeps it, so those lists are carved from it. The
// allocator keeps the changed limits for the rest of the process. Returns false, changing nothing
// that matters, when the heap cannot be grown or the allocator is not glibc's.
bool ReserveHugePageHeap(std::size_t bytes);

} // namespace vexo
