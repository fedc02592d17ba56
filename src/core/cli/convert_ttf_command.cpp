// Argument handling and exit statuses of the command-line TrueType conversion.
#include "core/cli/command_modes.h"

#include <string>
#include <vector>

#include "core/common/paths.h"
#include "core/truetype/truetype_conversion.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

namespace {

// A name that exists as a file, or that looks like a path, is a font file; anything else is a
// face name for fontconfig.
bool LooksLikeFontPath(const std::string& text) {
    return PathExists(text) || text.find('/') != std::string::npos;
}

} // namespace

int RunConvertTtf(CommandLineArgs args, CommandLineEnvironment& env) {
    std::vector<std::string> positional;
    FontChoice font;
    SpaceWidthRule space = SpaceWidthRule::FontAdvance;
    for (const std::string& arg : args) {
        if (arg == "--bold") {
            font.Bold = true;
        } else if (arg == "--italic") {
            font.Italic = true;
        } else if (arg == "--space-width-of-a") {
            space = SpaceWidthRule::WidthOfA;
        } else if (arg.size() > 1 && arg.starts_with("--")) {
            return ReportUsageError(env, "--convert-ttf: unknown switch " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 2) {
        return ReportUsageError(env, "--convert-ttf: missing argument");
    }
    if (positional.size() > 2) {
        return ReportUsageError(env, "--convert-ttf: extra argument " + positional[2]);
    }
    if (LooksLikeFontPath(positional[0])) {
        font.FilePath = positional[0];
        if (IsSameFile(positional[1], font.FilePath)) {
            return ReportUsageError(env, "--convert-ttf: the output " + positional[1] +
                                             " would replace the font file");
        }
    } else {
        font.FaceName = positional[0];
    }
    const Status converted = ConvertTrueTypeFont(font, positional[1], space);
    if (converted.Ok()) {
        return ExitSuccess;
    }
    return ReportFailure(env, converted.Kind() == StatusKind::Output ? ExitOutput : ExitInput,
                         converted.File(), TrueTypeErrorMessage(converted));
}

} // namespace vexo
