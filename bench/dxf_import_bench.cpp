// DXF import throughput, memory and growth on generated drawings of 100,000 and 1,000,000
// entities, against a floor: a bare loop that only splits the same file into (code, value)
// pairs. The whole --import-dxf command, run as a process on a drawing whose every sixth entity
// is a TEXT, is set beside its own floor: splitting that file into pairs plus writing the
// project it makes. The imports use the program's operating-system hints; one runs without them, to
// show what they gain. Memory counters: peak live heap bytes during the import over the bytes of
// the resulting background list (heap_over_list), and the same for the resident set
// (rss_over_list).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "child_process.h"
#include "core/common/messages.h"
#include "core/common/text.h"
#include "core/document/project.h"
#include "core/document/project_file.h"
#include "core/dxfimport/dxf_line_source.h"
#include "core/dxfimport/dxf_reader.h"
#include "dxf_generator.h"
#include "platform/posix_system_tuning.h"

// Counting allocator for this benchmark executable: live and peak heap bytes.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
constexpr std::size_t Header = 16; // keeps malloc's 16-byte alignment

void CountAllocated(std::size_t size) {
    const std::size_t now = liveBytes.fetch_add(size) + size;
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void* CountedAlloc(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + Header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *block = size;
    CountAllocated(size);
    return reinterpret_cast<char*>(block) + Header;
}

void CountedFree(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - Header);
    liveBytes.fetch_sub(*block);
    std::free(block);
}
// Over-aligned blocks keep the size just below the returned address, one alignment unit in.
void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    const auto align = std::max(static_cast<std::size_t>(alignment), Header);
    const std::size_t total = (size + align + align - 1) / align * align;
    auto* raw = static_cast<char*>(std::aligned_alloc(align, total));
    if (raw == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(raw + align - Header) = size;
    CountAllocated(size);
    return raw + align;
}

void CountedAlignedFree(void* pointer, std::align_val_t alignment) noexcept {
    if (pointer == nullptr) {
        return;
    }
    const auto align = std::max(static_cast<std::size_t>(alignment), Header);
    char* raw = static_cast<char*>(pointer) - align;
    liveBytes.fetch_sub(*reinterpret_cast<std::size_t*>(raw + align - Header));
    std::free(raw);
}
} // namespace

void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void operator delete(void* pointer, std::align_val_t alignment) noexcept {
    CountedAlignedFree(pointer, alignment);
}
void operator delete[](void* pointer, std::align_val_t alignment) noexcept {
    CountedAlignedFree(pointer, alignment);
}
void operator delete(void* pointer, std::size_t, std::align_val_t alignment) noexcept {
    CountedAlignedFree(pointer, alignment);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t alignment) noexcept {
    CountedAlignedFree(pointer, alignment);
}

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}

namespace vexo::bench {
namespace {

// The generated drawings, made once per run and removed at exit.
class Drawings {
public:
    ~Drawings() {
        for (const auto& [key, path] : paths_) {
            std::remove(path.c_str());
        }
    }
    const std::string& Get(std::size_t count, DxfMix mix) {
        const auto key = std::make_pair(count, mix);
        auto found = paths_.find(key);
        if (found == paths_.end()) {
            const char* name = mix == DxfMix::LinesAndArcs ? "-linesarcs.dxf"
                               : mix == DxfMix::Mixed      ? "-mixed.dxf"
                                                           : "-mixedtext.dxf";
            const std::string path = (std::filesystem::temp_directory_path() /
                                      ("vexo-bench-" + std::to_string(count) + name))
                                         .string();
            if (WriteDxfDrawing(path, count, mix) == 0) {
                std::abort();
            }
            found = paths_.emplace(key, path).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<std::size_t, DxfMix>, std::string> paths_;
};

Drawings& GeneratedDrawings() {
    static Drawings drawings;
    return drawings;
}

// A size line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes.
std::size_t StatusBytes(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}
std::size_t CurrentResident() {
    return StatusBytes("VmRSS:");
}
// The resident-set high-water mark; ResetPeakResident starts a new measurement.
std::size_t PeakResident() {
    return StatusBytes("VmHWM:");
}
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Splits the file into (code, value) pairs; the number of bytes read.
std::size_t SplitPairs(const std::string& path) {
    DxfLineSource source(path);
    std::string_view code;
    std::string_view value;
    std::size_t pairs = 0;
    while (source.Next(code)) {
        code = TrimSpaces(code);
        if (code.empty()) {
            continue;
        }
        benchmark::DoNotOptimize(code.data());
        if (!source.Next(value)) {
            break;
        }
        value = TrimSpaces(value);
        benchmark::DoNotOptimize(value.data());
        ++pairs;
    }
    benchmark::DoNotOptimize(pairs);
    return source.BytesRead();
}

void SplitPairsFloor(benchmark::State& state, DxfMix mix) {
    const std::string& path =
        GeneratedDrawings().Get(static_cast<std::size_t>(state.range(0)), mix);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = SplitPairs(path);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double OwnCpuSeconds() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// What the command cannot do with less: split the drawing into pairs and write the project it
// makes. cpu_ms is the processor time of one run, as the command's is.
void BM_ImportCommandFloor(benchmark::State& state) {
    const std::string& path =
        GeneratedDrawings().Get(static_cast<std::size_t>(state.range(0)), DxfMix::MixedWithText);
    NullMessageSink messages;
    Project project;
    const DxfImportContext context{messages, VEXO_BUILD_PROGRAM_DIR, {}};
    if (!ReadDXFFile(path, project, context).Ok()) {
        state.SkipWithError("import failed");
        return;
    }
    const std::string output = path + ".floor.vxp";
    double cpu = 0;
    for (auto _ : state) {
        const double before = OwnCpuSeconds();
        SplitPairs(path);
        if (!WriteProjectFile(output, project, "#####0.0###").Ok()) {
            state.SkipWithError("cannot write the project");
            break;
        }
        cpu += OwnCpuSeconds() - before;
    }
    std::remove(output.c_str());
    state.counters["cpu_ms"] =
        1000 * cpu /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// vexograph --import-dxf as the user runs it; cpu_ms is the child's processor time, which hardly
// grows when other work shares the machine (unlike the real time).
void BM_ImportCommand(benchmark::State& state) {
    const std::string& path =
        GeneratedDrawings().Get(static_cast<std::size_t>(state.range(0)), DxfMix::MixedWithText);
    const std::string home = std::filesystem::temp_directory_path() / "vexo-bench-import-home";
    std::filesystem::create_directories(home);
    const std::vector<std::string> words = {VEXOGRAPH_EXE, "--import-dxf", path, path + ".vxp"};
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + home, "HOME=" + home,
                                                  "PATH=/usr/bin:/bin"};
    double childSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> seconds = bench::ChildCpuSeconds(words, environment);
        if (!seconds) {
            state.SkipWithError("the import failed");
            break;
        }
        childSeconds += *seconds;
    }
    std::remove((path + ".vxp").c_str());
    std::filesystem::remove_all(home);
    state.counters["cpu_ms"] =
        1000 * childSeconds /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// Fresh: every import gets new pages for its chunks and list, as the first import of a session
// does (page faults included). Warm: the heap of the run before is reused, as in a session that
// has imported before.
enum class Pages { Fresh, Warm };

// The program's own operating-system hints, or none (what the gain of the hints is measured
// against).
enum class Hints { Program, None };

void Import(benchmark::State& state, DxfMix mix, Pages pages, Hints hints = Hints::Program) {
    if (pages == Pages::Fresh) {
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
    } else {
        mallopt(M_MMAP_THRESHOLD, std::numeric_limits<int>::max());
        mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string& path = GeneratedDrawings().Get(count, mix);
    NullMessageSink messages;
    // Answers every report as the editor's progress dialog would, so its cost is measured too.
    struct CountingProgress final : Progress {
        bool Report(std::uint64_t, std::uint64_t) override {
            ++Calls;
            return true;
        }
        std::size_t Calls = 0;
    } progress;
    const PosixSystemTuning programTuning;
    DxfImportContext context{messages,
                             "",
                             {},
                             &progress,
                             hints == Hints::Program
                                 ? static_cast<const SystemTuning&>(programTuning)
                                 : NoSystemTuning()};
    const auto fileSize = std::filesystem::file_size(path);
    double heapRatio = 0;
    double rssRatio = 0;
    std::size_t elements = 0;
    if (pages == Pages::Warm) {
        Project warmUp; // leaves the heap grown for the timed runs
        static_cast<void>(ImportDXFFile(path, warmUp, context));
    }
    for (auto _ : state) {
        Project project;
        const std::size_t heapBefore = liveBytes.load();
        peakBytes.store(heapBefore);
        const std::size_t rssBefore = CurrentResident();
        ResetPeakResident();
        if (!ImportDXFFile(path, project, context)) {
            state.SkipWithError("import failed");
            break;
        }
        elements = project.BackgroundDrawing.size();
        const double listBytes = static_cast<double>(elements * sizeof(GeoElement));
        heapRatio = static_cast<double>(peakBytes.load() - heapBefore) / listBytes;
        rssRatio = static_cast<double>(PeakResident() - rssBefore) / listBytes;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(fileSize * state.iterations()));
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["heap_over_list"] = heapRatio;
    state.counters["rss_over_list"] = rssRatio;
    state.counters["ns_per_entity"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SplitPairsLinesArcs(benchmark::State& state) {
    SplitPairsFloor(state, DxfMix::LinesAndArcs);
}
void BM_ImportLinesArcsFresh(benchmark::State& state) {
    Import(state, DxfMix::LinesAndArcs, Pages::Fresh);
}
void BM_ImportLinesArcsFreshNoHints(benchmark::State& state) {
    Import(state, DxfMix::LinesAndArcs, Pages::Fresh, Hints::None);
}
void BM_ImportLinesArcsWarm(benchmark::State& state) {
    Import(state, DxfMix::LinesAndArcs, Pages::Warm);
}
void BM_SplitPairsMixed(benchmark::State& state) {
    SplitPairsFloor(state, DxfMix::Mixed);
}
void BM_ImportMixedFresh(benchmark::State& state) {
    Import(state, DxfMix::Mixed, Pages::Fresh);
}
void BM_ImportMixedWarm(benchmark::State& state) {
    Import(state, DxfMix::Mixed, Pages::Warm);
}

BENCHMARK(BM_SplitPairsLinesArcs)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLinesArcsFresh)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLinesArcsFreshNoHints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLinesArcsWarm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitPairsMixed)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMixedFresh)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMixedWarm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommandFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCommand)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vexo::bench
