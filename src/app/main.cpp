// The process entry: with arguments it converts without any window or display; without them it
// opens the editor.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/cli/command_line.h"
#include "core/settings/startup.h"
#include "platform/posix_system_tuning.h"
#include "platform/program_folder.h"
#include "platform/qt_settings_store.h"

namespace {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);

    const vexo::QtSettingsStore store;
    vexo::StartupState state = vexo::RunStartup(
        store, vexo::ProgramFolder(vexo::ExecutablePath(argc > 0 ? argv[0] : nullptr)));

    // With arguments the run ends here, without a window and without a display.
    const vexo::PosixSystemTuning tuning;
    vexo::CommandLineEnvironment environment{
        .Settings = state.Settings, .Font = state.Font, .Tuning = tuning};
    if (const std::optional<int> status = vexo::RunCommandLine(args, environment)) {
        return *status;
    }
    Print(stderr, state.Settings.AppTitle + ": the editor is not available yet.\n");
    return 0;
}
