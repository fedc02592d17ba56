#include "core/common/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>

namespace vexo {

void AdviseHugePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t HugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(HugePage - 1);
    if (data == nullptr || last <= first) {
        return;
    }
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace vexo
