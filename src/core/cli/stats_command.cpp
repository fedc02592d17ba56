// --stats: project file + optional settings file -> the figures of its G-code program; with the
// batch options, the totals and the per-record averages of the programs --batch would write.
#include <string>

#include "core/cli/batch_options.h"
#include "core/cli/command_modes.h"
#include "core/common/number_format.h"
#include "core/output/toolpath_stats.h"

namespace vexo {

namespace {

std::string Figures(const ToolpathStats& s) {
    std::string text;
    text += "Cut length: " + FormatNumber(s.CutLength, "0.000") + "\n";
    text += "Rapid length: " + FormatNumber(s.RapidLength, "0.000") + "\n";
    text += "Plunge length: " + FormatNumber(s.PlungeLength, "0.000") + "\n";
    text += "Pen-ups: " + FormatInteger(s.PenUps) + "\n";
    text += "Passes: " + FormatInteger(s.Passes) + "\n";
    text += "Estimated time: " + FormatNumber(s.Minutes, "0.0") + " min\n";
    return text;
}

// Labels of their own, so that a script reading "Cut length: " finds the total.
std::string FiguresPerRecord(const ToolpathStats& total, std::size_t records) {
    const double n = static_cast<double>(records);
    std::string text;
    text += "Cut length per record: " + FormatNumber(total.CutLength / n, "0.000") + "\n";
    text += "Rapid length per record: " + FormatNumber(total.RapidLength / n, "0.000") + "\n";
    text += "Plunge length per record: " + FormatNumber(total.PlungeLength / n, "0.000") + "\n";
    text +=
        "Pen-ups per record: " + FormatNumber(static_cast<double>(total.PenUps) / n, "0.0") + "\n";
    text +=
        "Passes per record: " + FormatNumber(static_cast<double>(total.Passes) / n, "0.0") + "\n";
    text += "Estimated time per record: " + FormatNumber(total.Minutes / n, "0.00") + " min\n";
    return text;
}

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int RunBatchStats(const std::string& projectPath, const BatchOptions& options,
                  CommandLineEnvironment& env) {
    BatchInputs inputs;
    if (const Status read = ReadBatchInputs(projectPath, options, env, inputs); !read) {
        return ReportFailure(env, read);
    }
    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    ProgressLine line(env.Err);
    NoProgress quietly;
    line.Counting("records");
    const Result<BatchStats> measured = MeasureBatchPrograms(
        inputs.Request, env.Settings.GCode, layout, ChooseProgress(options, env, line, quietly));
    if (!measured) {
        return ReportFailure(env, measured.Error());
    }
    const BatchStats& stats = measured.Value();
    if (const Status glyphs = CheckMissingGlyphs(stats.Missing, projectPath, env); !glyphs) {
        return ReportFailure(env, glyphs);
    }
    std::string text = "Records: " + FormatInteger(static_cast<long long>(stats.Records)) + "\n";
    text += "Programs: " + FormatInteger(static_cast<long long>(stats.Programs)) + "\n";
    text += Figures(stats.Total);
    text += FiguresPerRecord(stats.Total, stats.Records);
    Print(env.Out, text);
    return ExitSuccess;
}

} // namespace

int RunStats(CommandLineArgs args, CommandLineEnvironment& env) {
    if (args.empty() || args[0].empty()) {
        return ReportUsageError(env, "--stats needs a project file");
    }
    const Result<BatchOptions> parsed =
        ParseBatchOptions(args.subspan(1), {.Mode = "--stats", .AnySettingsName = true});
    if (!parsed) {
        return ReportUsageError(env, parsed.Error().Description());
    }
    const BatchOptions& options = parsed.Value();
    if (options.MakesRecords()) {
        return RunBatchStats(args[0], options, env);
    }
    // The conversion's reader and settings: the figures are those of -QUIETCONVERT's program.
    const Result<Project> project =
        ReadAndLayOutProject(args[0], ProjectReaderRules::Conversion, env);
    if (!project) {
        return ReportFailure(env, project.Error());
    }
    if (const Status settings = LoadConversionSettings(options.Settings, env); !settings) {
        return ReportFailure(env, settings);
    }
    const Result<ToolpathStats> measured =
        MeasureToolpath(project.Value().TextObjects, env.Settings.GCode);
    if (!measured) {
        return ReportFailure(env, ExitInput, args[0], measured.Error().Description());
    }
    Print(env.Out, Figures(measured.Value()));
    return ExitSuccess;
}

} // namespace vexo
