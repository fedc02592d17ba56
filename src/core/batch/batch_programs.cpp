#include "core/batch/batch_programs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/common/atomic_file_writer.h"
#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/document/project.h"
#include "core/output/gcode_program.h"

namespace vexo {

namespace {

// A failure of the batch modules, whose descriptions are Windows-1252 like the texts they quote,
// about file unless it names its own.
Status BatchFailure(const Status& failure, const std::string& file) {
    return Status::Fail(failure.Kind(), Cp1252ToUtf8(failure.Description()),
                        failure.File().empty() ? file : failure.File());
}

std::string Row(const FieldValues& record) {
    return "row " + FormatInteger(record.Row) + ": ";
}

void AddMissing(std::vector<FontMissingGlyphs>& all, const std::vector<FontMissingGlyphs>& more) {
    for (const FontMissingGlyphs& font : more) {
        auto entry = std::find_if(all.begin(), all.end(),
                                  [&](const FontMissingGlyphs& f) { return f.Font == font.Font; });
        if (entry == all.end()) {
            all.push_back(font);
        } else {
            entry->Missing.Add(font.Missing);
            entry->Objects += font.Objects;
        }
    }
}

// Lays the objects out and generates their program; failures name the project.
Result<std::string> Generate(std::vector<TextObject> objects, const BatchRequest& request,
                             const GCodeSettings& settings, TextLayout& layout,
                             std::vector<FontMissingGlyphs>& missing) {
    NoProgress unwatched;
    Project project;
    project.TextObjects = std::move(objects);
    std::vector<FontMissingGlyphs> found;
    if (const Status laidOut = LayOutProject(project, layout, unwatched, &found); !laidOut) {
        return laidOut.WithFile(request.ProjectPath);
    }
    AddMissing(missing, found);
    Result<std::string> program = GCodeProgramText(project.TextObjects, settings);
    if (!program) {
        return program.Error().WithFile(request.ProjectPath);
    }
    return program;
}

} // namespace

std::string DefaultBatchNamePattern(bool sheet) {
    return sheet ? "sheet.nc" : "{row}.nc";
}

Result<BatchPrograms> MakeBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress) {
    const DataTable* data = request.Data;
    // Serial numbers are limited where they are given; a data file's rows are counted before
    // their records are built.
    if (data != nullptr && !request.Serial &&
        static_cast<std::int64_t>(data->Records.size()) > MostBatchRecords) {
        return Status::Fail(StatusKind::Input, "more than 100000 rows; split the data file",
                            request.DataPath);
    }
    const Result<std::vector<FieldValues>> records =
        BatchRecords(data, request.Serial, request.Now);
    if (!records) {
        return BatchFailure(records.Error(), request.DataPath);
    }
    const std::vector<FieldValues>& all = records.Value();
    const std::optional<SheetGrid>& sheetGrid = request.Sheet;
    if (sheetGrid && static_cast<std::int64_t>(all.size()) > sheetGrid->Columns * sheetGrid->Rows) {
        return Status::Fail(StatusKind::Input,
                            FormatInteger(static_cast<long long>(all.size())) +
                                " records do not fit a sheet of " +
                                FormatInteger(sheetGrid->Columns) + " columns and " +
                                FormatInteger(sheetGrid->Rows) + " rows",
                            request.DataPath.empty() ? request.ProjectPath : request.DataPath);
    }

    const auto outputPath = [&](const FieldValues& record) -> Result<std::string> {
        const Result<std::string> name = RecordFileName(request.NamePattern, record);
        if (!name) {
            return BatchFailure(name.Error(), request.OutputFolder);
        }
        std::string path = JoinPath(request.OutputFolder, Cp1252ToUtf8(name.Value()));
        for (const std::string& input : request.Inputs) {
            if (!input.empty() && IsSameFile(path, input)) {
                return Status::Fail(StatusKind::Input,
                                    Row(record) + "the output " + path + " would replace an input",
                                    request.OutputFolder);
            }
        }
        return path;
    };

    static const std::vector<TextObject> NoObjects;
    const std::vector<TextObject>& objects =
        request.Objects != nullptr ? *request.Objects : NoObjects;
    BatchPrograms programs;
    programs.Records = all.size();
    programs.Sheet = sheetGrid.has_value();
    programs.OutputFolder = request.OutputFolder;
    std::size_t bytes = 0;
    std::vector<TextObject> sheet;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!progress.Report(i, all.size())) {
            return Status::Fail(StatusKind::Cancelled, "cancelled");
        }
        Result<std::vector<TextObject>> expanded = ExpandTextObjects(objects, all[i]);
        if (!expanded) {
            return BatchFailure(expanded.Error(), request.ProjectPath);
        }
        if (sheetGrid) {
            MoveToSheetPlace(expanded.Value(), i, *sheetGrid);
            sheet.insert(sheet.end(), expanded.Value().begin(), expanded.Value().end());
            continue;
        }
        Result<std::string> path = outputPath(all[i]);
        if (!path) {
            return path.Error();
        }
        for (const BatchFile& earlier : programs.Files) {
            if (earlier.Path == path.Value()) {
                return Status::Fail(StatusKind::Input,
                                    Row(all[i]) + "the file name " + path.Value() +
                                        " is already used by an earlier row",
                                    request.OutputFolder);
            }
        }
        Result<std::string> program =
            Generate(std::move(expanded).Value(), request, settings, layout, programs.Missing);
        if (!program) {
            return program.Error();
        }
        bytes += program.Value().size();
        if (bytes > MostBatchProgramBytes) {
            return Status::Fail(StatusKind::Input,
                                Row(all[i]) +
                                    "the programs would exceed 512 MiB; split the records",
                                request.ProjectPath);
        }
        programs.Files.push_back({std::move(path).Value(), std::move(program).Value()});
    }
    if (sheetGrid) {
        // The sheet's name takes the fields of its first record.
        Result<std::string> path = outputPath(all.front());
        if (!path) {
            return path.Error();
        }
        Result<std::string> program =
            Generate(std::move(sheet), request, settings, layout, programs.Missing);
        if (!program) {
            return program.Error();
        }
        programs.Files.push_back({std::move(path).Value(), std::move(program).Value()});
    }
    (void)progress.Report(all.size(), all.size());
    return programs;
}

Status WriteBatchPrograms(const BatchPrograms& programs) {
    std::error_code error;
    std::filesystem::create_directories(programs.OutputFolder, error);
    if (error) {
        return Status::Fail(StatusKind::Output, error.message(), programs.OutputFolder);
    }
    std::vector<std::string> created;
    for (const BatchFile& file : programs.Files) {
        const bool existed = PathExists(file.Path);
        std::string reason;
        if (!WriteFileAtomically(file.Path, file.Program, &reason)) {
            for (const std::string& path : created) {
                std::filesystem::remove(path, error);
            }
            return Status::Fail(StatusKind::Output, reason, file.Path);
        }
        if (!existed) {
            created.push_back(file.Path);
        }
    }
    return Status::Success();
}

std::string BatchSummary(const BatchPrograms& programs) {
    if (programs.Sheet && !programs.Files.empty()) {
        return "wrote 1 G-code program with " +
               FormatInteger(static_cast<long long>(programs.Records)) +
               (programs.Records == 1 ? " record: " : " records: ") + programs.Files.front().Path;
    }
    return "wrote " + FormatInteger(static_cast<long long>(programs.Files.size())) +
           (programs.Files.size() == 1 ? " G-code program in " : " G-code programs in ") +
           programs.OutputFolder;
}

} // namespace vexo
