// The options that make a batch of records out of a project, shared by --batch (which writes
// the programs) and --stats (which measures them): --data, --serial, --sheet, --progress, --name
// (--batch only) and a settings file (.stg).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/batch/batch_programs.h"
#include "core/batch/batch_records.h"
#include "core/batch/data_table.h"
#include "core/cli/command_line.h"
#include "core/cli/progress_line.h"
#include "core/common/progress.h"
#include "core/common/result.h"

namespace vexo {

struct BatchOptions {
    std::string Data;        // empty: no data file
    std::string NamePattern; // UTF-8 as typed; empty: the default
    std::string Settings;    // empty: the stored settings
    std::optional<SerialNumbers> Serial;
    std::optional<SheetGrid> Sheet;
    bool Progress = false; // progress lines even when standard error is no terminal

    // Records are asked for: a data file, serial numbers or a sheet.
    bool MakesRecords() const { return !Data.empty() || Serial || Sheet; }
};

// Which options a mode takes beside the records' own.
struct BatchOptionRules {
    std::string_view Mode;        // "--batch": names the mode in the usage errors
    bool Name = false;            // --name is accepted
    bool AnySettingsName = false; // the settings file need not end in ".stg"
};

// Reads the options after a mode's paths; a failure's description is the usage error.
Result<BatchOptions> ParseBatchOptions(CommandLineArgs options, const BatchOptionRules& rules);

// What a batch run reads: the project (with the conversion's reader), the data file and, into
// env's settings, the settings file; Request points into the first two and names them, so
// the inputs stay where they are made.
struct BatchInputs {
    Project Texts;
    std::optional<DataTable> Data;
    BatchRequest Request;

    BatchInputs() = default;
    BatchInputs(const BatchInputs&) = delete;
    BatchInputs& operator=(const BatchInputs&) = delete;
};

// Reads them, saying which fonts the project names are missing (CheckMissingFonts); a failure
// (printed by the caller with ReportFailure) names its file.
Status ReadBatchInputs(const std::string& projectPath, const BatchOptions& options,
                       CommandLineEnvironment& env, BatchInputs& inputs);

// The progress of a run with these options: lines on env.Err when asked for or when it is a
// terminal, else none.
Progress& ChooseProgress(const BatchOptions& options, const CommandLineEnvironment& env,
                         ProgressLine& line, Progress& none);

} // namespace vexo
