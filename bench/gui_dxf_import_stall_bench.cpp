// The longest stall of the user-interface thread while a 1,000,000-entity DXF drawing is imported
// through the real window: the reader runs in the window's worker thread behind its progress
// dialog, and a 10 ms timer on the user-interface thread records the largest gap between its
// ticks (max_stall_ms). The time per iteration is the whole import, merge included.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "core/settings/startup.h"
#include "dxf_generator.h"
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

void BM_WindowDxfImportStall(benchmark::State& state) {
    const std::string& path = Drawing(static_cast<std::size_t>(state.range(0)));
    vexo::MemorySettingsStore store;
    vexo::StartupState startup = vexo::RunStartup(store, VEXO_BUILD_PROGRAM_DIR);
    vexo::gui::MainWindow window(
        vexo::gui::MainWindowEnvironment{startup.Settings, startup.Font, store, nullptr});
    window.Start();
    window.show();

    qint64 worstGap = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 gap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            gap = std::max(gap, now - lastTick);
            lastTick = now;
        });
        QEventLoop loop;
        QTimer done;
        QObject::connect(&done, &QTimer::timeout, [&] {
            if (!window.Jobs().Busy()) {
                loop.quit();
            }
        });
        clock.start();
        ticker.start(10);
        done.start(5);
        // Measured from the command on: it returns at once, and the merge runs from the loop.
        window.Run([&] { window.Model().ImportDxfFile(path); });
        gap = std::max(gap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
        loop.exec();
        ticker.stop();
        gap = std::max(gap, clock.elapsed() - lastTick);
        worstGap = std::max(worstGap, gap);
        elements = window.Model().Document().BackgroundDrawing.size();
    }
    state.counters["max_stall_ms"] = static_cast<double>(worstGap);
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_WindowDxfImportStall)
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
