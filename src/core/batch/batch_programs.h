// The batch conversion itself, shared by the command line and the editor: every record of a data
// file or serial range expanded, laid out and generated in memory, then written all at once, so a
// fault in any record writes nothing and both ways of running it give the same bytes.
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
#include "core/document/project_layout.h"
#include "core/geometry/text_object.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// Limits that keep a run's memory bounded.
inline constexpr std::int64_t MostBatchRecords = 100'000;
inline constexpr std::size_t MostBatchProgramBytes = std::size_t{512} << 20;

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

// "sheet.nc" for a sheet, "{row}.nc" for one program per record.
std::string DefaultBatchNamePattern(bool sheet);

struct BatchFile {
    std::string Path;
    std::string Program;
};

struct BatchPrograms {
    std::vector<BatchFile> Files;
    std::size_t Records = 0;
    bool Sheet = false;
    std::string OutputFolder;
    // The characters the fonts lack over every expanded text, one entry per font.
    std::vector<FontMissingGlyphs> Missing;
};

// Expands, lays out (in layout, loading each object's font) and generates every record's program
// with settings. Reports records done to progress; when it answers no, fails Cancelled. Every
// failure names a file (the data file, the project or the output folder) and, for a record's
// fault, its row; descriptions are UTF-8. Glyph faults go to layout's message sink.
Result<BatchPrograms> MakeBatchPrograms(const BatchRequest& request, const GCodeSettings& settings,
                                        TextLayout& layout, Progress& progress);

// Writes every file or none: when one fails, the files this run created are removed again. The
// output folder is made when missing.
Status WriteBatchPrograms(const BatchPrograms& programs);

// "wrote 3 G-code programs in FOLDER", or for a sheet "wrote 1 G-code program with 3 records:
// PATH".
std::string BatchSummary(const BatchPrograms& programs);

} // namespace vexo
