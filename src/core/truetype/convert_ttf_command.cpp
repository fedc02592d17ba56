// Argument handling and exit statuses of the command-line TrueType conversion.
#include "core/truetype/convert_ttf_command.h"

#include <string>
#include <vector>

#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/truetype/truetype_conversion.h"

namespace vexo {

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitUsage = 1;
constexpr int ExitInput = 2;
constexpr int ExitOutput = 3;

constexpr std::string_view Usage =
    "usage: vexograph --convert-ttf FONT OUTPUT.chr [--bold] [--italic]";

int UsageError(std::string_view reason, MessageSink& errors) {
    errors.Warning("vexograph --convert-ttf",
                   Utf8ToCp1252(std::string(reason)) + " (" + std::string(Usage) + ")");
    return ExitUsage;
}

// A name that exists as a file, or that looks like a path, is a font file; anything else is a
// face name for fontconfig.
bool LooksLikeFontPath(const std::string& text) {
    return PathExists(text) || text.find('/') != std::string::npos;
}

} // namespace

int RunConvertTtfCommand(std::span<const std::string_view> args, MessageSink& errors) {
    std::vector<std::string> positional;
    FontChoice font;
    for (std::string_view arg : args) {
        if (arg == "--bold") {
            font.Bold = true;
        } else if (arg == "--italic") {
            font.Italic = true;
        } else if (arg.size() > 1 && arg.starts_with("--")) {
            return UsageError("unknown switch " + std::string(arg), errors);
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() < 2) {
        return UsageError("missing argument", errors);
    }
    if (positional.size() > 2) {
        return UsageError("extra argument " + positional[2], errors);
    }
    if (LooksLikeFontPath(positional[0])) {
        font.FilePath = positional[0];
    } else {
        font.FaceName = positional[0];
    }
    const std::string& outputPath = positional[1];
    NullMessageSink quiet; // the one line below names the file as well as the reason
    const ConversionOutcome outcome = ConvertTrueTypeFont(font, outputPath, quiet);
    if (outcome.Status == ConversionStatus::Converted) {
        return ExitSuccess;
    }
    errors.Warning(Utf8ToCp1252(outcome.File),
                   Utf8ToCp1252(outcome.Error ? TrueTypeErrorMessage(*outcome.Error) : ""));
    return outcome.Status == ConversionStatus::OutputError ? ExitOutput : ExitInput;
}

} // namespace vexo
