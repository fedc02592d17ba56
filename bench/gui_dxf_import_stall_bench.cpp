// The longest stall of the user-interface thread while a 1,000,000-entity DXF drawing is imported
// through the real window: the reader runs in the window's worker thread behind its progress
// dialog, and a 10 ms timer on the user-interface thread records the largest gap between its
// ticks. max_stall_ms covers the command, the reading and the merge (until the job runner is
// idle); render_stall_ms the time after, until the canvas shows the new background, which is
// rendered off the user-interface thread. The time per iteration is the whole import, merge and
// render included.
//
// The floor: the same file read by the same job runner with nothing merged or drawn (the result
// is dropped on the worker thread), so its max_stall_ms is what the timer sees from the shared
// machine and the reading alone.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "core/dxfimport/dxf_import_job.h"
#include "core/settings/startup.h"
#include "dxf_generator.h"
#include "gui/canvas_widget.h"
#include "gui/main_window.h"
#include "gui/qt_job_runner.h"
#include "gui_bench_runner.h"

namespace {

const std::string& Drawing(std::size_t entities) {
    static const std::string path = [entities] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "vexo_stall_bench.dxf").string();
        vexo::bench::WriteDxfDrawing(file, entities, vexo::bench::DxfMix::Mixed);
        return file;
    }();
    return path;
}

struct Stalls {
    qint64 Import = 0; // until the job runner is idle again
    qint64 Render = 0; // from then until `settled` answers true
};

// Runs `start` and the event loop with a 10 ms ticker until the job runner is idle and then
// `settled` answers true, recording the largest gap between ticks in each phase.
Stalls MeasureStalls(vexo::gui::QtJobRunner& jobs, const std::function<void()>& start,
                     const std::function<bool()>& settled) {
    Stalls stalls;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 gap = 0;
    bool importing = true;
    const auto tick = [&] {
        const qint64 now = clock.elapsed();
        gap = std::max(gap, now - lastTick);
        lastTick = now;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    QEventLoop loop;
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (importing && !jobs.Busy()) {
            tick();
            stalls.Import = gap;
            gap = 0;
            importing = false;
        }
        if (!importing && settled()) {
            loop.quit();
        }
    });
    clock.start();
    ticker.start(10);
    done.start(5);
    // Measured from the command on: it returns at once, and the merge runs from the loop.
    start();
    tick();
    loop.exec();
    ticker.stop();
    tick();
    stalls.Render = gap;
    return stalls;
}

// The drawing of the benchmark's size on disk, and the real window shown over settings kept in
// memory.
struct WindowRig {
    explicit WindowRig(const benchmark::State& state)
        : Path(Drawing(static_cast<std::size_t>(state.range(0)))) {}

    const std::string& Path;
    vexo::bench::ShownWindow Shown;
    vexo::gui::MainWindow& Window = Shown.Window;
};

void BM_WindowDxfImportStall(benchmark::State& state) {
    WindowRig rig(state);
    vexo::gui::MainWindow& window = rig.Window;
    const std::string& path = rig.Path;
    Stalls worst;
    std::size_t elements = 0;
    for (auto _ : state) {
        const Stalls stalls = MeasureStalls(
            window.Jobs(), [&] { window.Run([&] { window.Model().ImportDxfFile(path); }); },
            [&] { return window.Canvas().BackgroundCurrent(); });
        worst.Import = std::max(worst.Import, stalls.Import);
        worst.Render = std::max(worst.Render, stalls.Render);
        elements = window.Model().Document().BackgroundDrawing.size();
    }
    state.counters["max_stall_ms"] = static_cast<double>(worst.Import);
    state.counters["render_stall_ms"] = static_cast<double>(worst.Render);
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_WindowDxfImportStall)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_ReadOnlyStallFloor(benchmark::State& state) {
    WindowRig rig(state);
    vexo::gui::MainWindow& window = rig.Window;
    const std::string& path = rig.Path;
    qint64 worst = 0;
    for (auto _ : state) {
        const Stalls stalls = MeasureStalls(
            window.Jobs(),
            [&] {
                window.Jobs().Run(
                    "Importing DXF file",
                    [&](vexo::Progress& progress) {
                        (void)vexo::ReadDxfForImport(path, rig.Shown.Startup.Settings.ProgramFolder,
                                                     progress, vexo::NoSystemTuning());
                    },
                    [](vexo::JobEnd) {});
            },
            [] { return true; });
        worst = std::max(worst, stalls.Import);
    }
    state.counters["max_stall_ms"] = static_cast<double>(worst);
}
BENCHMARK(BM_ReadOnlyStallFloor)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const int status = vexo::bench::RunGuiBenchmarks(argc, argv);
    std::filesystem::remove(std::filesystem::temp_directory_path() / "vexo_stall_bench.dxf");
    return status;
}
