// The process entry: with arguments it converts without any window or display; without them it
// opens the editor.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/startup/app_info.h"
#include "core/truetype/convert_ttf_command.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--version" || args[0] == "-v")) {
        std::string line = vexo::AppTitle() + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--convert-ttf") {
        vexo::StderrMessageSink errors;
        return vexo::RunConvertTtfCommand(std::span(args).subspan(1), errors);
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::string text = vexo::AppTitle() + "\n\nUsage: vexograph [--help | --version]\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    return 0;
}
