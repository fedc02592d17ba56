#include "platform/posix_system_tuning.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vexo {
namespace {

// The "VmFlags" line of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

constexpr bool RunsUnderASanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// 0 when lists of the size a text object's geometry has come from huge-page memory after the
// reservation; run in a child process, since it changes the allocator for good.
int ListsComeFromTheReservedHeap() {
    if (!ReserveHugePageHeap(std::size_t{64} << 20)) {
        return 2;
    }
    std::vector<std::vector<char>> lists;
    for (int i = 0; i < 200; ++i) {
        lists.emplace_back(std::size_t{90} << 10);
    }
    // The reserved stretch is advised from its first 2 MiB boundary on, so the first lists may lie
    // before it: only later ones are looked at.
    for (std::size_t i = 40; i < lists.size(); i += 40) {
        if (MappingFlags(lists[i].data()).find(" hg") == std::string::npos) {
            return 1;
        }
    }
    return 0;
}

bool KernelHasHugePages() {
    return std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled");
}

// The hint the DXF reader gives its element chunks: a block of whole huge pages is marked.
TEST(PosixSystemTuning, FillOnceMemoryIsAdvisedHugePages) {
    if (!KernelHasHugePages()) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    constexpr std::size_t Bytes = std::size_t{4} << 20;
    constexpr std::align_val_t Alignment{std::size_t{1} << 21};
    char* block = static_cast<char*>(::operator new[](Bytes, Alignment));
    const PosixSystemTuning tuning;
    tuning.AdviseFillOnce(block, Bytes);
    const std::string flags = MappingFlags(block + Bytes / 2);
    ::operator delete[](block, Alignment);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

TEST(ReserveHugePageHeap, LaterListsComeFromHugePageMemory) {
    if (!KernelHasHugePages()) {
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    }
    if (RunsUnderASanitizer()) {
        GTEST_SKIP() << "the sanitizer's allocator ignores the heap settings";
    }
    EXPECT_EXIT(std::exit(ListsComeFromTheReservedHeap()), testing::ExitedWithCode(0), "");
}

// A sync of the file system is made where the folder is, and refused where there is none.
TEST(PosixSystemTuning, SyncsTheFileSystemOfAFolder) {
    const PosixSystemTuning tuning;
    test::TempDir dir;
    dir.Write("a.nc", "A");
    EXPECT_TRUE(tuning.SyncFileSystem(dir.Path()));
    EXPECT_FALSE(tuning.SyncFileSystem(dir.File("missing")));
    EXPECT_FALSE(tuning.SyncFileSystem(dir.File("a.nc"))); // a file is no folder
}

TEST(ReserveHugePageHeap, RefusesSizesItCannotKeep) {
    EXPECT_FALSE(ReserveHugePageHeap(0));
    EXPECT_FALSE(ReserveHugePageHeap(std::size_t{1} << 40));
}

} // namespace
} // namespace vexo
