// The editor's state, its undo commands and the command dispatch.
#include "core/editor/editor.h"

#include <exception>
#include <utility>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/fonts/missing_glyphs.h"

namespace vexo {

// Resetting the history to the initial texts and background makes that state the clean point, so
// IsModified starts false.
Editor::Editor(EditorEnvironment environment, Project project, std::size_t undoMemoryLimit)
    : env_(environment), project_(std::move(project)), history_(undoMemoryLimit) {
    history_.Reset(project_.TextObjects, project_.BackgroundDrawing);
}

// Actions nest, as when ImportDxf calls ImportDxfFile, and each destructor lowers depth_. Only the
// outermost one, where depth_ reaches zero, syncs the status and flushes the queued messages, so
// one command shows its warnings together once.
Editor::Action::~Action() {
    if (--editor_.depth_ > 0) {
        return;
    }
    try {
        editor_.SyncStatus();
        editor_.env_.Messages.Flush(editor_.env_.Ui);
    } catch (const std::exception&) {
        // A message that cannot be shown must not turn a finished action into a failed one.
    }
}

// The history is reset and the unrecorded flag cleared last, so the project opens unmodified
// whatever the earlier steps did.
void Editor::Start() {
    Action action(*this);
    ClearTextPanel();
    panel_.Fonts = FontEntriesFor(env_.Settings.FontFiles);
    SelectFontAtStart();
    env_.Canvas.CenterOn(0, 0);
    env_.Canvas.Invalidate();
    try {
        recent_.Load(env_.Store, [](const std::string& path) { return PathExists(path); });
    } catch (const std::exception&) {
        // What was read so far stays; the window opens all the same.
    }
    history_.Reset(project_.TextObjects, project_.BackgroundDrawing);
    unrecordedEdit_ = false;
}

// FindFontIndex's result is taken as one-based, with 0 or below meaning nothing was found. For
// example, a result of 3 selects panel entry 2.
void Editor::SelectFontAtStart() {
    const int listed = FindFontIndex(env_.Settings.FontFiles, env_.Font.Path);
    if (listed > 0) {
        panel_.FontIndex = listed - 1;
    } else {
        // The second entry by custom; with fewer entries the first (or "No Fonts Loaded").
        panel_.FontIndex = panel_.Fonts.size() >= 2 ? 1 : 0;
    }
}

std::string Editor::Caption() const {
    return CaptionFor(env_.Settings.AppTitle, project_.ProjectPath);
}

// Modified means either an edit not yet pushed or a history position away from the clean point, so
// undoing back to that point clears the flag.
bool Editor::IsModified() const {
    return unrecordedEdit_ || !history_.AtClean();
}

void Editor::SyncStatus() {
    project_.ProjectModified = IsModified();
    status_.Edit = project_.ProjectModified ? "EDIT" : "";
    SyncMissingGlyphNotice();
}

// The current object's missing characters are named when they change and whenever the pane is
// empty; a notice that no longer holds is taken back, any other message is left alone.
void Editor::SyncMissingGlyphNotice() {
    // The current object's font is loaded into noticeFont_ only when it is neither the editor's
    // font nor the one cached last time. So switching back and forth between two other fonts
    // reloads on each switch.
    std::string notice;
    if (const TextObject* current = Current(); current != nullptr) {
        const StrokeFont* font = &env_.Font;
        if (current->Font != env_.Font.Path) {
            if (current->Font != noticeFont_.Path) {
                // An unreadable font leaves an empty table, as the layout then draws nothing.
                noticeFont_ = StrokeFont{};
                noticeFont_.Path = current->Font;
                static_cast<void>(LoadFont(noticeFont_, current->Font));
            }
            font = &noticeFont_;
        }
        notice =
            MissingGlyphNotice(current->Font.empty() ? std::string("(no font)")
                                                     : ToUpperAscii(GetFileName(current->Font)),
                               FindMissingGlyphs(*font, current->Text));
    }
    // Example: a notice changes from naming two characters to empty while the pane shows an
    // unrelated message. The message stays, and only shownNotice_ is cleared.
    if (notice != shownNotice_) {
        if (!notice.empty() || status_.Message == shownNotice_) {
            status_.Message = notice;
        }
        shownNotice_ = notice;
    } else if (!notice.empty() && status_.Message.empty()) {
        status_.Message = notice;
    }
}

void Editor::ShowMessage(std::string text) {
    status_.Message = std::move(text);
}

void Editor::ShowPosition(std::string text) {
    status_.Position = std::move(text);
}

// Only the panel's X and Y text fields change. Nothing is recorded in the history, and a disabled
// panel is left as it is.
void Editor::ShowDraggedLocation(double x, double y) {
    if (!panel_.Enabled) {
        return;
    }
    const std::string& pattern = env_.Settings.NumberPattern;
    panel_.Numbers[static_cast<std::size_t>(NumberField::XLocation)] = FormatNumber(x, pattern);
    panel_.Numbers[static_cast<std::size_t>(NumberField::YLocation)] = FormatNumber(y, pattern);
}

bool Editor::CanUndoNow() const {
    // A pending panel edit is recorded first, so it can always be undone.
    return history_.CanUndo() || history_.DiffersFrom(project_.TextObjects);
}

bool Editor::CanRedoNow() const {
    // Recording a pending edit would drop the redo steps.
    return history_.CanRedo() && !history_.DiffersFrom(project_.TextObjects);
}

CommandState Editor::StateOf(std::string_view id) const {
    const CommandInfo* command = FindCommand(id);
    CommandState state;
    state.Caption = command != nullptr ? command->Caption : std::string_view();
    // Undo and Redo replace the table caption and switch to "Can't Undo" or "Can't Redo" when
    // disabled. Every other command keeps Enabled true.
    if (id == "miUndo" || id == "tlEditUndo") {
        state.Enabled = CanUndoNow();
        state.Caption = state.Enabled ? "Undo" : "Can't Undo";
    } else if (id == "miRedo" || id == "tlEditRedo") {
        state.Enabled = CanRedoNow();
        state.Caption = state.Enabled ? "Redo" : "Can't Redo";
    } else if (id == "miGridOn") {
        state.Checked = env_.Settings.GridOn;
    } else if (id == "miSnapOn") {
        state.Checked = env_.Settings.SnapOn;
    } else if (id == "miShowToolpath") {
        state.Checked = toolpathShown_;
    }
    return state;
}

// Any id with the recent-projects prefix counts as handled, even when its number does not parse or
// falls outside the list. Only positions from 0 to RecentProjects::Count - 1 open a project.
bool Editor::RunCommand(std::string_view id) {
    if (id.substr(0, RecentProjectIdPrefix.size()) == RecentProjectIdPrefix) {
        double position = -1;
        try {
            position = RoundHalfEven(ParseNumber(id.substr(RecentProjectIdPrefix.size())));
        } catch (const std::exception&) {
            return true;
        }
        if (position >= 0 && position < static_cast<double>(RecentProjects::Count)) {
            OpenRecentProject(static_cast<std::size_t>(position));
        }
        return true;
    }
    // A menu id and an optional toolbar id run the same handler; an empty toolId never matches.
    auto is = [id](std::string_view menuId, std::string_view toolId = {}) {
        return id == menuId || (!toolId.empty() && id == toolId);
    };
    if (is("miNewProject", "tlFileNew")) {
        NewProject();
    } else if (is("miOpenProject", "tlFileOpen")) {
        OpenProject();
    } else if (is("miSaveProject", "tlFileSave")) {
        (void)SaveProject();
    } else if (is("miSaveProjectAs", "tlFileSaveAs")) {
        (void)SaveProjectAs();
    } else if (is("miSaveAsDXF")) {
        (void)SaveAsDXF();
    } else if (is("miSaveFrameProgram")) {
        (void)SaveFrameProgram();
    } else if (is("miUndo", "tlEditUndo")) {
        Undo();
    } else if (is("miRedo", "tlEditRedo")) {
        Redo();
    } else if (is("miInsertNewText", "tlEditNew")) {
        InsertNewText();
    } else if (is("miDuplicateSelectedText", "tlEditDuplicate")) {
        DuplicateSelectedText();
    } else if (is("miDeleteSelectedText", "tlEditDelete")) {
        DeleteSelectedText();
    } else if (is("miSelectAll", "tlEditSelectAll")) {
        SelectAllText();
    } else if (is("miImportDXF")) {
        ImportDxf();
    } else if (is("miBGFlipX")) {
        FlipBackground(true);
    } else if (is("miBGFlipY")) {
        FlipBackground(false);
    } else if (is("miBGShift")) {
        ShiftBackgroundByPrompts();
    } else if (is("miBGScaleMMtoInch")) {
        ScaleBackground(false);
    } else if (is("miBGScaleInchToMM")) {
        ScaleBackground(true);
    } else if (is("miBGDelete")) {
        DeleteBackgroundDrawing();
    } else if (is("miGridOn")) {
        ToggleGrid();
    } else if (is("miSnapOn")) {
        ToggleSnap();
    } else if (is("miShowToolpath")) {
        ToggleToolpath();
    } else {
        // False tells the caller the id has no handler here, as for the zoom, print and export
        // entries.
        return false;
    }
    return true;
}

// Pushes the texts alone. Background changes are pushed with both lists by ReplaceBackground and
// MergeDxfImport.
void Editor::Record() {
    history_.Push(project_.TextObjects);
    unrecordedEdit_ = false;
}

// Its own Action makes the status sync when it is called outside a command; inside a command it
// only nests.
void Editor::RecordPendingChange() {
    Action action(*this);
    if (history_.DiffersFrom(project_.TextObjects)) {
        Record();
    }
    // An edit that was taken back by hand (a letter typed and deleted) leaves nothing to record.
    unrecordedEdit_ = false;
}

void Editor::Undo() {
    Action action(*this);
    MoveInHistory(false);
}

void Editor::Redo() {
    Action action(*this);
    MoveInHistory(true);
}

// Recording the pending edit first makes it the step that Undo takes back. Only the text positions
// the history reports as changed are laid out again. The text list version is always bumped and
// the panel cleared, leaving no current object.
void Editor::MoveInHistory(bool forward) {
    RecordPendingChange();
    if (forward ? !history_.CanRedo() : !history_.CanUndo()) {
        return;
    }
    const std::vector<std::size_t> changed =
        forward ? history_.Redo(project_.TextObjects) : history_.Undo(project_.TextObjects);
    for (std::size_t position : changed) {
        LayOut(project_.TextObjects[position]);
    }
    // Backgrounds are compared through Share() rather than element by element. A step whose list
    // matches the current one there is neither copied nor counted as a new background version.
    if (history_.Background().Share() != project_.BackgroundDrawing.Share()) {
        project_.BackgroundDrawing = history_.Background();
        ++backgroundVersion_;
    }
    ++textListVersion_;
    env_.Canvas.Invalidate();
    ClearTextPanel();
}

void Editor::LayOut(TextObject& object) {
    if (object.Text.empty()) {
        object.Elements.clear();
        return;
    }
    RebuildElements(env_.Layout, object);
}

// CurrentIndex 0 is the no-object state, which Current reports as nullptr.
void Editor::ClearTextPanel() {
    ClearPanel(panel_);
    project_.CurrentIndex = 0;
}

void Editor::ShowCurrentText() {
    if (const TextObject* current = Current()) {
        ShowObject(panel_, *current, env_.Settings.FontFiles, env_.Settings.NumberPattern);
    } else {
        ClearTextPanel();
    }
}

// CurrentIndex is one-based: 1 gives TextObjects[0], and 0 or anything past the size gives
// nullptr. The pointer goes stale if the vector reallocates, which MergeDxfImport's push_back can
// cause.
TextObject* Editor::Current() {
    const auto index = project_.CurrentIndex;
    if (index < 1 || static_cast<std::size_t>(index) > project_.TextObjects.size()) {
        return nullptr;
    }
    return &project_.TextObjects[static_cast<std::size_t>(index) - 1];
}

} // namespace vexo
