#include "core/common/memory_advice.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A sanitizer brings its own allocator, which ignores glibc's settings.
#if defined(__SANITIZE_ADDRESS__)
#define VEXO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VEXO_OWN_ALLOCATOR 1
#endif
#endif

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

bool ReserveHugePageHeap(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(VEXO_OWN_ALLOCATOR)
    // glibc's own limits: blocks up to 32 MiB come from the heap rather than from separate
    // mappings, and the default number of such mappings.
    constexpr int LargestHeapBlock = 32 << 20;
    constexpr int DefaultMappings = 65536;
    if (bytes == 0 || bytes > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        return false;
    }
    // Freed memory is kept rather than given back, so the advised stretch stays the heap's top.
    ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
    ::mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
    // One block taken from the heap (no separate mapping), advised, and given back to the heap.
    ::mallopt(M_MMAP_MAX, 0);
    void* block = std::malloc(bytes);
    ::mallopt(M_MMAP_MAX, DefaultMappings);
    if (block == nullptr) {
        return false;
    }
    AdviseHugePages(block, bytes);
    std::free(block);
    return true;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace vexo
