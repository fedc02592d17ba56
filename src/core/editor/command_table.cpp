/*
 * Holds the fixed tables of bars and commands behind the menus and toolbars, hands them out as
 * spans, and looks a command up by id. Commands name their bar by its id string, and nothing here
 * checks that the bar exists. Each CommandInfo lists its fields in declaration order. So an entry
 * that needs Checkable or SeparatorBefore spells out an empty Keys{} first, as "miGridOn" does
 * with Keys{}, true, true. A menu entry and its toolbar twin, such as "miUndo" and "tlEditUndo",
 * are separate rows that share one handler in Editor::RunCommand.
 */
#include "core/editor/command_table.h"

namespace vexo {

namespace {

// The six menus come first and the three toolbars last; the toolbars are the only rows with
// Toolbar set. A toolbar's caption need not echo its id: "tlbView" shows "Zoom Controls". The
// array's element type and size are deduced from the rows.
constexpr std::array Bars = {
    CommandBarInfo{"miFile", "&File"},
    CommandBarInfo{"miEdit", "&Edit"},
    CommandBarInfo{"miFonts", "F&onts"},
    CommandBarInfo{"miBGnd", "&Background"},
    CommandBarInfo{"miView", "&View"},
    CommandBarInfo{"miHelp", "&Help"},
    CommandBarInfo{"tlbFile", "File", true},
    CommandBarInfo{"tlbEdit", "Edit", true},
    CommandBarInfo{"tlbView", "Zoom Controls", true},
};

using Keys = std::array<std::string_view, 2>;

// The shortcuts beyond Ctrl+O, Ctrl+S, Ctrl+Z and Insert are the ones users expect of any editor.
constexpr std::array Table = {
    CommandInfo{"miNewProject", "miFile", "&New Project", "New Project", Keys{"Ctrl+N"}},
    CommandInfo{"miOpenProject", "miFile", "&Open Project", "Open Project", Keys{"Ctrl+O"}},
    CommandInfo{"miImportDXF", "miFile", "Import DXF file", "Import DXF file"},
    CommandInfo{"miSaveProject", "miFile", "&Save Project", "Save Project", Keys{"Ctrl+S"}, false,
                true},
    CommandInfo{"miSaveProjectAs", "miFile", "Save Project &As", "Save Project As",
                Keys{"Ctrl+Shift+S"}},
    CommandInfo{"miSaveAsG-Code", "miFile", "Save As &G-Code", "Save as a G-Code File", Keys{},
                false, true},
    CommandInfo{"miSaveFrameProgram", "miFile", "Save &Frame Program",
                "Save a program that traces the job's bounding rectangle to place the workpiece"},
    CommandInfo{"miSaveAsDXF", "miFile", "Save As &DXF", "Save as a DXF File"},
    CommandInfo{"miBatch", "miFile", "&Batch...",
                "Write a G-code program for each record of a data file or serial range"},
    CommandInfo{"miPrint", "miFile", "&Print", "Print", Keys{}, false, true},
    CommandInfo{"miExportPDF", "miFile", "Export as PD&F", "Export the drawing as a PDF file"},
    CommandInfo{"miExportSVG", "miFile", "Export as S&VG", "Export the drawing as an SVG file"},
    CommandInfo{"miExit", "miFile", "E&xit", "Exit Vexograph", Keys{"Ctrl+Q"}, false, true},

    CommandInfo{"miUndo", "miEdit", "Undo", "Undo the last operation", Keys{"Ctrl+Z"}},
    CommandInfo{"miRedo", "miEdit", "Redo", "Redo the most recent undone operation",
                Keys{"Ctrl+Y", "Ctrl+Shift+Z"}},
    CommandInfo{"miInsertNewText", "miEdit", "Insert &New Text", "Insert new text", Keys{"Ins"},
                false, true},
    CommandInfo{"miDuplicateSelectedText", "miEdit", "D&uplicate Selected Text",
                "Duplicate the selected text", Keys{"Ctrl+D"}},
    CommandInfo{"miDeleteSelectedText", "miEdit", "&Delete Selected Text",
                "Delete the selected text", Keys{"Del"}},
    CommandInfo{"miSelectAll", "miEdit", "Select &All", "Select all text", Keys{"Ctrl+A"}},
    CommandInfo{"miPreferences", "miEdit", "&Preferences", "Edit Vexograph preferences", Keys{},
                false, true},

    CommandInfo{"miManageFonts", "miFonts", "&Manage Fonts", "Open font manager"},

    CommandInfo{"miBGFlipX", "miBGnd", "Flip Horizontal", "Flip Background Drawing Horizontally"},
    CommandInfo{"miBGFlipY", "miBGnd", "Flip Vertical", "Flip Background Drawing Vertically"},
    CommandInfo{"miBGShift", "miBGnd", "Shift", "Shift Background Drawing"},
    CommandInfo{"miBGScaleMMtoInch", "miBGnd", "Scale MM to Inch",
                "Scale Background From Millimeters to Inches"},
    CommandInfo{"miBGScaleInchToMM", "miBGnd", "Scale Inch To MM",
                "Scale Background Drawing From Inches to MM"},
    CommandInfo{"miBGDelete", "miBGnd", "Delete Background Drawing", "Delete Background Drawing"},

    CommandInfo{"miZoomWindow", "miView", "Zoom &Window", "Zoom window"},
    CommandInfo{"miZoomExtents", "miView", "Zoom E&xtents", "Zoom extents", Keys{"Ctrl+0"}},
    CommandInfo{"miZoomIn", "miView", "Zoom &In", "Zoom in", Keys{"Ctrl++", "Ctrl+="}},
    CommandInfo{"miZoomOut", "miView", "Zoom &Out", "Zoom out", Keys{"Ctrl+-"}},
    CommandInfo{"miPan", "miView", "Pan", "Pan"},
    CommandInfo{"miGridOn", "miView", "Show Grid", "Show Grid", Keys{}, true, true},
    CommandInfo{"miSnapOn", "miView", "Snap To Grid", "Snap To Grid", Keys{}, true},
    CommandInfo{"miShowToolpath", "miView", "Show &Toolpath",
                "Show the moves of the G-code program over the drawing", Keys{}, true, true},

    CommandInfo{"miVexographHelp", "miHelp", "&Vexograph Help", "Open Vexograph help", Keys{"F1"}},
    CommandInfo{"miReleaseNotes", "miHelp", "Release Notes", "Open Vexograph release notes"},

    CommandInfo{"tlFileNew", "tlbFile", "New Project", "New project"},
    CommandInfo{"tlFileOpen", "tlbFile", "Open Project", "Open a project"},
    CommandInfo{"tlFileSave", "tlbFile", "Save Project", "Save the project"},
    CommandInfo{"tlFileSaveAs", "tlbFile", "Save Project As", "Save the project as"},

    CommandInfo{"tlEditUndo", "tlbEdit", "Undo", "Undo"},
    CommandInfo{"tlEditRedo", "tlbEdit", "Redo", "Redo"},
    CommandInfo{"tlEditNew", "tlbEdit", "Insert new text", "Insert new text", Keys{}, false, true},
    CommandInfo{"tlEditDuplicate", "tlbEdit", "Duplicate the selected text",
                "Duplicate the selected text"},
    CommandInfo{"tlEditDelete", "tlbEdit", "Delete the selected text", "Delete the selected text"},
    CommandInfo{"tlEditSelectAll", "tlbEdit", "Select all text", "Select all text"},

    CommandInfo{"tlViewZoomWindow", "tlbView", "Zoom window", "Zoom window"},
    CommandInfo{"tlViewZoomExtents", "tlbView", "Zoom window extents", "Zoom window extents"},
    CommandInfo{"tlViewZoomIn", "tlbView", "Zoom in", "Zoom in"},
    CommandInfo{"tlViewZoomOut", "tlbView", "Zoom out", "Zoom out"},
    CommandInfo{"tlViewPan", "tlbView", "Pan", "Pan"},
};

} // namespace

// Both tables are constexpr objects at namespace scope, so the spans handed out stay valid for the
// whole run and refer to the rows rather than holding them.
std::span<const CommandBarInfo> CommandBars() {
    return Bars;
}

// Editor::RunCommand handles only part of these ids and returns false for the rest, such as the
// zoom, print and export entries.
std::span<const CommandInfo> Commands() {
    return Table;
}

// A linear scan in table order that returns the first row whose id matches. Every id in the table
// is distinct, so the order does not change the result. Editor::StateOf takes its captions from
// here, and an unknown id gives a null pointer there and an empty caption.
const CommandInfo* FindCommand(std::string_view id) {
    for (const CommandInfo& command : Table) {
        if (command.Id == id) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace vexo
