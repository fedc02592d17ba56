// A hint to the operating system for large buffers that are about to be filled once.
#pragma once

#include <cstddef>

namespace vexo {

// Asks for transparent huge pages on the whole 2 MiB pages inside [data, data + bytes): a list of
// a million elements then costs a few hundred page faults instead of tens of thousands, which on a
// virtual machine is most of the time spent filling it. A hint only; nothing changes if refused.
void AdviseHugePages(void* data, std::size_t bytes);

} // namespace vexo
