// What the canvas asks of the editor: clearing the selection, Ctrl-click toggling, placing
// dragged texts as one undo step, and the version that tells a held drag the list changed.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/common/number_format.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using EditorCanvas = EditorTest;

TEST_F(EditorCanvas, ClearingTheSelectionEndsTheCurrentObjectAndRemovesBlanks) {
    InsertTexts(3);
    Select({2});
    editor.TextEdited("  ");
    Select({1, 3});
    editor.ClearSelection();
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(CountSelectedText(Objects()), 0);
    EXPECT_EQ(editor.Document().CurrentIndex, 0);
    editor.Undo(); // the removal is one step; the blank edit before it is its own
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Object(2).Text, "  ");
}

TEST_F(EditorCanvas, ClearingWithoutBlanksRecordsNothing) {
    InsertTexts(2);
    editor.ClearSelection();
    EXPECT_EQ(CountSelectedText(Objects()), 0);
    EXPECT_EQ(editor.Document().CurrentIndex, 0);
    editor.Undo();
    EXPECT_EQ(Objects().size(), 1u); // the undo took back the second insertion, not a clear
}

TEST_F(EditorCanvas, CtrlClickTogglesAndMakesTheObjectCurrent) {
    InsertTexts(3);
    Select({1});
    editor.ToggleTextSelection(3);
    EXPECT_NE(Object(1).Selected, FlagOff);
    EXPECT_NE(Object(3).Selected, FlagOff);
    EXPECT_EQ(editor.Document().CurrentIndex, 3);
    editor.ToggleTextSelection(1);
    EXPECT_EQ(Object(1).Selected, FlagOff);
    EXPECT_EQ(editor.Document().CurrentIndex, 1);
    editor.ToggleTextSelection(0);
    editor.ToggleTextSelection(4); // outside the list: nothing happens
    EXPECT_EQ(CountSelectedText(Objects()), 1);
}

TEST_F(EditorCanvas, PlacingTextsIsOneUndoStepWithRebuiltGeometry) {
    InsertTexts(2);
    Select({1, 2});
    TempDir dir;
    ui.Files.push_back(dir.File("p.vxp"));
    ASSERT_TRUE(editor.SaveProjectAs());
    ASSERT_EQ(editor.StatusBar().Edit, "");
    const TextObject before1 = Object(1);
    editor.PlaceTexts({{1, 2.5, -1}, {2, 3, 4}, {7, 1, 1}}, 2);
    EXPECT_EQ(Object(1).XLocation, 2.5);
    EXPECT_EQ(Object(1).YLocation, -1);
    EXPECT_EQ(Object(2).XLocation, 3);
    EXPECT_EQ(Object(1).Elements, FreshLayout(Object(1)));
    EXPECT_NE(Object(1).Elements, before1.Elements);
    EXPECT_EQ(editor.Document().CurrentIndex, 2);
    const auto number = [&](NumberField f) { return editor.Panel().Numbers[static_cast<int>(f)]; };
    EXPECT_EQ(number(NumberField::XLocation), FormatNumber(3, settings.NumberPattern));
    EXPECT_EQ(number(NumberField::YLocation), FormatNumber(4, settings.NumberPattern));
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    editor.Undo();
    EXPECT_EQ(Object(1).XLocation, 0);
    EXPECT_EQ(Object(2).XLocation, 0);
    EXPECT_EQ(Object(1).Elements, before1.Elements);
}

TEST_F(EditorCanvas, ADraggedLocationIsShownButChangesNothing) {
    InsertTexts(1);
    TempDir dir;
    ui.Files.push_back(dir.File("p.vxp"));
    ASSERT_TRUE(editor.SaveProjectAs());
    const auto number = [&](NumberField f) { return editor.Panel().Numbers[static_cast<int>(f)]; };
    editor.ShowDraggedLocation(1.23456, -7);
    EXPECT_EQ(number(NumberField::XLocation), FormatNumber(1.23456, settings.NumberPattern));
    EXPECT_EQ(number(NumberField::YLocation), FormatNumber(-7, settings.NumberPattern));
    EXPECT_EQ(Object(1).XLocation, 0);
    EXPECT_EQ(editor.StatusBar().Edit, "");
    editor.Undo(); // nothing was recorded: the undo takes back the insertion
    EXPECT_TRUE(Objects().empty());

    // With no current object the panel is disabled and stays empty.
    editor.ShowDraggedLocation(5, 5);
    EXPECT_FALSE(editor.Panel().Enabled);
    EXPECT_NE(number(NumberField::XLocation), FormatNumber(5, settings.NumberPattern));
}

TEST_F(EditorCanvas, PlacingNowhereNewRecordsNoStep) {
    InsertTexts(2);
    for (const auto& placements : {std::vector<TextPlacement>{{1, std::nan(""), 0}},
                                   std::vector<TextPlacement>{{1, 0, 0}}}) {
        editor.PlaceTexts(placements, 1);
        EXPECT_EQ(Object(1).XLocation, 0);
        EXPECT_EQ(editor.Document().CurrentIndex, 1);
        editor.Undo(); // takes back the second insertion, so no placing step was recorded
        EXPECT_EQ(Objects().size(), 1u);
        editor.Redo();
    }
}

struct VersionCase {
    const char* name;
    std::function<void(Editor&, ScriptedUi&, const std::string&)> act;
    bool changes;
};

class TextListVersion : public EditorTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TextListVersion, ChangesExactlyWhenTheListDoes) {
    TempDir dir;
    const std::string file = dir.File("v.vxp");
    InsertTexts(2);
    Select({2});
    ui.Files.push_back(file);
    ASSERT_TRUE(editor.SaveProjectAs());
    editor.InsertNewText();
    editor.Undo(); // something to redo
    Select({2});
    const auto before = editor.TextListVersion();
    GetParam().act(editor, ui, file);
    EXPECT_EQ(editor.TextListVersion() != before, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, TextListVersion,
    ::testing::Values(
        VersionCase{"Insert", [](Editor& e, ScriptedUi&, auto&) { e.InsertNewText(); }, true},
        VersionCase{"Delete", [](Editor& e, ScriptedUi&, auto&) { e.DeleteSelectedText(); }, true},
        VersionCase{"Duplicate", [](Editor& e, ScriptedUi&, auto&) { e.DuplicateSelectedText(); },
                    true},
        VersionCase{"Undo", [](Editor& e, ScriptedUi&, auto&) { e.Undo(); }, true},
        VersionCase{"Redo", [](Editor& e, ScriptedUi&, auto&) { e.Redo(); }, true},
        VersionCase{
            "Open",
            [](Editor& e, ScriptedUi&, const std::string& f) { (void)e.OpenProjectFile(f); }, true},
        VersionCase{"New",
                    [](Editor& e, ScriptedUi& ui, auto&) {
                        ui.Answers.push_back(Answer::No);
                        e.NewProject();
                    },
                    true},
        VersionCase{"BlankRemoved",
                    [](Editor& e, ScriptedUi&, auto&) {
                        e.TextEdited(" ");
                        e.ClearSelection();
                    },
                    true},
        VersionCase{"Select", [](Editor& e, ScriptedUi&, auto&) { e.SelectText(1, true); }, false},
        VersionCase{"Place",
                    [](Editor& e, ScriptedUi&, auto&) {
                        e.PlaceTexts({{1, 5, 5}}, 1);
                    },
                    false},
        VersionCase{"ClearWithoutBlanks", [](Editor& e, ScriptedUi&, auto&) { e.ClearSelection(); },
                    false},
        VersionCase{"DeleteNothing",
                    [](Editor& e, ScriptedUi&, auto&) {
                        e.ClearSelection();
                        e.DeleteSelectedText();
                    },
                    false}),
    [](const ::testing::TestParamInfo<VersionCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace vexo::test
