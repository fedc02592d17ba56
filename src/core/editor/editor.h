// The editor model: the owner of the open document with its undo history, the settings panel's
// state, the status bar and caption, the recent projects and the project commands. Every public
// operation is one user action; the Qt layer forwards an event and shows what the model holds
// afterwards. Messages raised during an action are shown once, when it returns.
//
// Modified state: the project counts as modified while the undo position differs from the one
// saved or opened, or while a panel edit has not yet been recorded as a step. The history holds
// the text objects and the background drawing alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/system_tuning.h"
#include "core/document/project.h"
#include "core/dxfimport/dxf_import_job.h"
#include "core/editor/command_table.h"
#include "core/editor/job_runner.h"
#include "core/editor/message_queue.h"
#include "core/editor/panel_state.h"
#include "core/editor/recent_projects.h"
#include "core/editor/status_model.h"
#include "core/editor/undo_history.h"
#include "core/editor/user_interface.h"
#include "core/fonts/stroke_font.h"
#include "core/layout/text_layout.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_store.h"
#include "core/view/canvas_document.h"

namespace vexo {

// What the editor works with, owned by main. The layout must report into Messages so its errors
// are shown after the action like every other message.
struct EditorEnvironment {
    AppSettings& Settings;
    StrokeFont& Font; // its Path is CurrentFontPath
    TextLayout& Layout;
    SettingsStore& Store;
    UserInterface& Ui;
    CanvasView& Canvas;
    MessageQueue& Messages;
    // Runs long work (reading a DXF file) behind a progress display; nothing runs it on the spot.
    JobRunner* Jobs = nullptr;
    // Speed hints for the DXF reader; nothing gives none.
    const SystemTuning* Tuning = nullptr;
};

class Editor {
public:
    explicit Editor(EditorEnvironment environment, Project project = {},
                    std::size_t undoMemoryLimit = UndoHistory::DefaultMemoryLimit);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The window has opened: empty panel, font list, recent projects, a new history.
    void Start();

    const Project& Document() const { return project_; }
    const PanelState& Panel() const { return panel_; }
    const StatusPanes& StatusBar() const { return status_; }
    const RecentProjects& Recent() const { return recent_; }
    const UndoHistory& History() const { return history_; }
    std::string Caption() const;
    bool IsModified() const;
    std::int32_t NewTextCounter() const { return newTextCounter_; }
    bool CanUndoNow() const;
    bool CanRedoNow() const;
    CommandState StateOf(std::string_view id) const;

    // Runs the command with that id (recent projects are "RF" + position) when it is the
    // model's; false for the window's own commands (dialogs, view, help, exit).
    bool RunCommand(std::string_view id);

    // Undo history. RecordPendingChange is the check made when a panel control loses the focus:
    // a step is recorded when the text objects differ from the state at the undo position.
    void RecordPendingChange();
    void Undo();
    void Redo();

    // Text objects.
    void InsertNewText();
    void DuplicateSelectedText();
    void DeleteSelectedText();
    void SelectAllText();
    void RemoveEmptyTexts();
    // Makes the object at position (1-based) current and shows it; with addToSelection the
    // others stay selected.
    void SelectText(std::size_t position, bool addToSelection);
    // A click on empty canvas: nothing selected, no current object, blank texts removed.
    void ClearSelection();
    // A Ctrl-click: the object's selection flips and it becomes the current object.
    void ToggleTextSelection(std::size_t position);
    // Moves objects to new insertion points as one undo step; current is the object whose
    // location the panel shows. Placements outside the list are ignored.
    void PlaceTexts(const std::vector<TextPlacement>& placements, std::size_t current);
    // Changes whenever the text list does (objects added, removed or replaced), so that a
    // position taken from the old list is never used on the new one.
    std::uint64_t TextListVersion() const { return textListVersion_; }

    // Settings panel events, all made by the user. Texts are Windows-1252 with CR LF.
    // Whether text the user is about to type or paste (UTF-8) may go into a panel control; when
    // not, the status bar says which character was refused.
    bool TypingAllowed(std::string_view insertedUtf8);
    void TextEdited(std::string_view text);
    void KeyTyped(unsigned char code);
    void NumberEdited(NumberField field, std::string_view text);
    void OnArcClicked(bool checked);
    void ArcCCWClicked(bool checked);
    void AlignClicked(int option); // 0..8
    void MirrorClicked(std::int32_t mirror);
    void SliderMoved(Slider slider, int value);
    void SliderLabelDoubleClicked(Slider slider);
    void FontChosen(int entry);
    // Refills the font list (after the font folders changed); never changes an object.
    void RefreshFontList();

    void ShowMessage(std::string text);
    void ShowPosition(std::string text);
    // While a held drag moves the text: the panel's location boxes show where the dragged object
    // would be placed now. Nothing changes until the release places it (PlaceTexts).
    void ShowDraggedLocation(double x, double y);

    // Project commands.
    void NewProject();
    void OpenProject();
    bool OpenProjectFile(const std::string& path);
    void OpenRecentProject(std::size_t position);
    bool SaveProject();
    bool SaveProjectAs();
    // Asks to save a modified project; true when the caller may go on.
    bool ConfirmSaveChanges();
    // The window is asked to close; false keeps it open.
    bool RequestClose();
    // The settings and recent projects written when the window closes.
    void WriteSettingsAtExit();
    void ToggleGrid();
    void ToggleSnap();
    // The toolpath preview is a view of this session only; turning it off drops its figures.
    void ToggleToolpath();
    bool ToolpathShown() const { return toolpathShown_; }
    // The figures of the toolpath now drawn (or why there is none); they take the message pane.
    void ShowToolpathFigures(std::string text);
    // Changes whenever the background drawing may have (a Background command, an import, Undo,
    // Redo, New, Open), so that a picture of it is redrawn only when needed.
    std::uint64_t BackgroundVersion() const { return backgroundVersion_; }

    // The Background menu. Each change of the drawing is an undo step; a move or scale that would
    // overflow a coordinate changes nothing and says so.
    void FlipBackground(bool horizontal);
    // Asks for the X amount, then the Y amount; an answer without a number (or Cancel) is 0.
    void ShiftBackgroundByPrompts();
    void ScaleBackground(bool inchToMM);
    // Asks first when there is a drawing to delete.
    void DeleteBackgroundDrawing();

    // Import DXF: the save question, the file chooser, then ImportDxfFile.
    void ImportDxf();
    // A .dxf file dropped on the window: the save question, then ImportDxfFile.
    void ImportDroppedDxf(const std::string& path);
    // Refuses a binary or missing file with a message. Otherwise the file is read by the job
    // runner and, unless cancelled, merged: background replaced and TEXT entities appended as one
    // undo step, zoomed to the extents. With a threaded runner this returns before the merge.
    void ImportDxfFile(const std::string& path);
    bool ImportRunning() const { return importRunning_; }

    static std::vector<FileFilter> DxfFileFilters();

    // Writes the text objects' drawing to a chosen DXF file; false when cancelled or failed.
    bool SaveAsDXF();
    // The frame program of the project's geometry with the G-code settings (the file chooser
    // starts in the folder of the last one); true when written.
    bool SaveFrameProgram();

    static std::vector<FileFilter> ProjectFileFilters();

private:
    // Shows the queued messages and brings the status up to date when the outermost action ends.
    class Action {
    public:
        explicit Action(Editor& editor) : editor_(editor) { ++editor_.depth_; }
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        Editor& editor_;
    };

    TextObject* Current();
    std::vector<std::size_t> EditTargets() const;
    template <typename Change> void ApplyToTargets(Change change);
    void LayOut(TextObject& object);
    void Record();
    void MoveInHistory(bool forward);
    void ShowCurrentText();
    void ClearTextPanel();
    void SelectFontAtStart();
    bool WriteTo(const std::string& path);
    void ProjectReplaced();
    bool EraseBlankTexts();
    void SyncStatus();
    void SyncMissingGlyphNotice();
    void ShiftBackgroundAlong(std::string_view title, std::string_view prompt, bool alongX);
    // A new background drawing, recorded as an undo step together with the text objects as they
    // are now (a panel edit still pending is recorded first, as a step of its own).
    void ReplaceBackground(SharedGeometryList drawing);
    void BackgroundReplaced();
    void MergeDxfImport(DxfImportResult result, JobEnd end);

    EditorEnvironment env_;
    Project project_;
    UndoHistory history_;
    PanelState panel_;
    StatusPanes status_;
    RecentProjects recent_;
    std::int32_t newTextCounter_ = 0;
    bool unrecordedEdit_ = false; // a panel edit not yet recorded as a step
    std::string lastFileName_;    // shown again by the next Open dialog
    std::string frameFolder_;     // the folder of the last frame program
    int depth_ = 0;
    std::uint64_t textListVersion_ = 0;
    std::uint64_t backgroundVersion_ = 0;
    bool importRunning_ = false;
    bool toolpathShown_ = false;
    std::string shownNotice_; // the missing-glyph notice last put in the message pane
    StrokeFont noticeFont_;   // the current object's font when it is not the one in memory
    ImmediateJobRunner immediateJobs_;
};

} // namespace vexo
