#include "core/dialogs/batch_dialog_model.h"

#include <array>
#include <memory>
#include <utility>

#include "core/batch/batch_numbers.h"
#include "core/batch/batch_programs.h"
#include "core/batch/data_table.h"
#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/document/project.h"
#include "core/document/project_layout.h"
#include "core/fonts/missing_glyphs.h"
#include "core/output/gcode_settings_file.h"
#include "core/settings/stored_number.h"

namespace vexo {

namespace {

constexpr std::string_view Caption = "Batch";

Status Refused(std::string text) {
    return Status::Fail(StatusKind::Input, std::move(text));
}

// "FILE: reason" in Windows-1252, as the command line would name it.
std::string FailureText(const Status& failure) {
    const std::string reason = Utf8ToCp1252(failure.Description());
    if (failure.File().empty()) {
        return reason;
    }
    return Utf8ToCp1252(failure.File()) + ": " + reason;
}

// The data file's failures are Windows-1252 already; the batch routine's are UTF-8.
Status DataFailure(const Status& failure, const std::string& path) {
    return Status::Fail(failure.Kind(), Cp1252ToUtf8(failure.Description()),
                        failure.File().empty() ? path : failure.File());
}

std::string ProjectName(const std::string& path) {
    return path.empty() ? std::string("Untitled") : path;
}

constexpr std::string_view StoreSection = "Batch";
// The keys of the boxes, in BatchBox order.
constexpr std::array<std::string_view, BatchBoxCount> BoxKeys = {
    "Data File",         "Serial Start", "Serial Count", "Serial Step", "Output Folder",
    "File Name Pattern", "Columns",      "Rows",         "DX",          "DY"};
constexpr std::string_view SerialKey = "Serial Numbers";
constexpr std::string_view SheetKey = "One Sheet";

bool ReadFlag(const SettingsStore& store, std::string_view key) {
    return ReadStoredNumber(store, StoreSection, key).value_or(0) != 0;
}

// What the worker leaves for the closing message.
struct Outcome {
    bool Ran = false;
    bool Written = false;
    Status Failure;
    std::string Summary;
    std::vector<std::string> Notes; // missing characters and glyph faults, Windows-1252
};

} // namespace

Result<BatchSetup> ReadBatchChoices(const BatchChoices& choices) {
    BatchSetup setup;
    setup.DataFile = choices.Box(BatchBox::DataFile);
    if (choices.Serial) {
        const auto start = ParseWholeNumber(choices.Box(BatchBox::SerialStart),
                                            -LargestSerialNumber, LargestSerialNumber);
        const auto count =
            ParseWholeNumber(choices.Box(BatchBox::SerialCount), 1, MostBatchRecords);
        const auto step = ParseWholeNumber(choices.Box(BatchBox::SerialStep), -LargestSerialNumber,
                                           LargestSerialNumber);
        if (!start || !step) {
            return Refused("The first serial number and the step must be whole numbers.");
        }
        if (!count) {
            return Refused("The count must be a whole number from 1 to 100000.");
        }
        setup.Serial = SerialNumbers{*start, *count, *step};
    }
    if (choices.Sheet) {
        const auto columns = ParseWholeNumber(choices.Box(BatchBox::Columns), 1, MostSheetColumns);
        const auto rows = ParseWholeNumber(choices.Box(BatchBox::Rows), 1, MostSheetColumns);
        if (!columns || !rows) {
            return Refused("Columns and rows must be whole numbers from 1 to 10000.");
        }
        const auto dx = ParseDistance(choices.Box(BatchBox::DX));
        const auto dy = ParseDistance(choices.Box(BatchBox::DY));
        if (!dx || !dy) {
            return Refused("DX and DY must be distances such as 12.5 or -40.");
        }
        setup.Sheet = SheetGrid{*columns, *rows, *dx, *dy};
    }
    setup.OutputFolder = choices.Box(BatchBox::OutputFolder);
    if (TrimSpaces(setup.OutputFolder).empty()) {
        return Refused("Choose the folder the programs are written to.");
    }
    setup.NamePattern = choices.Box(BatchBox::NamePattern);
    if (setup.NamePattern.empty()) {
        setup.NamePattern = DefaultBatchNamePattern(choices.Sheet);
    }
    return setup;
}

BatchChoices RememberedBatchChoices(const SettingsStore& store) {
    BatchChoices choices;
    for (std::size_t i = 0; i < BatchBoxCount; ++i) {
        choices.Boxes[i] = store.Read(StoreSection, BoxKeys[i], choices.Boxes[i]);
    }
    choices.Serial = ReadFlag(store, SerialKey);
    choices.Sheet = ReadFlag(store, SheetKey);
    return choices;
}

void RememberBatchChoices(SettingsStore& store, const BatchChoices& choices) {
    for (std::size_t i = 0; i < BatchBoxCount; ++i) {
        store.Write(StoreSection, BoxKeys[i], choices.Boxes[i]);
    }
    store.Write(StoreSection, SerialKey, choices.Serial ? "-1" : "0");
    store.Write(StoreSection, SheetKey, choices.Sheet ? "-1" : "0");
}

BatchDialogModel::BatchDialogModel(BatchDialogContext context)
    : context_(std::move(context)), choices_(RememberedBatchChoices(context_.Store)) {}

void BatchDialogModel::SetBox(BatchBox box, std::string text) {
    choices_.Boxes[static_cast<std::size_t>(box)] = std::move(text);
}

void BatchDialogModel::SetSheet(bool on) {
    std::string& pattern = choices_.Boxes[static_cast<std::size_t>(BatchBox::NamePattern)];
    if (pattern == DefaultBatchNamePattern(choices_.Sheet)) {
        pattern = DefaultBatchNamePattern(on);
    }
    choices_.Sheet = on;
}

bool BatchDialogModel::BrowseDataFile() {
    const std::vector<FileFilter> filters = {{"CSV files", {"*.csv", "*.CSV"}},
                                             {"All files", {"*"}}};
    const auto path =
        context_.Ui.ChooseFileToOpen("Choose the data file", filters, GetFileName(lastDataFile_));
    if (!path) {
        return false;
    }
    lastDataFile_ = *path;
    SetBox(BatchBox::DataFile, *path);
    return true;
}

bool BatchDialogModel::BrowseOutputFolder() {
    const auto folder = context_.Choosers.ChooseFolder("Folder for the G-code programs");
    if (!folder) {
        return false;
    }
    SetBox(BatchBox::OutputFolder, *folder);
    return true;
}

Result<std::vector<TextObject>> BatchDialogModel::Preview() {
    BatchChoices first = choices_;
    first.Boxes[static_cast<std::size_t>(BatchBox::OutputFolder)] = "."; // not needed to show
    const Result<BatchSetup> setup = ReadBatchChoices(first);
    if (!setup) {
        return setup.Error();
    }
    std::optional<DataTable> data;
    if (!setup.Value().DataFile.empty()) {
        Result<DataTable> table = ReadDataTable(setup.Value().DataFile);
        if (!table) {
            return Status::Fail(StatusKind::Input,
                                FailureText(DataFailure(table.Error(), setup.Value().DataFile)));
        }
        data = std::move(table).Value();
    }
    const Result<std::vector<FieldValues>> records =
        BatchRecords(data ? &*data : nullptr, setup.Value().Serial, LocalCivilTime());
    if (!records) {
        return Status::Fail(StatusKind::Input,
                            FailureText(DataFailure(records.Error(), setup.Value().DataFile)));
    }
    Result<std::vector<TextObject>> expanded =
        ExpandTextObjects(context_.Objects, records.Value().front());
    if (!expanded) {
        return Status::Fail(StatusKind::Input, Utf8ToCp1252(ProjectName(context_.ProjectPath)) +
                                                   ": " + expanded.Error().Description());
    }
    Project shown;
    shown.TextObjects = std::move(expanded).Value();
    NoProgress unwatched;
    if (const Status laidOut = LayOutProject(shown, previewLayout_, unwatched); !laidOut) {
        return laidOut;
    }
    for (TextObject& object : shown.TextObjects) {
        object.Selected = FlagOff;
    }
    return std::move(shown.TextObjects);
}

Status BatchDialogModel::Run(std::function<void(const BatchRunEnd& end)> finished) {
    Remember();
    const Result<BatchSetup> setup = ReadBatchChoices(choices_);
    if (!setup) {
        return setup.Error();
    }
    if (const Status invalid = ValidateGCodeSettings(context_.Settings); !invalid) {
        return Refused("The G-code settings cannot be used:" + std::string(CRLF) +
                       invalid.Description());
    }
    auto outcome = std::make_shared<Outcome>();
    auto objects = std::make_shared<const std::vector<TextObject>>(context_.Objects);
    const GCodeSettings settings = context_.Settings;
    const std::string projectPath = context_.ProjectPath;
    const CivilTime now = LocalCivilTime();
    const BatchSetup chosen = setup.Value();

    // Everything the worker touches is its own: copies and a font of its own.
    const SystemTuning* tuning = &context_.Tuning;
    auto work = [outcome, objects, settings, projectPath, now, chosen, tuning](Progress& progress) {
        outcome->Ran = true;
        std::optional<DataTable> data;
        if (!chosen.DataFile.empty()) {
            Result<DataTable> table = ReadDataTable(chosen.DataFile);
            if (!table) {
                outcome->Failure = DataFailure(table.Error(), chosen.DataFile);
                return;
            }
            data = std::move(table).Value();
        }
        BatchRequest request;
        request.Objects = objects.get();
        request.ProjectPath = ProjectName(projectPath);
        request.Data = data ? &*data : nullptr;
        request.DataPath = chosen.DataFile;
        request.Serial = chosen.Serial;
        request.Sheet = chosen.Sheet;
        request.NamePattern = chosen.NamePattern;
        request.OutputFolder = chosen.OutputFolder;
        request.Inputs = {projectPath, chosen.DataFile};
        request.Now = now;
        StrokeFont font;
        RecordingMessageSink messages;
        TextLayout layout(font, messages);
        Result<BatchPrograms> programs = MakeBatchPrograms(request, settings, layout, progress);
        for (const RecordingMessageSink::Message& message : messages.Messages) {
            outcome->Notes.push_back(message.Text);
        }
        if (!programs) {
            outcome->Failure = programs.Error();
            return;
        }
        for (const FontMissingGlyphs& missing : programs.Value().Missing) {
            const std::string name =
                missing.Font.empty() ? "(no font)" : ToUpperAscii(GetFileName(missing.Font));
            outcome->Notes.push_back(MissingGlyphNotice(name, missing.Missing));
        }
        if (const Status written = WriteBatchPrograms(programs.Value(), *tuning, progress);
            !written) {
            outcome->Failure = written;
            return;
        }
        outcome->Written = true;
        outcome->Summary = BatchSummary(programs.Value());
    };
    auto done = [outcome, finished = std::move(finished)](JobEnd end) {
        BatchRunEnd shown;
        if (outcome->Written) {
            // Written even when Cancel came too late to stop it.
            shown.Written = true;
            shown.Message = Utf8ToCp1252(outcome->Summary);
            shown.Message[0] = ToUpperAscii(shown.Message.substr(0, 1))[0];
            for (const std::string& note : outcome->Notes) {
                shown.Message += std::string(CRLF) + note;
            }
        } else if (end == JobEnd::Failed) {
            shown.Fault = true;
            shown.Message = "The batch stopped on an error; no program was written.";
        } else if (!outcome->Failure.Ok() && outcome->Failure.Kind() != StatusKind::Cancelled) {
            shown.Fault = true;
            shown.Message =
                FailureText(outcome->Failure) + std::string(CRLF) + "No program was written.";
        } else if (outcome->Ran) {
            shown.Message = "The batch was cancelled; no program was written.";
        }
        if (finished) {
            finished(shown);
        }
    };
    context_.Jobs.Run(std::string(Caption) + " - writing G-code programs", std::move(work),
                      std::move(done));
    return Status::Success();
}

} // namespace vexo
