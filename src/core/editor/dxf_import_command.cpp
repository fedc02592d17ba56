// Import DXF in the editor. The file is read into a result of its own by the job runner (a worker
// thread in the window), so the window stays responsive and Cancel leaves the project exactly as
// it was; the result is merged in one go on the user-interface thread.
#include <exception>
#include <memory>
#include <utility>

#include "core/common/text.h"
#include "core/dxfimport/dxf_import_job.h"
#include "core/dxfimport/dxf_reader.h"
#include "core/editor/editor.h"

namespace vexo {

std::vector<FileFilter> Editor::DxfFileFilters() {
    return {{"DXF Drawing Files", {"*.dxf", "*.DXF"}}, {"All Files", {"*"}}};
}

void Editor::ImportDxf() {
    Action action(*this);
    // A failed save stops the import: the user asked for the project to be kept first.
    if (importRunning_ || !ConfirmSaveChanges()) {
        return;
    }
    const auto name = env_.Ui.ChooseFileToOpen("Open DXF Drawing File", DxfFileFilters(), "");
    if (!name) {
        return;
    }
    ImportDxfFile(*name);
}

void Editor::ImportDroppedDxf(const std::string& path) {
    Action action(*this);
    if (importRunning_ || !ConfirmSaveChanges()) {
        return;
    }
    ImportDxfFile(path);
}

void Editor::ImportDxfFile(const std::string& path) {
    Action action(*this);
    if (importRunning_) {
        return;
    }
    // Refused at once, without starting the reading job.
    if (const Status refused = CheckDXFImportFile(path); !refused) {
        // A missing file has no error of its own to describe.
        env_.Messages.Warning(env_.Settings.AppTitle,
                              refused.Kind() == StatusKind::Unsupported
                                  ? BinaryDxfMessage(path)
                                  : ErrorMessageText("LoadDXFFile", "!", ""));
        return;
    }
    // A panel edit still pending is its own undo step, not part of the import's.
    RecordPendingChange();

    auto result = std::make_shared<DxfImportResult>();
    const SystemTuning& tuning = env_.Tuning != nullptr ? *env_.Tuning : NoSystemTuning();
    auto work = [result, path, folder = env_.Settings.ProgramFolder, &tuning](Progress& progress) {
        *result = ReadDxfForImport(path, folder, progress, tuning);
    };
    auto done = [this, result](JobEnd end) {
        importRunning_ = false;
        MergeDxfImport(std::move(*result), end);
    };
    importRunning_ = true;
    JobRunner& jobs = env_.Jobs != nullptr ? *env_.Jobs : immediateJobs_;
    try {
        jobs.Run("Importing DXF file", std::move(work), std::move(done));
    } catch (const std::exception& error) {
        importRunning_ = false;
        env_.Messages.Warning(env_.Settings.AppTitle,
                              ErrorMessageText("LoadDXFFile", "!", error.what()));
    }
}

void Editor::MergeDxfImport(DxfImportResult result, JobEnd end) {
    Action action(*this);
    if (end == JobEnd::Cancelled || result.Read.Kind() == StatusKind::Cancelled) {
        return;
    }
    // The faults inside the file and the counts of what was skipped, shown together in one box
    // once this action ends.
    for (const RecordingMessageSink::Message& message : result.Messages) {
        env_.Messages.Warning(message.Title, message.Text);
    }
    for (const std::string& warning : result.Warnings) {
        env_.Messages.Warning(env_.Settings.AppTitle, warning);
    }
    if (end == JobEnd::Failed || !result.Read) {
        env_.Messages.Warning(env_.Settings.AppTitle,
                              ErrorMessageText("LoadDXFFile", "!", result.Read.Description()));
        return;
    }
    // A panel edit still pending is its own step; the new background and texts are one more.
    RecordPendingChange();
    for (TextObject& text : result.Texts) {
        project_.TextObjects.push_back(std::move(text));
    }
    if (!result.Texts.empty()) {
        ++textListVersion_;
    }
    project_.BackgroundDrawing = std::move(result.Background);
    history_.Push(project_.TextObjects, project_.BackgroundDrawing);
    BackgroundReplaced();
    env_.Canvas.ZoomToExtents();
    env_.Canvas.Invalidate();
}

} // namespace vexo
