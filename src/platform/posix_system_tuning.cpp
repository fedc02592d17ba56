#include "platform/posix_system_tuning.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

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

// Memory filled once costs a few hundred page faults instead of tens of thousands in huge pages,
// which on a virtual machine is most of the time spent filling it.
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

// Measured on the command-line conversion of the 100,000-character benchmark project
// (gcode_bench, BM_CommandLineConversion, three passes): the conversion's own processor time falls
// from about 520-640 ms to 250-310 ms, about half.
void PosixSystemTuning::PrepareHeapFor(std::size_t bytes) const {
    ReserveHugePageHeap(bytes);
}

// Measured on the import of a million lines and arcs into fresh memory (dxf_import_bench,
// BM_ImportLinesArcsFresh against BM_ImportLinesArcsFreshNoHints): about 2.6 times the floor's
// processor time with the hint, 4.6 times without it; 100,000 entities: 2.6 against 4.7.
void PosixSystemTuning::AdviseFillOnce(void* data, std::size_t bytes) const {
    AdviseHugePages(data, bytes);
}

// Measured on 5,000 staged files of 7 KB put in place (StagedFiles::Commit), load 4-5: 0.5 to
// 2.3 s with one syncfs, 17 to 19 s with one fsync per file. The whole 100,000-record batch
// (batch_bench) takes 1.3 times its floor, which writes the same bytes and syncs once.
bool PosixSystemTuning::SyncFileSystem(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace vexo
