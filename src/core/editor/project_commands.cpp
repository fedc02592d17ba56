// New, Open, Save, Save As, the recent projects and closing: the save question guards every
// command that would discard unsaved work, and a failed write changes nothing but says why.
#include <exception>
#include <utility>

#include "core/common/paths.h"
#include "core/common/progress.h"
#include "core/common/text.h"
#include "core/document/missing_fonts.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/editor/editor.h"
#include "core/editor/save_name.h"
#include "core/settings/settings_io.h"

namespace vexo {

namespace {

constexpr std::string_view SaveQuestion =
    "The current project has changed!\r\nDo you want to save the current project?";
constexpr std::string_view MissingRecentProject = "This project file no longer exists: ";

// Said once when a project opens: each font it names that this machine lacks, and the font drawn
// in its place (the default font, the same for all); empty when none is missing.
std::string MissingFontsNotice(const std::vector<MissingFontUse>& missing) {
    if (missing.empty()) {
        return {};
    }
    const bool one = missing.size() == 1;
    std::string text =
        one ? "A font of this project is missing:" : "Fonts of this project are missing:";
    for (const MissingFontUse& font : missing) {
        text += std::string(CRLF) + font.Named;
    }
    text += std::string(CRLF) + std::string(CRLF) + (one ? "Its" : "Their") + " text is shown in " +
            GetFileName(missing.front().UsedInstead) +
            " instead. Saving the project keeps the missing font" + (one ? "'s name" : "s' names") +
            "; choose a font to replace " + (one ? "it." : "one.");
    return text;
}

} // namespace

std::vector<FileFilter> Editor::ProjectFileFilters() {
    return {{"Projects", {"*.vxp", "*.VXP"}}, {"All Files", {"*"}}};
}

bool Editor::ConfirmSaveChanges() {
    Action action(*this);
    // An edit taken back by hand before the focus left its control is no change to save.
    RecordPendingChange();
    if (!IsModified()) {
        return true;
    }
    switch (env_.Ui.AskYesNoCancel(env_.Settings.AppTitle, SaveQuestion)) {
    case Answer::Cancel:
        return false;
    case Answer::No:
        return true;
    case Answer::Yes:
        break;
    }
    return SaveProject();
}

void Editor::ProjectReplaced() {
    ++textListVersion_;
    ++backgroundVersion_;
    history_.Reset(project_.TextObjects, project_.BackgroundDrawing);
    unrecordedEdit_ = false;
}

void Editor::NewProject() {
    Action action(*this);
    if (!ConfirmSaveChanges()) {
        return;
    }
    project_.TextObjects.clear();
    project_.BackgroundDrawing = {};
    project_.ProjectPath.clear();
    ClearTextPanel();
    // The old zoom could leave a new text of the usual size too small to see, or off screen.
    env_.Canvas.ShowStartView();
    env_.Canvas.Invalidate();
    ProjectReplaced();
}

void Editor::OpenProject() {
    Action action(*this);
    if (!ConfirmSaveChanges()) {
        return;
    }
    const auto name =
        env_.Ui.ChooseFileToOpen("Open Vexograph Project", ProjectFileFilters(), lastFileName_);
    if (!name) {
        return;
    }
    lastFileName_ = *name;
    (void)OpenProjectFile(*name);
}

bool Editor::OpenProjectFile(const std::string& path) {
    Action action(*this);
    const ProjectReadContext context{env_.Settings.FontFiles, env_.Settings.ProgramFolder,
                                     env_.Messages};
    Result<Project> read = ReadProjectFile(path, context);
    if (!read) {
        // A missing file and a foreign first line were shown by the reader; a file that could
        // not be read to its end is told here, so the user learns why nothing opened.
        if (read.Error().Kind() == StatusKind::Input) {
            env_.Messages.Warning(env_.Settings.AppTitle,
                                  "Error reading file!" + std::string(CRLF) + path +
                                      std::string(CRLF) + read.Error().Description());
        }
        return false;
    }
    project_ = std::move(read).Value();
    if (const std::string notice = MissingFontsNotice(FindMissingFonts(project_.TextObjects));
        !notice.empty()) {
        env_.Messages.Warning(env_.Settings.AppTitle, notice);
    }
    NoProgress progress;
    const Status laidOut = LayOutProject(project_, env_.Layout, progress);
    if (!laidOut) {
        env_.Messages.Warning(env_.Settings.AppTitle, laidOut.Description());
    }
    project_.ProjectPath = path;
    ClearTextPanel();
    env_.Canvas.Invalidate();
    env_.Canvas.ZoomToExtents();
    recent_.Add(path);
    ProjectReplaced();
    return true;
}

void Editor::OpenRecentProject(std::size_t position) {
    Action action(*this);
    // The entry is taken before the save question: saving moves the saved file to the head of
    // the list, and the project the user chose must still be the one opened.
    const std::string path = recent_.At(position);
    if (path.empty() || !ConfirmSaveChanges()) {
        return;
    }
    if (PathExists(path)) {
        (void)OpenProjectFile(path);
        return;
    }
    env_.Messages.Warning(env_.Settings.AppTitle, std::string(MissingRecentProject) + path);
    recent_.Remove(path);
}

bool Editor::WriteTo(const std::string& path) {
    const Status written = WriteProjectFile(path, project_, env_.Settings.NumberPattern);
    if (!written) {
        env_.Messages.Warning(env_.Settings.AppTitle,
                              "Error writing file!" + std::string(CRLF) + written.Description());
        return false;
    }
    history_.MarkClean();
    unrecordedEdit_ = false;
    recent_.Add(path);
    return true;
}

bool Editor::SaveProject() {
    Action action(*this);
    RecordPendingChange();
    if (project_.ProjectPath.empty()) {
        return SaveProjectAs();
    }
    return WriteTo(project_.ProjectPath);
}

bool Editor::SaveProjectAs() {
    Action action(*this);
    RecordPendingChange();
    const auto name =
        ChooseFileToSaveAs(env_.Ui, "Save Vexograph Project", ProjectFileFilters(), "", "vxp");
    if (!name) {
        return false;
    }
    lastFileName_ = *name;
    if (!WriteTo(*name)) {
        return false;
    }
    project_.ProjectPath = *name;
    return true;
}

bool Editor::RequestClose() {
    Action action(*this);
    return ConfirmSaveChanges();
}

void Editor::WriteSettingsAtExit() {
    Action action(*this);
    try {
        SaveSettingsAtExit(env_.Store, env_.Settings);
        recent_.Save(env_.Store);
    } catch (const std::exception&) {
        // The store's failures at exit are ignored; the program ends either way.
    }
}

void Editor::ToggleGrid() {
    Action action(*this);
    env_.Settings.GridOn = !env_.Settings.GridOn;
    env_.Store.Write("General", "Grid On", env_.Settings.GridOn ? "-1" : "0");
    env_.Canvas.Invalidate();
}

void Editor::ToggleSnap() {
    Action action(*this);
    env_.Settings.SnapOn = !env_.Settings.SnapOn;
    env_.Store.Write("General", "Snap On", env_.Settings.SnapOn ? "-1" : "0");
}

void Editor::ToggleToolpath() {
    Action action(*this);
    toolpathShown_ = !toolpathShown_;
    if (!toolpathShown_) {
        status_.Toolpath.clear();
    }
    env_.Canvas.Invalidate();
}

void Editor::ShowToolpathFigures(std::string text) {
    Action action(*this);
    if (!toolpathShown_) {
        return; // figures that arrive after the preview was turned off
    }
    status_.Toolpath = std::move(text);
    status_.Message.clear();
}

} // namespace vexo
