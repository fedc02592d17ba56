// The process entry: with arguments it converts without any window or display; without them, or
// with the path of one existing project file, it opens the editor.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/cli/command_line.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/settings/startup.h"
#include "gui/editor_app.h"
#include "platform/posix_system_tuning.h"
#include "platform/program_folder.h"
#include "platform/qt_settings_store.h"

namespace {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A file manager's "open with" passes the one project file: an existing file named *.vxp (any
// case) that is not a switch. Anything else stays a command line.
std::optional<std::string> ProjectToOpen(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0].front() == '-') {
        return std::nullopt;
    }
    const std::string& path = args[0];
    std::error_code error;
    if (vexo::ToUpperAscii(vexo::GetExtension(path)) != "VXP" ||
        !std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);

    vexo::QtSettingsStore store;
    vexo::StartupState state = vexo::RunStartup(
        store, vexo::ProgramFolder(vexo::ExecutablePath(argc > 0 ? argv[0] : nullptr)));

    // With arguments the run ends here, without a window and without a display.
    const std::optional<std::string> project = ProjectToOpen(args);
    if (!project) {
        const vexo::PosixSystemTuning tuning;
        vexo::CommandLineEnvironment environment{.Settings = state.Settings,
                                                 .Font = state.Font,
                                                 .Tuning = tuning,
                                                 .ErrIsTerminal = ::isatty(STDERR_FILENO) == 1};
        if (const std::optional<int> status = vexo::RunCommandLine(args, environment)) {
            return *status;
        }
    }
    if (!vexo::gui::DisplayAvailable()) {
        Print(stderr, "vexograph: no display to open the editor on; see vexograph --help for "
                      "the command-line modes\n");
        return vexo::ExitUsage;
    }
    return vexo::gui::RunEditor(argc, argv, state.Settings, state.Font, store, project);
}
