// --stats: project file + optional settings file -> the figures of its G-code program.
#include <string>

#include "core/cli/command_modes.h"
#include "core/common/number_format.h"
#include "core/output/toolpath_stats.h"

namespace vexo {

int RunStats(CommandLineArgs args, CommandLineEnvironment& env) {
    if (args.empty() || args[0].empty()) {
        return ReportUsageError(env, "--stats needs a project file");
    }
    if (args.size() > 2) {
        return ReportUsageError(env, "too many arguments for --stats: " + args[2]);
    }
    // The conversion's reader and settings: the figures are those of -QUIETCONVERT's program.
    const Result<Project> project =
        ReadAndLayOutProject(args[0], ProjectReaderRules::Conversion, env);
    if (!project) {
        return ReportFailure(env, project.Error());
    }
    const std::string settingsPath = args.size() > 1 ? args[1] : std::string();
    if (const Status settings = LoadConversionSettings(settingsPath, env); !settings) {
        return ReportFailure(env, settings);
    }
    const Result<ToolpathStats> measured =
        MeasureToolpath(project.Value().TextObjects, env.Settings.GCode);
    if (!measured) {
        return ReportFailure(env, ExitInput, args[0], measured.Error().Description());
    }
    const ToolpathStats& s = measured.Value();
    std::string text;
    text += "Cut length: " + FormatNumber(s.CutLength, "0.000") + "\n";
    text += "Rapid length: " + FormatNumber(s.RapidLength, "0.000") + "\n";
    text += "Plunge length: " + FormatNumber(s.PlungeLength, "0.000") + "\n";
    text += "Pen-ups: " + FormatInteger(s.PenUps) + "\n";
    text += "Passes: " + FormatInteger(s.Passes) + "\n";
    text += "Estimated time: " + FormatNumber(s.Minutes, "0.0") + " min\n";
    std::fwrite(text.data(), 1, text.size(), env.Out);
    return ExitSuccess;
}

} // namespace vexo
