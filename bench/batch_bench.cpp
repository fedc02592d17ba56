// --batch at scale, as a process: COUNT records of a one-line tag ("Tag {serial:06}" in the
// default font, the stored settings) written as COUNT programs, timed from start to exit, with
// the child's peak memory. Beside it the floor: the very same files, read back from the batch's
// own output and written file by file into a fresh folder, made durable with one sync of the
// file system. The goal for 100,000 records: at most 30 s and 200 MB.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "child_process.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "platform/posix_system_tuning.h"

namespace vexo {
namespace {

using bench::TempFolder;

namespace fs = std::filesystem;

// Runs the batch into TempFolder()/out-COUNT; nothing when it fails.
std::optional<bench::ChildUsage> RunBatch(std::int64_t count) {
    const std::string folder = TempFolder();
    const std::string project = JoinPath(folder, "tag.vxp");
    if (!fs::exists(project)) {
        std::FILE* file = std::fopen(project.c_str(), "wb");
        const std::string text = "[Vexograph Project File]\r\n\r\n[Text Object]\r\n"
                                 "Font = default.chr\r\nText = \"Tag {serial:06}\"\r\n"
                                 "Height = 5\r\n";
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    const std::string out = JoinPath(folder, "out-" + FormatInteger(count));
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return bench::RunChild(
        {VEXOGRAPH_EXE, "--batch", project, out, "--serial", "1", FormatInteger(count)},
        {"XDG_CONFIG_HOME=" + folder, "HOME=" + folder, "PATH=/usr/bin:/bin"});
}

void BM_BatchSerialTags(benchmark::State& state) {
    bench::ChildUsage total;
    for (auto _ : state) {
        const std::optional<bench::ChildUsage> run = RunBatch(state.range(0));
        if (!run) {
            state.SkipWithError("the batch failed");
            break;
        }
        state.SetIterationTime(run->RealSeconds);
        total.CpuSeconds += run->CpuSeconds;
        total.PeakKilobytes = std::max(total.PeakKilobytes, run->PeakKilobytes);
    }
    const double runs =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["child_cpu_s"] = total.CpuSeconds / runs;
    state.counters["peak_mb"] = static_cast<double>(total.PeakKilobytes) / 1024;
    state.SetItemsProcessed(state.range(0) * state.iterations());
}
BENCHMARK(BM_BatchSerialTags)
    ->ArgName("records")
    ->Arg(2000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The floor: the batch's files (made once, untimed) copied into a fresh folder and synced once.
void BM_BatchFloorSameBytes(benchmark::State& state) {
    const std::string source = JoinPath(TempFolder(), "out-" + FormatInteger(state.range(0)));
    if (!fs::exists(source) && !RunBatch(state.range(0))) {
        state.SkipWithError("the batch failed");
        return;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(source)) {
        names.push_back(entry.path().filename().string());
    }
    const std::string target = JoinPath(TempFolder(), "floor");
    const PosixSystemTuning tuning;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        fs::remove_all(target, ignored);
        fs::create_directory(target);
        state.ResumeTiming();
        for (const std::string& name : names) {
            const std::optional<std::string> content = ReadFileBytes(JoinPath(source, name));
            std::FILE* file = std::fopen(JoinPath(target, name).c_str(), "wb");
            if (!content || file == nullptr) {
                state.SkipWithError("cannot copy");
                break;
            }
            std::fwrite(content->data(), 1, content->size(), file);
            std::fclose(file);
            bytes += content->size();
        }
        tuning.SyncFileSystem(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(names.size()) * state.iterations());
}
BENCHMARK(BM_BatchFloorSameBytes)
    ->ArgName("records")
    ->Arg(2000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace vexo
