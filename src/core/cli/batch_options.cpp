/*
 * Turns a batch mode's trailing arguments into BatchOptions, then reads the project, data file and
 * settings they name into a BatchInputs, and picks how progress is shown. Option words are matched
 * in any letter case. Parsing or reading stops at the first failure, which is returned as a Status
 * for the caller to report. ReadBatchInputs fills Request with addresses of the BatchInputs' own
 * members, so the request is only valid while that object stays in place.
 */
#include "core/cli/batch_options.h"

#include "core/batch/batch_numbers.h"
#include "core/cli/command_modes.h"
#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {

Result<BatchOptions> ParseBatchOptions(CommandLineArgs args, const BatchOptionRules& rules) {
    const std::string mode(rules.Mode);
    BatchOptions a;
    // Builds the usage failure for an option whose values are missing or unreadable, naming the
    // option as it was typed.
    const auto missing = [](const std::string& option, const char* what) {
        return Status::Fail(StatusKind::Input, option + " needs " + what);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = ToUpperAscii(args[i]);
        // Counts the arguments after this one. Each option checks this count before it reads its
        // values, so a line that ends too early fails instead of indexing past the end.
        const std::size_t left = args.size() - i - 1;
        if (option == "--DATA") {
            if (left < 1 || args[i + 1].empty()) {
                return missing(args[i], "a CSV file");
            }
            a.Data = args[++i];
        } else if (option == "--NAME" && rules.Name) {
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
            // START may be negative, within plus or minus LargestSerialNumber; COUNT runs from 1
            // to MostBatchRecords. A missing or unparsable value gives the same usage error.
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
            // Rows share the columns' upper bound, MostSheetColumns.
            const auto rows =
                left >= 2 ? ParseWholeNumber(args[i + 2], 1, MostSheetColumns) : std::nullopt;
            const auto dx = left >= 3 ? ParseDistance(args[i + 3]) : std::nullopt;
            const auto dy = left >= 4 ? ParseDistance(args[i + 4]) : std::nullopt;
            if (!columns || !rows || !dx || !dy) {
                return missing(args[i], "COLUMNS and ROWS from 1 to 10000 and the distances DX "
                                        "and DY");
            }
            a.Sheet = SheetGrid{*columns, *rows, *dx, *dy};
            // With the loop's ++i, this moves past the option and its four values; the i += 2 for
            // --serial works the same way.
            i += 4;
        } else if (option == "--PROGRESS") {
            a.Progress = true;
        } else if (args[i].starts_with("-")) {
            return Status::Fail(StatusKind::Input, "unknown option for " + mode + ": " + args[i]);
        } else if (a.Settings.empty() &&
                   (rules.AnySettingsName || ToUpperAscii(GetExtension(args[i])) == "STG")) {
            a.Settings = args[i];
        } else {
            return Status::Fail(StatusKind::Input,
                                "too many arguments for " + mode + ": " + args[i]);
        }
    }
    return a;
}

Status ReadBatchInputs(const std::string& projectPath, const BatchOptions& options,
                       CommandLineEnvironment& env, BatchInputs& inputs) {
    NullMessageSink quiet; // a failure is reported once, by the caller
    const ProjectReadContext context{env.Settings.FontFiles, env.Settings.ProgramFolder, quiet};
    Result<Project> project = ReadProjectForConversion(projectPath, context);
    if (!project) {
        return project.Error();
    }
    // Moved into inputs so that the request can point at its text objects below.
    inputs.Texts = std::move(project).Value();
    if (const Status fonts = CheckMissingFonts(inputs.Texts, projectPath, env); !fonts) {
        return fonts;
    }
    // Without --data, inputs.Data stays empty and the request's data pointer is set to null.
    if (!options.Data.empty()) {
        Result<DataTable> table = ReadDataTable(options.Data);
        if (!table) {
            // The reader's descriptions are Windows-1252 like the values they quote.
            return Status::Fail(StatusKind::Input, Cp1252ToUtf8(table.Error().Description()),
                                table.Error().File().empty() ? options.Data : table.Error().File());
        }
        inputs.Data = std::move(table).Value();
    }
    // Runs even when no settings file was given; per the header, an empty path means the stored
    // settings.
    if (const Status settings = LoadConversionSettings(options.Settings, env); !settings) {
        return settings;
    }
    BatchRequest& request = inputs.Request;
    // These pointers refer to members of inputs. BatchInputs deletes its copy operations, which
    // also suppresses implicit moves, so the pointers cannot be carried off to a copy.
    request.Objects = &inputs.Texts.TextObjects;
    request.ProjectPath = projectPath;
    request.Data = inputs.Data ? &*inputs.Data : nullptr;
    request.DataPath = options.Data;
    request.Serial = options.Serial;
    request.Sheet = options.Sheet;
    // Converted to Windows-1252 here; ParseBatchOptions has already refused any pattern that would
    // not survive the round trip.
    request.NamePattern = Utf8ToCp1252(options.NamePattern);
    request.Inputs = {projectPath, options.Data, options.Settings};
    request.Now = LocalCivilTime();
    return Status::Success();
}

Progress& ChooseProgress(const BatchOptions& options, const CommandLineEnvironment& env,
                         ProgressLine& line, Progress& none) {
    // Lines are shown when --progress was given or when standard error is a terminal; otherwise
    // the caller's silent Progress receives the updates.
    return options.Progress || env.ErrIsTerminal ? static_cast<Progress&>(line) : none;
}

} // namespace vexo
