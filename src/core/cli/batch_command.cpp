// --batch: one G-code program per record of a data file or serial range, or one sheet holding
// them all, from a project whose texts hold fields. Every record is expanded, laid out and
// generated in memory before the first file is written, so a fault in any record writes nothing.
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/batch/batch_numbers.h"
#include "core/batch/batch_programs.h"
#include "core/batch/data_table.h"
#include "core/cli/command_modes.h"
#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/layout/text_layout.h"

namespace vexo {

namespace {

struct BatchArguments {
    std::string Project;
    std::string OutputFolder;
    std::string Data;        // empty: no data file
    std::string NamePattern; // UTF-8 as typed; empty: the default
    std::string Settings;    // empty: the stored settings
    std::optional<SerialNumbers> Serial;
    std::optional<SheetGrid> Sheet;
};

Result<BatchArguments> ParseArguments(CommandLineArgs args) {
    if (args.size() < 2 || args[0].empty() || args[1].empty()) {
        return Status::Fail(StatusKind::Input, "--batch needs a project file and an output folder");
    }
    BatchArguments a;
    a.Project = args[0];
    a.OutputFolder = args[1];
    const auto missing = [](const std::string& option, const char* what) {
        return Status::Fail(StatusKind::Input, option + " needs " + what);
    };
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string option = ToUpperAscii(args[i]);
        const std::size_t left = args.size() - i - 1;
        if (option == "--DATA") {
            if (left < 1 || args[i + 1].empty()) {
                return missing(args[i], "a CSV file");
            }
            a.Data = args[++i];
        } else if (option == "--NAME") {
            if (left < 1 || args[i + 1].empty()) {
                return missing(args[i], "a file name pattern");
            }
            a.NamePattern = args[++i];
            // Names are made in the projects' code page, like the texts they take fields from.
            if (Cp1252ToUtf8(Utf8ToCp1252(a.NamePattern)) != a.NamePattern) {
                return Status::Fail(StatusKind::Input, "the --name pattern holds a character "
                                                       "that Windows-1252 cannot hold");
            }
        } else if (option == "--SERIAL") {
            const auto start =
                left >= 1 ? ParseWholeNumber(args[i + 1], -LargestSerialNumber, LargestSerialNumber)
                          : std::nullopt;
            const auto count =
                left >= 2 ? ParseWholeNumber(args[i + 2], 1, MostBatchRecords) : std::nullopt;
            if (!start || !count) {
                return missing(args[i], "a whole START and a COUNT from 1 to 100000");
            }
            SerialNumbers serial{*start, *count, 1};
            i += 2;
            // STEP is optional: a whole number right after COUNT is one.
            if (i + 1 < args.size()) {
                if (const auto step =
                        ParseWholeNumber(args[i + 1], -LargestSerialNumber, LargestSerialNumber)) {
                    serial.Step = *step;
                    ++i;
                }
            }
            a.Serial = serial;
        } else if (option == "--SHEET") {
            const auto columns =
                left >= 1 ? ParseWholeNumber(args[i + 1], 1, MostSheetColumns) : std::nullopt;
            const auto rows =
                left >= 2 ? ParseWholeNumber(args[i + 2], 1, MostSheetColumns) : std::nullopt;
            const auto dx = left >= 3 ? ParseDistance(args[i + 3]) : std::nullopt;
            const auto dy = left >= 4 ? ParseDistance(args[i + 4]) : std::nullopt;
            if (!columns || !rows || !dx || !dy) {
                return missing(args[i], "COLUMNS and ROWS from 1 to 10000 and the distances DX "
                                        "and DY");
            }
            a.Sheet = SheetGrid{*columns, *rows, *dx, *dy};
            i += 4;
        } else if (args[i].starts_with("-")) {
            return Status::Fail(StatusKind::Input, "unknown option for --batch: " + args[i]);
        } else if (a.Settings.empty() && ToUpperAscii(GetExtension(args[i])) == "STG") {
            a.Settings = args[i];
        } else {
            return Status::Fail(StatusKind::Input, "too many arguments for --batch: " + args[i]);
        }
    }
    if (a.NamePattern.empty()) {
        a.NamePattern = a.Sheet ? "sheet.nc" : "{row}.nc";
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

    NullMessageSink quiet; // a failure is reported once, below
    const ProjectReadContext context{env.Settings.FontFiles, env.Settings.ProgramFolder, quiet};
    const Result<Project> project = ReadProjectForConversion(a.Project, context);
    if (!project) {
        return ReportFailure(env, project.Error());
    }
    if (const Status fonts = CheckMissingFonts(project.Value(), a.Project, env); !fonts) {
        return ReportFailure(env, fonts);
    }
    std::optional<DataTable> data;
    if (!a.Data.empty()) {
        Result<DataTable> table = ReadDataTable(a.Data);
        if (!table) {
            // The reader's descriptions are Windows-1252 like the values they quote.
            return ReportFailure(env, ExitInput,
                                 table.Error().File().empty() ? a.Data : table.Error().File(),
                                 Cp1252ToUtf8(table.Error().Description()));
        }
        data = std::move(table).Value();
    }
    if (const Status settings = LoadConversionSettings(a.Settings, env); !settings) {
        return ReportFailure(env, settings);
    }
    BatchRequest request;
    request.Objects = &project.Value().TextObjects;
    request.ProjectPath = a.Project;
    request.Data = data ? &*data : nullptr;
    request.DataPath = a.Data;
    request.Serial = a.Serial;
    request.Sheet = a.Sheet;
    request.NamePattern = Utf8ToCp1252(a.NamePattern);
    request.OutputFolder = a.OutputFolder;
    request.Inputs = {a.Project, a.Data, a.Settings};
    request.Now = LocalCivilTime();
    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    NoProgress unwatched;
    const Result<BatchPrograms> programs =
        MakeBatchPrograms(request, env.Settings.GCode, layout, unwatched);
    if (!programs) {
        return ReportFailure(env, programs.Error());
    }
    if (const Status glyphs = CheckMissingGlyphs(programs.Value().Missing, a.Project, env);
        !glyphs) {
        return ReportFailure(env, glyphs);
    }
    if (const Status written = WriteBatchPrograms(programs.Value()); !written) {
        return ReportFailure(env, written);
    }
    Print(env.Out, "vexograph: " + BatchSummary(programs.Value()) + "\n");
    return ExitSuccess;
}

} // namespace vexo
