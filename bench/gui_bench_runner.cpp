/*
 * Runs every selected benchmark under one QApplication, and builds a main window that is started
 * and shown over settings kept in memory.
 */
#include "gui_bench_runner.h"

#include <cstdlib>

#include <QApplication>
#include <benchmark/benchmark.h>

namespace vexo::bench {

int RunGuiBenchmarks(int argc, char** argv) {
    // The last argument 0 keeps a platform the caller already set; only when none is set is the
    // offscreen one used.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Store is declared before Startup and Window, so it is built before RunStartup and the window
// environment refer to it.
ShownWindow::ShownWindow()
    : Startup(RunStartup(Store, VEXO_BUILD_PROGRAM_DIR)),
      Window(gui::MainWindowEnvironment{Startup.Settings, Startup.Font, Store, nullptr}) {
    Window.Start();
    Window.show();
}

} // namespace vexo::bench
