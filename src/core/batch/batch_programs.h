// The batch conversion itself, shared by the command line and the editor: every record of a data
// file or serial range expanded, laid out and generated, each program staged beside its output
// as it is made (see staged_files.h), and all of them put in place at once only after every record
// succeeded, so a fault in any record writes nothing, memory stays small however many records
// there are, and both ways of running it give the same bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/batch_records.h"
#include "core/batch/data_table.h"
#include "core/batch/text_fields.h"
#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/common/staged_files.h"
#include "core/common/system_tuning.h"
#include "core/document/project_layout.h"
#include "core/geometry/text_object.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_settings.h"
#include "core/output/toolpath_stats.h"

namespace vexo {

// Limits that keep a run's memory bounded: the records' field values, and a sheet's program,
// which is made in memory as a whole.
inline constexpr std::int64_t MostBatchRecords = 100'000;
inline constexpr std::size_t MostSheetProgramBytes = std::size_t{512} << 20;

// What one run makes. Paths are file-system paths (UTF-8).
struct BatchRequest {
    const std::vector<TextObject>* Objects = nullptr; // the project's texts, fields as typed
    std::string ProjectPath; // named by failures in the texts and the programs
    const DataTable* Data = nullptr;
    std::string DataPath; // named by failures in the records; empty without a data file
    std::optional<SerialNumbers> Serial;
    std::optional<SheetGrid> Sheet;
    std::string NamePattern; // Windows-1252; see DefaultBatchNamePattern
    std::string OutputFolder;
    // The files no output may replace (the project, the data, the settings); empty ones are
    // skipped.
    std::vector<std::string> Inputs;
    CivilTime Now;
};

// The figures of the programs a batch would write: their totals over every program (one per
// record, or the one sheet) and the number of records.
struct BatchStats {
    ToolpathStats Total;
    std::size_t Programs = 0;
    std::size_t Records = 0;
    std::vector<FontMissingGlyphs> Missing;
};

// Expands, lays out and measures every program as MakeBatchPrograms makes it, writing nothing and
// holding one program at a time; no file names are made or checked. Failures as there.
Result<BatchStats> MeasureBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress);

// "sheet.nc" for a sheet, "{row}.nc" for one program per record.
std::string DefaultBatchNamePattern(bool sheet);

struct BatchPrograms {
    StagedFiles Files; // the programs, staged until WriteBatchPrograms; dropped with this
    std::size_t Records = 0;
    bool Sheet = false;
    std::string OutputFolder;
    // The characters the fonts lack over every expanded text, one entry per font.
    std::vector<FontMissingGlyphs> Missing;
};

// Expands, lays out (in layout, loading each object's font) and generates every record's program
// with settings, and stages it. Reports records done to progress; when it answers no, fails
// Cancelled. Every failure names a file (the data file, the project, the output folder or an
// output) and, for a record's fault, its row; descriptions are UTF-8. Glyph faults go to
// layout's message sink. After a failure nothing is left behind.
Result<BatchPrograms> MakeBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress);

// Puts every staged program in place, or none: when one fails, the files this run created are
// removed again. Reports the files done to progress.
Status WriteBatchPrograms(BatchPrograms& programs, const SystemTuning& tuning, Progress& progress);

// "wrote 3 G-code programs in FOLDER", or for a sheet "wrote 1 G-code program with 3 records:
// PATH".
std::string BatchSummary(const BatchPrograms& programs);

} // namespace vexo
