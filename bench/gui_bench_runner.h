// The main of the benchmarks that run through real widgets: the offscreen platform unless the
// caller chose another, one QApplication, then every selected benchmark.
#pragma once

#include "core/settings/settings_store.h"
#include "core/settings/startup.h"
#include "gui/main_window.h"

namespace vexo::bench {

int RunGuiBenchmarks(int argc, char** argv);

// The main window over the shipped fonts and settings kept in memory, started and shown.
struct ShownWindow {
    ShownWindow();

    MemorySettingsStore Store;
    StartupState Startup;
    gui::MainWindow Window;
};

} // namespace vexo::bench
