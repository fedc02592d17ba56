#include "core/batch/batch_programs.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/document/project.h"
#include "core/output/gcode_program.h"
#include "core/output/toolpath_stats.h"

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

// Lays the objects out, adding what their fonts lack to missing; failures name the project.
Result<std::vector<TextObject>> LayOut(std::vector<TextObject> objects, const BatchRequest& request,
                                       TextLayout& layout,
                                       std::vector<FontMissingGlyphs>& missing) {
    NoProgress unwatched;
    Project project;
    project.TextObjects = std::move(objects);
    std::vector<FontMissingGlyphs> found;
    if (const Status laidOut = LayOutProject(project, layout, unwatched, &found); !laidOut) {
        return laidOut.WithFile(request.ProjectPath);
    }
    AddMissing(missing, found);
    return std::move(project.TextObjects);
}

// Receives each program of a batch: its texts laid out and the name of its file (UTF-8; empty
// when names are not asked for).
using ProgramVisitor =
    std::function<Status(const std::vector<TextObject>& objects, const std::string& name)>;

// Expands and lays out every record, one program each, or all of them on one sheet, checking
// the file names when named; stops at the first failure (a visitor's among them). Gives the
// number of records.
Result<std::size_t> VisitBatchPrograms(const BatchRequest& request, TextLayout& layout,
                                       Progress& progress, bool named,
                                       std::vector<FontMissingGlyphs>& missing,
                                       const ProgramVisitor& visit) {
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

    // The record's file name (UTF-8), which must not make an output of an input.
    const auto outputName = [&](const FieldValues& record) -> Result<std::string> {
        if (!named) {
            return std::string();
        }
        const Result<std::string> name = RecordFileName(request.NamePattern, record);
        if (!name) {
            return BatchFailure(name.Error(), request.OutputFolder);
        }
        std::string utf8 = Cp1252ToUtf8(name.Value());
        const std::string path = JoinPath(request.OutputFolder, utf8);
        for (const std::string& input : request.Inputs) {
            if (!input.empty() && IsSameFile(path, input)) {
                return Status::Fail(StatusKind::Input,
                                    Row(record) + "the output " + path + " would replace an input",
                                    request.OutputFolder);
            }
        }
        return utf8;
    };

    static const std::vector<TextObject> NoObjects;
    const std::vector<TextObject>& objects =
        request.Objects != nullptr ? *request.Objects : NoObjects;
    std::unordered_set<std::string> usedNames;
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
            sheet.insert(sheet.end(), std::make_move_iterator(expanded.Value().begin()),
                         std::make_move_iterator(expanded.Value().end()));
            continue;
        }
        Result<std::string> name = outputName(all[i]);
        if (!name) {
            return name.Error();
        }
        if (named && !usedNames.insert(name.Value()).second) {
            return Status::Fail(StatusKind::Input,
                                Row(all[i]) + "the file name " +
                                    JoinPath(request.OutputFolder, name.Value()) +
                                    " is already used by an earlier row",
                                request.OutputFolder);
        }
        Result<std::vector<TextObject>> laidOut =
            LayOut(std::move(expanded).Value(), request, layout, missing);
        if (!laidOut) {
            return laidOut.Error();
        }
        if (const Status done = visit(laidOut.Value(), name.Value()); !done) {
            return done;
        }
    }
    if (sheetGrid) {
        // The sheet's name takes the fields of its first record.
        Result<std::string> name = outputName(all.front());
        if (!name) {
            return name.Error();
        }
        Result<std::vector<TextObject>> laidOut =
            LayOut(std::move(sheet), request, layout, missing);
        if (!laidOut) {
            return laidOut.Error();
        }
        if (const Status done = visit(laidOut.Value(), name.Value()); !done) {
            return done;
        }
    }
    (void)progress.Report(all.size(), all.size());
    return all.size();
}

} // namespace

std::string DefaultBatchNamePattern(bool sheet) {
    return sheet ? "sheet.nc" : "{row}.nc";
}

Result<BatchPrograms> MakeBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress) {
    BatchPrograms programs;
    programs.Files = StagedFiles(request.OutputFolder);
    programs.Sheet = request.Sheet.has_value();
    programs.OutputFolder = request.OutputFolder;
    const Result<std::size_t> records = VisitBatchPrograms(
        request, layout, progress, true, programs.Missing,
        [&](const std::vector<TextObject>& objects, const std::string& name) -> Status {
            Result<std::string> program = GCodeProgramText(objects, settings);
            if (!program) {
                return program.Error().WithFile(request.ProjectPath);
            }
            if (programs.Sheet && program.Value().size() > MostSheetProgramBytes) {
                return Status::Fail(StatusKind::Input,
                                    "the sheet's program would exceed 512 MiB; split the records",
                                    request.ProjectPath);
            }
            return programs.Files.Add(name, program.Value());
        });
    if (!records) {
        return records.Error(); // the staged programs go with programs
    }
    programs.Records = records.Value();
    return programs;
}

Status WriteBatchPrograms(BatchPrograms& programs, const SystemTuning& tuning, Progress& progress) {
    return programs.Files.Commit(tuning, progress);
}

Result<BatchStats> MeasureBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress) {
    BatchStats stats;
    const Result<std::size_t> records = VisitBatchPrograms(
        request, layout, progress, false, stats.Missing,
        [&](const std::vector<TextObject>& objects, const std::string&) -> Status {
            const Result<ToolpathStats> program = MeasureToolpath(objects, settings);
            if (!program) {
                return program.Error().WithFile(request.ProjectPath);
            }
            stats.Total.Add(program.Value());
            ++stats.Programs;
            return Status::Success();
        });
    if (!records) {
        return records.Error();
    }
    stats.Records = records.Value();
    return stats;
}

std::string BatchSummary(const BatchPrograms& programs) {
    if (programs.Sheet && programs.Files.Count() != 0) {
        return "wrote 1 G-code program with " +
               FormatInteger(static_cast<long long>(programs.Records)) +
               (programs.Records == 1 ? " record: " : " records: ") + programs.Files.OutputPath(0);
    }
    return "wrote " + FormatInteger(static_cast<long long>(programs.Files.Count())) +
           (programs.Files.Count() == 1 ? " G-code program in " : " G-code programs in ") +
           programs.OutputFolder;
}

} // namespace vexo
