// The command table against the menus and toolbars users know, and the commands the model runs.
#include "core/editor/command_table.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace vexo::test {
namespace {

// One expected command entry. Captions keep their & access-key marks, and an empty Shortcut means
// the first shortcut is empty.
struct Expected {
    const char* Id;
    const char* Bar;
    const char* Caption;
    const char* Description;
    const char* Shortcut;
};

class CommandEntry : public ::testing::TestWithParam<Expected> {};

TEST_P(CommandEntry, HasItsCaptionDescriptionAndShortcut) {
    const Expected& e = GetParam();
    const CommandInfo* command = FindCommand(e.Id);
    // FindCommand returns null for an unknown id, and the assert stops before that is
    // dereferenced.
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Bar, e.Bar);
    EXPECT_EQ(command->Caption, e.Caption);
    EXPECT_EQ(command->Description, e.Description);
    // Only the first shortcut is compared; a second one, such as the one for redo, is checked
    // separately.
    EXPECT_EQ(command->Shortcuts[0], e.Shortcut);
}

// mi ids belong to menus and tl ids to toolbars. Bar names the menu or toolbar that holds the
// entry.
INSTANTIATE_TEST_SUITE_P(
    Menus, CommandEntry,
    ::testing::Values(
        Expected{"miNewProject", "miFile", "&New Project", "New Project", "Ctrl+N"},
        Expected{"miOpenProject", "miFile", "&Open Project", "Open Project", "Ctrl+O"},
        Expected{"miImportDXF", "miFile", "Import DXF file", "Import DXF file", ""},
        Expected{"miSaveProject", "miFile", "&Save Project", "Save Project", "Ctrl+S"},
        Expected{"miSaveProjectAs", "miFile", "Save Project &As", "Save Project As",
                 "Ctrl+Shift+S"},
        Expected{"miSaveAsG-Code", "miFile", "Save As &G-Code", "Save as a G-Code File", ""},
        Expected{"miSaveFrameProgram", "miFile", "Save &Frame Program",
                 "Save a program that traces the job's bounding rectangle to place the workpiece",
                 ""},
        Expected{"miSaveAsDXF", "miFile", "Save As &DXF", "Save as a DXF File", ""},
        Expected{"miBatch", "miFile", "&Batch...",
                 "Write a G-code program for each record of a data file or serial range", ""},
        Expected{"miPrint", "miFile", "&Print", "Print", ""},
        Expected{"miExit", "miFile", "E&xit", "Exit Vexograph", "Ctrl+Q"},
        Expected{"miUndo", "miEdit", "Undo", "Undo the last operation", "Ctrl+Z"},
        Expected{"miRedo", "miEdit", "Redo", "Redo the most recent undone operation", "Ctrl+Y"},
        Expected{"miInsertNewText", "miEdit", "Insert &New Text", "Insert new text", "Ins"},
        Expected{"miDuplicateSelectedText", "miEdit", "D&uplicate Selected Text",
                 "Duplicate the selected text", "Ctrl+D"},
        Expected{"miDeleteSelectedText", "miEdit", "&Delete Selected Text",
                 "Delete the selected text", "Del"},
        Expected{"miSelectAll", "miEdit", "Select &All", "Select all text", "Ctrl+A"},
        Expected{"miPreferences", "miEdit", "&Preferences", "Edit Vexograph preferences", ""},
        Expected{"miManageFonts", "miFonts", "&Manage Fonts", "Open font manager", ""},
        Expected{"miBGFlipX", "miBGnd", "Flip Horizontal", "Flip Background Drawing Horizontally",
                 ""},
        Expected{"miBGDelete", "miBGnd", "Delete Background Drawing", "Delete Background Drawing",
                 ""},
        Expected{"miZoomWindow", "miView", "Zoom &Window", "Zoom window", ""},
        Expected{"miZoomExtents", "miView", "Zoom E&xtents", "Zoom extents", "Ctrl+0"},
        Expected{"miZoomIn", "miView", "Zoom &In", "Zoom in", "Ctrl++"},
        Expected{"miZoomOut", "miView", "Zoom &Out", "Zoom out", "Ctrl+-"},
        Expected{"miPan", "miView", "Pan", "Pan", ""},
        Expected{"miGridOn", "miView", "Show Grid", "Show Grid", ""},
        Expected{"miSnapOn", "miView", "Snap To Grid", "Snap To Grid", ""},
        Expected{"miShowToolpath", "miView", "Show &Toolpath",
                 "Show the moves of the G-code program over the drawing", ""},
        Expected{"miVexographHelp", "miHelp", "&Vexograph Help", "Open Vexograph help", "F1"},
        Expected{"miReleaseNotes", "miHelp", "Release Notes", "Open Vexograph release notes", ""},
        Expected{"tlFileNew", "tlbFile", "New Project", "New project", ""},
        Expected{"tlFileOpen", "tlbFile", "Open Project", "Open a project", ""},
        Expected{"tlFileSave", "tlbFile", "Save Project", "Save the project", ""},
        Expected{"tlFileSaveAs", "tlbFile", "Save Project As", "Save the project as", ""},
        Expected{"tlEditUndo", "tlbEdit", "Undo", "Undo", ""},
        Expected{"tlEditRedo", "tlbEdit", "Redo", "Redo", ""},
        Expected{"tlEditNew", "tlbEdit", "Insert new text", "Insert new text", ""},
        Expected{"tlEditDuplicate", "tlbEdit", "Duplicate the selected text",
                 "Duplicate the selected text", ""},
        Expected{"tlEditDelete", "tlbEdit", "Delete the selected text", "Delete the selected text",
                 ""},
        Expected{"tlEditSelectAll", "tlbEdit", "Select all text", "Select all text", ""},
        Expected{"tlViewZoomWindow", "tlbView", "Zoom window", "Zoom window", ""},
        Expected{"tlViewZoomExtents", "tlbView", "Zoom window extents", "Zoom window extents", ""},
        Expected{"tlViewZoomIn", "tlbView", "Zoom in", "Zoom in", ""},
        Expected{"tlViewZoomOut", "tlbView", "Zoom out", "Zoom out", ""},
        Expected{"tlViewPan", "tlbView", "Pan", "Pan", ""}));

TEST(CommandTable, IdsAreUniqueAndEveryBarIsKnown) {
    std::set<std::string_view> ids;
    std::set<std::string_view> bars;
    // The set of known bars is collected first, so each command's Bar can be looked up in it.
    for (const CommandBarInfo& bar : CommandBars()) {
        bars.insert(bar.Id);
    }
    for (const CommandInfo& command : Commands()) {
        // set::insert reports false for an id seen before, which flags the duplicate by name.
        EXPECT_TRUE(ids.insert(command.Id).second) << command.Id;
        EXPECT_EQ(bars.count(command.Bar), 1u) << command.Id;
    }
    // The total guards against commands added or removed without a test.
    EXPECT_EQ(ids.size(), 52u);                // 37 menu entries and 15 toolbar buttons
    // A wrong letter case must not find "miUndo".
    EXPECT_EQ(FindCommand("miundo"), nullptr); // ids compare exactly
    // Redo has a second shortcut besides Ctrl+Y.
    EXPECT_EQ(FindCommand("miRedo")->Shortcuts[1], "Ctrl+Shift+Z");
}

using EditorCommands = EditorTest;

TEST_F(EditorCommands, GridAndSnapAreStoredAtOnce) {
    const int drawn = canvas.Invalidated;
    // The grid starts checked.
    EXPECT_TRUE(editor.StateOf("miGridOn").Checked);
    EXPECT_TRUE(editor.RunCommand("miGridOn"));
    // Turning the grid off writes "0" at once and turning it on writes "-1". The "?" default makes
    // the check fail if nothing was written.
    EXPECT_EQ(store.Read("General", "Grid On", "?"), "0");
    EXPECT_FALSE(editor.StateOf("miGridOn").Checked);
    EXPECT_TRUE(editor.RunCommand("miGridOn"));
    EXPECT_EQ(store.Read("General", "Grid On", "?"), "-1");
    EXPECT_EQ(canvas.Invalidated, drawn + 2);
    EXPECT_TRUE(editor.RunCommand("miSnapOn"));
    EXPECT_EQ(store.Read("General", "Snap On", "?"), "0");
    EXPECT_FALSE(editor.StateOf("miSnapOn").Checked);
    // Each grid toggle redraws once, but the snap toggle stores its value without a redraw.
    EXPECT_EQ(canvas.Invalidated, drawn + 2);
}

TEST_F(EditorCommands, ToolpathIsCheckedAndItsFiguresFillAnEmptyMessagePane) {
    const int drawn = canvas.Invalidated;
    // Figures sent while the toolpath is hidden are not kept, so the pane stays empty.
    editor.ShowToolpathFigures("late"); // figures that arrive while off are dropped
    EXPECT_EQ(MessagePaneText(editor.StatusBar()), "");
    EXPECT_TRUE(editor.RunCommand("miShowToolpath"));
    EXPECT_TRUE(editor.StateOf("miShowToolpath").Checked);
    EXPECT_EQ(canvas.Invalidated, drawn + 1);
    editor.ShowMessage("Show the moves");
    editor.ShowToolpathFigures("Cut length: 1.000");
    // An earlier message does not keep the figures out; they take the pane.
    EXPECT_EQ(MessagePaneText(editor.StatusBar()), "Cut length: 1.000");
    editor.ShowMessage("Nothing selected");
    EXPECT_EQ(MessagePaneText(editor.StatusBar()), "Nothing selected");
    editor.ShowMessage("");
    // An empty message gives the pane back to the figures.
    EXPECT_EQ(MessagePaneText(editor.StatusBar()), "Cut length: 1.000");
    EXPECT_TRUE(editor.RunCommand("miShowToolpath"));
    EXPECT_FALSE(editor.StateOf("miShowToolpath").Checked);
    // Hiding the toolpath clears its figures, and each toggle redraws once.
    EXPECT_EQ(MessagePaneText(editor.StatusBar()), "");
    EXPECT_EQ(canvas.Invalidated, drawn + 2);
}

TEST(ToolpathFigures, UseTheWordsAndFormatsOfStatsOnOneLine) {
    ToolpathStats stats;
    stats.CutLength = 123.45678;
    stats.RapidLength = 0.5;
    stats.Minutes = 3.25;
    // Lengths show three decimals and minutes one, with two spaces between fields. 123.45678 shows
    // as 123.457, and 3.25 as 3.3.
    EXPECT_EQ(ToolpathFiguresText(stats, false),
              "Cut length: 123.457  Rapid length: 0.500  Estimated time: 3.3 min");
    // When the second argument is true, the text mentions too many moves.
    EXPECT_NE(ToolpathFiguresText(stats, true).find("too many moves"), std::string::npos);
    // The failure text is prefixed with "No toolpath: ", and the CR LF inside the message becomes
    // two spaces.
    EXPECT_EQ(ToolpathFailureText(
                  Status::Fail(StatusKind::Generator, "Error in GeometryToGCode!\r\nZ Step value")),
              "No toolpath: Error in GeometryToGCode!  Z Step value");
}

TEST_F(EditorCommands, TheModelRunsItsCommandsAndLeavesTheWindowItsOwn) {
    EXPECT_TRUE(editor.RunCommand("tlEditNew"));
    EXPECT_TRUE(editor.RunCommand("miDuplicateSelectedText"));
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(editor.RunCommand("tlEditUndo"));
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(editor.RunCommand("miRedo"));
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(editor.RunCommand("tlEditSelectAll"));
    EXPECT_TRUE(editor.RunCommand("miDeleteSelectedText"));
    EXPECT_TRUE(Objects().empty());
    // False means the model does not run the id: window commands, a bar id and an unknown id.
    for (const char* id : {"miExit", "miPrint", "miZoomIn", "miVexographHelp", "miFile", "x"}) {
        EXPECT_FALSE(editor.RunCommand(id)) << id;
    }
    // True with no effect, and no prompt shown.
    EXPECT_TRUE(editor.RunCommand("RF99")); // a recent-project id out of range does nothing
    // None of these commands showed a prompt or message.
    EXPECT_TRUE(ui.Calls.empty());
}

} // namespace
} // namespace vexo::test
