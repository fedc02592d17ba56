// --batch: one G-code program per record of a data file or serial range, or one sheet holding
// them all, from a project whose texts hold fields. Every record is expanded, laid out, generated
// and staged before the first output is replaced, so a fault in any record writes nothing.
#include <optional>
#include <string>
#include <utility>

#include "core/batch/batch_programs.h"
#include "core/cli/batch_options.h"
#include "core/cli/command_modes.h"
#include "core/common/cp1252.h"
#include "core/layout/text_layout.h"

namespace vexo {

namespace {

struct BatchArguments {
    std::string Project;
    std::string OutputFolder;
    BatchOptions Options;
};

Result<BatchArguments> ParseArguments(CommandLineArgs args) {
    if (args.size() < 2 || args[0].empty() || args[1].empty()) {
        return Status::Fail(StatusKind::Input, "--batch needs a project file and an output folder");
    }
    Result<BatchOptions> options =
        ParseBatchOptions(args.subspan(2), {.Mode = "--batch", .Name = true});
    if (!options) {
        return options.Error();
    }
    BatchArguments a{args[0], args[1], std::move(options).Value()};
    if (a.Options.NamePattern.empty()) {
        a.Options.NamePattern = DefaultBatchNamePattern(a.Options.Sheet.has_value());
    }
    return a;
}

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int RunBatch(CommandLineArgs args, CommandLineEnvironment& env) {
    const Result<BatchArguments> parsed = ParseArguments(args);
    if (!parsed) {
        return ReportUsageError(env, parsed.Error().Description());
    }
    const BatchArguments& a = parsed.Value();
    const BatchOptions& o = a.Options;

    BatchInputs inputs;
    if (const Status read = ReadBatchInputs(a.Project, o, env, inputs); !read) {
        return ReportFailure(env, read);
    }
    BatchRequest& request = inputs.Request;
    request.OutputFolder = a.OutputFolder;
    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    ProgressLine line(env.Err);
    NoProgress quietly;
    Progress& progress = ChooseProgress(o, env, line, quietly);
    line.Counting("records");
    Result<BatchPrograms> programs =
        MakeBatchPrograms(request, env.Settings.GCode, layout, progress);
    if (!programs) {
        return ReportFailure(env, programs.Error());
    }
    if (const Status glyphs = CheckMissingGlyphs(programs.Value().Missing, a.Project, env);
        !glyphs) {
        return ReportFailure(env, glyphs);
    }
    line.Counting("files written");
    if (const Status written = WriteBatchPrograms(programs.Value(), env.Tuning, progress);
        !written) {
        return ReportFailure(env, written);
    }
    Print(env.Out, "vexograph: " + BatchSummary(programs.Value()) + "\n");
    return ExitSuccess;
}

} // namespace vexo
