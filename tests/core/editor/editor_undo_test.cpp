// Undo and redo through the editor: when steps are recorded, what Undo restores, and the
// modified state that follows the undo position.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using EditorUndo = EditorTest;

TEST_F(EditorUndo, NothingToUndoOrRedoAfterStart) {
    EXPECT_FALSE(editor.StateOf("miUndo").Enabled);
    EXPECT_EQ(editor.StateOf("miUndo").Caption, "Can't Undo");
    EXPECT_EQ(editor.StateOf("tlEditRedo").Caption, "Can't Redo");
    EXPECT_FALSE(editor.StateOf("miRedo").Enabled);
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(EditorUndo, UndoingAnInsertionToTheStartAndRedoingBringsItBack) {
    editor.InsertNewText();
    EXPECT_EQ(editor.StateOf("miUndo").Caption, "Undo");
    // Loops on CanUndoNow rather than a fixed count, so the test holds however many steps an
    // insertion records.
    while (editor.CanUndoNow()) {
        editor.Undo();
    }
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(editor.StateOf("miRedo").Enabled);
    // Back at the start position the project reads as unmodified, though redo steps remain.
    EXPECT_FALSE(editor.IsModified());
    while (editor.CanRedoNow()) {
        editor.Redo();
    }
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Object(1).Text, "New Text 1");
    EXPECT_FALSE(Object(1).Elements.empty());
    // The redone object carries geometry that matches a fresh layout, not only restored
    // properties.
    EXPECT_EQ(Object(1).Elements, FreshLayout(Object(1)));
}

TEST_F(EditorUndo, AnEditAfterUndoDropsTheRedoSteps) {
    InsertTexts(3);
    // Two undos leave one object and two redo steps; the recorded height edit then has to drop
    // both.
    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(editor.CanRedoNow());
    Select({1});
    editor.NumberEdited(NumberField::Height, "2");
    editor.RecordPendingChange();
    EXPECT_FALSE(editor.CanRedoNow());
    EXPECT_EQ(editor.StateOf("miRedo").Caption, "Can't Redo");
}

// RecordPendingChange, called when a control is left, adds a step only when the pending state
// differs from the last recorded one.
TEST_F(EditorUndo, LeavingAControlRecordsAStepOnlyWhenSomethingChanged) {
    InsertTexts(1);
    const std::size_t steps = editor.History().StepCount();
    editor.RecordPendingChange();
    EXPECT_EQ(editor.History().StepCount(), steps);
    editor.SliderMoved(Slider::Scaling, 70);
    editor.RecordPendingChange();
    EXPECT_EQ(editor.History().StepCount(), steps + 1);
    // A letter typed and taken back leaves nothing to record and nothing modified.
    editor.TextEdited("New Text 1x");
    editor.TextEdited("New Text 1");
    editor.RecordPendingChange();
    EXPECT_EQ(editor.History().StepCount(), steps + 1);
}

TEST_F(EditorUndo, DeleteThenUndoBringsTheObjectBackAndKeepsTheEditBeforeIt) {
    InsertTexts(2);
    Select({1});
    editor.NumberEdited(NumberField::XLocation, "5"); // not yet recorded
    Select({2});
    // Deleting first records the pending location edit as its own step, so one undo restores the
    // object with X at 5 and a second takes X back to 0.
    editor.DeleteSelectedText();
    ASSERT_EQ(Objects().size(), 1u);
    editor.Undo();
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Object(2).Text, "New Text 2");
    EXPECT_EQ(Object(1).XLocation, 5);
    EXPECT_EQ(Object(2).Elements, FreshLayout(Object(2)));
    editor.Undo();
    EXPECT_EQ(Object(1).XLocation, 0);
}

TEST_F(EditorUndo, TypingThenUndoUndoesExactlyTheTyping) {
    InsertTexts(1);
    Select({1});
    editor.TextEdited("New Text 1 ab");
    editor.NumberEdited(NumberField::Height, "3"); // the same unrecorded edit
    EXPECT_TRUE(editor.StateOf("miUndo").Enabled);
    // One undo takes back both text and height, since no record came between them; redo restores
    // both with a fresh layout.
    editor.Undo();
    EXPECT_EQ(Object(1).Text, "New Text 1");
    EXPECT_EQ(Object(1).Height, 1);
    EXPECT_EQ(Objects().size(), 1u);
    editor.Redo();
    EXPECT_EQ(Object(1).Text, "New Text 1 ab");
    EXPECT_EQ(Object(1).Height, 3);
    EXPECT_EQ(Object(1).Elements, FreshLayout(Object(1)));
}

TEST_F(EditorUndo, AfterUndoNothingIsSelectedAndThePanelIsEmpty) {
    InsertTexts(2);
    editor.SelectAllText();
    editor.SliderMoved(Slider::Spacing, 10);
    // Undo also clears every selection and the current object, leaving the panel disabled and
    // CurrentIndex at 0.
    editor.Undo();
    for (const TextObject& o : Objects()) {
        EXPECT_EQ(o.Selected, FlagOff);
        EXPECT_EQ(o.Spacing, 50);
    }
    EXPECT_FALSE(editor.Panel().Enabled);
    EXPECT_EQ(editor.Document().CurrentIndex, 0);
}

TEST_F(EditorUndo, UndoAfterASaveShowsEditAndRedoClearsIt) {
    TempDir dir;
    InsertTexts(2);
    ui.Files.push_back(dir.File("plate.vxp"));
    // The save marks the present undo position as unmodified, so the status bar's Edit field
    // empties.
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(editor.StatusBar().Edit, "");
    // Moving off that position sets "EDIT" and ProjectModified; redo back onto it clears them
    // again.
    editor.Undo();
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    EXPECT_TRUE(editor.Document().ProjectModified);
    editor.Redo();
    EXPECT_EQ(editor.StatusBar().Edit, "");
}

TEST_F(EditorUndo, CommandsThatChangeTheListRecordAStep) {
    TempDir dir;
    InsertTexts(2);
    ui.Files.push_back(dir.File("a.vxp"));
    ASSERT_TRUE(editor.SaveProject());

    Select({1, 2});
    // Both selected objects are copied, 2 becoming 4, as one step: a single undo returns to the
    // saved position, so "EDIT" clears.
    editor.DuplicateSelectedText();
    EXPECT_EQ(Objects().size(), 4u);
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    editor.Undo();
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_EQ(editor.StatusBar().Edit, "");

    Select({1});
    // Spaces alone count as empty, so RemoveEmptyTexts drops object 1 and leaves one object.
    editor.TextEdited("   ");
    editor.RemoveEmptyTexts();
    EXPECT_EQ(Objects().size(), 1u);
    editor.Undo();
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Object(1).Text, "   "); // the edit before the removal is a step of its own
}

TEST_F(EditorUndo, SelectingAndFillingThePanelNeverModifiesNorRecords) {
    InsertTexts(3);
    TempDir dir;
    ui.Files.push_back(dir.File("a.vxp"));
    ASSERT_TRUE(editor.SaveProject());
    const std::size_t steps = editor.History().StepCount();
    // Selection, select-all and refilling the font list only touch the view, so step count, status
    // and modified state stay as they were after the save.
    Select({2});
    editor.SelectAllText();
    Select({1, 3});
    editor.RefreshFontList();
    EXPECT_EQ(editor.History().StepCount(), steps);
    EXPECT_EQ(editor.StatusBar().Edit, "");
    EXPECT_FALSE(editor.IsModified());
}

} // namespace
} // namespace vexo::test
