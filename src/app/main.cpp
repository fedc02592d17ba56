// The process entry: with arguments it converts without any window or display; without them it
// opens the editor.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/startup/app_info.h"
#include "core/startup/startup.h"
#include "core/truetype/convert_ttf_command.h"
#include "platform/program_folder.h"
#include "platform/qt_settings_store.h"

namespace {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--version" || args[0] == "-v")) {
        Print(stdout, vexo::AppTitle() + "\n");
        return 0;
    }
    if (!args.empty() && args[0] == "--convert-ttf") {
        vexo::StderrMessageSink errors;
        return vexo::RunConvertTtfCommand(std::span(args).subspan(1), errors);
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        Print(stdout, vexo::AppTitle() + "\n\nUsage: vexograph [--help | --version]\n");
        return 0;
    }

    const vexo::QtSettingsStore store;
    vexo::StartupState state = vexo::RunStartup(
        store, vexo::ProgramFolder(vexo::ExecutablePath(argc > 0 ? argv[0] : nullptr)));

    if (!args.empty()) {
        Print(stderr, "vexograph: unknown argument: " + std::string(args[0]) + "\n");
        return 1;
    }
    Print(stderr, state.Settings.AppTitle + ": the editor is not available yet.\n");
    return 0;
}
