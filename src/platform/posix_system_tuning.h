// The operating-system tuning of this program on Linux with glibc: every call to the system made
// only for speed lives here, behind the core's SystemTuning interface. Each hint is kept only
// while it wins at least a tenth on its benchmark; the measured gain stands beside it.
#pragma once

#include <cstddef>

#include "core/common/system_tuning.h"

namespace vexo {

class PosixSystemTuning final : public SystemTuning {
public:
    void PrepareHeapFor(std::size_t bytes) const override;
    void AdviseFillOnce(void* data, std::size_t bytes) const override;
    // syncfs(2) on the folder.
    bool SyncFileSystem(const std::string& path) const override;
};

// Asks for transparent huge pages on the whole 2 MiB pages inside [data, data + bytes). A hint
// only; nothing changes if refused.
void AdviseHugePages(void* data, std::size_t bytes);

// For one-shot jobs that build a large data set in many small lists: grows the heap once by
// `bytes` with transparent huge pages asked for, and keeps it, so those lists are carved from it.
// The allocator keeps the changed limits for the rest of the process. Returns false, changing
// nothing that matters, when the heap cannot be grown or the allocator is not glibc's.
bool ReserveHugePageHeap(std::size_t bytes);

} // namespace vexo
