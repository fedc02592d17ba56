// The Batch dialog without widgets: its boxes, the rules for what they may hold, the preview of
// the first record and the run. The run is the command line's --batch routine with the editor's
// G-code settings, on the job runner, and ends with one message saying what it wrote or why it
// wrote nothing, which the caller shows.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/batch_records.h"
#include "core/batch/text_fields.h"
#include "core/common/messages.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"
#include "core/editor/job_runner.h"
#include "core/editor/pickers.h"
#include "core/editor/user_interface.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/text_object.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_settings.h"
#include "core/settings/settings_store.h"

namespace vexo {

enum class BatchBox {
    DataFile, // a path; empty for none
    SerialStart,
    SerialCount,
    SerialStep,
    OutputFolder, // a path
    NamePattern,  // Windows-1252, fields as in the texts
    Columns,
    Rows,
    DX,
    DY,
};
inline constexpr std::size_t BatchBoxCount = 10;

// What the boxes hold. Paths are file-system paths (UTF-8); the rest is Windows-1252.
struct BatchChoices {
    std::array<std::string, BatchBoxCount> Boxes{"",         "1", "1", "1", "",
                                                 "{row}.nc", "1", "1", "0", "0"};
    bool Serial = false; // serial numbers are given
    bool Sheet = false;  // one sheet instead of one program per record

    const std::string& Box(BatchBox box) const { return Boxes[static_cast<std::size_t>(box)]; }
};

// The choices read into what a run needs. Names the box and rule of the first value refused.
struct BatchSetup {
    std::string DataFile;
    std::optional<SerialNumbers> Serial;
    std::optional<SheetGrid> Sheet;
    std::string NamePattern; // Windows-1252
    std::string OutputFolder;
};
Result<BatchSetup> ReadBatchChoices(const BatchChoices& choices);

// The choices as the dialog last left them, kept in the settings store (section "Batch") so that
// a batch can be run again with the same data file, numbers and folder, also after a restart.
// Keys that are missing take the defaults.
BatchChoices RememberedBatchChoices(const SettingsStore& store);
void RememberBatchChoices(SettingsStore& store, const BatchChoices& choices);

struct BatchDialogContext {
    const std::vector<TextObject>& Objects; // the project's texts, fields as typed
    std::string ProjectPath;                // empty while untitled
    const GCodeSettings& Settings;
    UserInterface& Ui;
    Pickers& Choosers;
    JobRunner& Jobs;
    std::string AppTitle;
    SettingsStore& Store; // where the choices are remembered
    // How the written programs are made durable; it must outlive the runs.
    const SystemTuning& Tuning = NoSystemTuning();
};

// How a run ended: the one message to show (Windows-1252), as information when programs were
// written, as a warning when a fault kept them from being written.
struct BatchRunEnd {
    bool Written = false;
    bool Fault = false;
    std::string Message;
};

class BatchDialogModel {
public:
    // Starts with the remembered choices.
    explicit BatchDialogModel(BatchDialogContext context);
    // Writes the choices to the store; done when the dialog closes and when a run starts.
    void Remember() const { RememberBatchChoices(context_.Store, choices_); }

    const BatchChoices& Choices() const { return choices_; }
    UserInterface& Ui() const { return context_.Ui; }
    const std::string& Title() const { return context_.AppTitle; }
    // A box was edited; the text is kept as typed.
    void SetBox(BatchBox box, std::string text);
    void SetSerial(bool on) { choices_.Serial = on; }
    // A name pattern still at the other layout's default takes this one's default.
    void SetSheet(bool on);
    // The choosers; true when a file or folder was chosen into its box.
    bool BrowseDataFile();
    bool BrowseOutputFolder();

    // The project's objects as the first record makes them, laid out and unselected, for the
    // canvas to show instead of the project while the dialog is open; the project is untouched.
    // A failure's description (Windows-1252) says why there is nothing to show.
    Result<std::vector<TextObject>> Preview();

    // Checks the boxes and the G-code settings, then runs the batch on the job runner; finished
    // is told how it ended, on the user-interface thread. A refusal (the description says why,
    // in Windows-1252) starts nothing. A runner busy with another job ends it with no message.
    Status Run(std::function<void(const BatchRunEnd& end)> finished);

private:
    BatchDialogContext context_;
    BatchChoices choices_;
    std::string lastDataFile_; // offered by the next data file chooser
    StrokeFont previewFont_;   // the preview's own, so the editor's font in memory stays
    NullMessageSink previewMessages_;
    TextLayout previewLayout_{previewFont_, previewMessages_};
};

} // namespace vexo
