// The Background menu through the editor: prompts with scripted answers, the drawing each command
// leaves, that every change marks the project modified (EDIT) while a refusal changes nothing, and
// that every change is an undo step.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/document/project_file.h"
#include "editor_fixture.h"
#include "support/element_builders.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

// A line and a clockwise quarter arc from (11, 10) to (10, 9) about (10, 10).
GeometryList Drawing() {
    // Each call builds a fresh list, so tests can compare against the untouched drawing after a
    // command has changed the document.
    return {Line(1, 2, 3, 4), Arc(ElementKind::ArcCW, 11, 10, 10, 9, 10, 10)};
}

// Maps the start and end of every element, but the centre only of clockwise arcs. reverseArcs
// turns those arcs counter-clockwise, as a mirror reverses the direction of turning. With
// Negate(true, false), the arc runs from (-11, 10) to (-10, 9) about (-10, 10).
GeometryList Mapped(const std::function<Point3(Point3)>& map, bool reverseArcs) {
    GeometryList drawing = Drawing();
    for (GeoElement& e : drawing) {
        e.StartPt = map(e.StartPt);
        e.EndPt = map(e.EndPt);
        if (e.Kind == ElementKind::ArcCW) {
            e.CenterPt = map(e.CenterPt);
            e.Kind = reverseArcs ? ElementKind::ArcCCW : e.Kind;
        }
    }
    return drawing;
}

class BackgroundCommands : public EditorTest {
protected:
    // Opens a saved project holding the drawing, so the editor starts unmodified.
    void OpenDrawing(const GeometryList& drawing) {
        // The drawing is saved to a project file and reopened, so the editor starts from an
        // unmodified, saved state rather than an edited one.
        Project project;
        project.BackgroundDrawing = drawing;
        const std::string path = dir.File("drawing.vxp");
        ASSERT_TRUE(WriteProjectFile(path, project, settings.NumberPattern).Ok());
        ASSERT_TRUE(editor.OpenProjectFile(path));
        ASSERT_FALSE(editor.IsModified());
        // Redraws made by opening the file are cleared, so later checks count only the redraws of
        // the commands under test.
        canvas.Invalidated = 0;
    }
    const GeometryList& Background() const { return editor.Document().BackgroundDrawing; }

    TempDir dir;
};

// Stops on a size mismatch before indexing. It then compares the kind and all three points within
// 1e-9, since a scale by 25.4 and back is not exact.
void ExpectNear(const GeometryList& actual, const GeometryList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].Kind, expected[i].Kind) << i;
        // Loops over pointers to the three point members, so each point gets the same two
        // coordinate checks.
        for (auto point : {&GeoElement::StartPt, &GeoElement::EndPt, &GeoElement::CenterPt}) {
            EXPECT_NEAR((actual[i].*point).X, (expected[i].*point).X, 1e-9) << i;
            EXPECT_NEAR((actual[i].*point).Y, (expected[i].*point).Y, 1e-9) << i;
        }
    }
}

// Commands run in order. Answers fill the text prompts one after another, and Changed says whether
// the project must end up modified.
struct CommandCase {
    const char* Name;
    std::vector<std::string> Commands;
    std::vector<std::optional<std::string>> Answers; // text prompts in order; nothing = Cancel
    GeometryList Expected;
    bool Changed;
};

class BackgroundCommandTable : public BackgroundCommands,
                               public ::testing::WithParamInterface<CommandCase> {};

TEST_P(BackgroundCommandTable, LeavesTheDrawingAndMarksChanges) {
    const CommandCase& c = GetParam();
    OpenDrawing(Drawing());
    // Text prompts take their answers from ui.Files in order, and an empty optional answers the
    // prompt with Cancel.
    ui.Files.assign(c.Answers.begin(), c.Answers.end());
    for (const std::string& id : c.Commands) {
        EXPECT_TRUE(editor.RunCommand(id));
    }
    ExpectNear(Background(), c.Expected);
    EXPECT_EQ(editor.IsModified(), c.Changed);
    // The Edit pane of the status bar reads "EDIT" exactly when the project is modified.
    EXPECT_EQ(editor.StatusBar().Edit, c.Changed ? "EDIT" : "");
    EXPECT_EQ(canvas.Invalidated > 0, c.Changed);
    // Leftover answers would mean a prompt was skipped.
    EXPECT_TRUE(ui.Files.empty()) << "every prompt asked";
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_TRUE(Objects().empty()) << "text objects are never touched";
}

// Builds a map that negates X, Y or both, and keeps Z.
const auto Negate = [](bool x, bool y) {
    return [x, y](Point3 p) { return Point3{x ? -p.X : p.X, y ? -p.Y : p.Y, p.Z}; };
};
const auto Move = [](double dx, double dy) {
    return [dx, dy](Point3 p) { return Point3{p.X + dx, p.Y + dy, p.Z}; };
};
// Scales about the origin: with 25.4, the line start (1, 2) becomes (25.4, 50.8).
const auto Scale = [](double f) { return [f](Point3 p) { return Point3{p.X * f, p.Y * f, p.Z}; }; };

// The cases that apply a command twice still count as changes, because each run modifies the
// project even when the drawing ends up as it began. Text with no leading number, such as "left"
// or "", moves nothing and leaves the project unmodified.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundCommandTable,
    ::testing::Values(
        CommandCase{"FlipX", {"miBGFlipX"}, {}, Mapped(Negate(true, false), true), true},
        // The clockwise arc turns counter-clockwise about the mirrored centre (10, -10).
        CommandCase{"FlipY", {"miBGFlipY"}, {}, Mapped(Negate(false, true), true), true},
        CommandCase{"FlipXTwiceRestores", {"miBGFlipX", "miBGFlipX"}, {}, Drawing(), true},
        CommandCase{"FlipYTwiceRestores", {"miBGFlipY", "miBGFlipY"}, {}, Drawing(), true},
        CommandCase{"InchToMM", {"miBGScaleInchToMM"}, {}, Mapped(Scale(25.4), false), true},
        CommandCase{"MMToInch", {"miBGScaleMMtoInch"}, {}, Mapped(Scale(1 / 25.4), false), true},
        CommandCase{
            "InchToMMAndBack", {"miBGScaleInchToMM", "miBGScaleMMtoInch"}, {}, Drawing(), true},
        // A unit after the number is ignored; Cancel of X still asks for Y.
        CommandCase{"ShiftXWithUnit",
                    {"miBGShift"},
                    {"12.5mm", std::nullopt},
                    Mapped(Move(12.5, 0), false),
                    true},
        CommandCase{
            "CancelXThenY", {"miBGShift"}, {std::nullopt, "-3"}, Mapped(Move(0, -3), false), true},
        CommandCase{"ShiftBoth", {"miBGShift"}, {"1", "2"}, Mapped(Move(1, 2), false), true},
        CommandCase{"NoNumbersMoveNothing", {"miBGShift"}, {"left", ""}, Drawing(), false}),
    [](const ::testing::TestParamInfo<CommandCase>& param) {
        return std::string(param.param.Name);
    });

TEST_F(BackgroundCommands, ShiftPromptsHaveTheirTitlesAndTexts) {
    OpenDrawing(Drawing());
    // Both prompts are cancelled; the test checks only that each was shown with its title and
    // text.
    ui.Files = {std::nullopt, std::nullopt};
    editor.RunCommand("miBGShift");
    const auto prompts = ui.CallsOf("text");
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].Title, "Shift X");
    EXPECT_EQ(prompts[0].Text, "Enter X shift amount");
    EXPECT_EQ(prompts[1].Title, "Shift Y");
    EXPECT_EQ(prompts[1].Text, "Enter Y shift amount");
}

TEST_F(BackgroundCommands, DeleteAsksAndOnlyYesDeletes) {
    OpenDrawing(Drawing());
    // No must leave both the drawing and the modified flag untouched.
    ui.Answers = {Answer::No};
    editor.RunCommand("miBGDelete");
    EXPECT_EQ(Background(), Drawing());
    EXPECT_FALSE(editor.IsModified());

    ui.Answers = {Answer::Yes};
    editor.RunCommand("miBGDelete");
    EXPECT_TRUE(Background().empty());
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    EXPECT_GT(canvas.Invalidated, 0);
    // Both runs asked a yes/no question titled with the application title, and no three-button
    // question was used.
    const auto questions = ui.CallsOf("yesno");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].Title, settings.AppTitle);
    EXPECT_TRUE(ui.CallsOf("ask").empty()) << "no Cancel button";
}

TEST_F(BackgroundCommands, UndoBringsBackTheDrawingAChangeOrDeleteReplaced) {
    OpenDrawing(Drawing());
    // Keeps a handle to the drawing's shared storage, so undo can be checked to bring back the
    // same list rather than an equal copy.
    const auto before = editor.Document().BackgroundDrawing.Share();
    editor.RunCommand("miBGFlipX");
    ui.Answers = {Answer::Yes};
    editor.RunCommand("miBGDelete");
    ASSERT_TRUE(Background().empty());

    // The first undo reverses the delete and restores the flipped drawing; the second reverses the
    // flip.
    editor.Undo();
    ExpectNear(Background(), Mapped(Negate(true, false), true));
    editor.Undo();
    EXPECT_EQ(editor.Document().BackgroundDrawing.Share(), before) << "shared, not copied";
    // Undoing every step returns to the state the file was opened in, so the modified flag clears.
    EXPECT_FALSE(editor.IsModified()) << "back at the state opened";
    EXPECT_FALSE(editor.CanUndoNow());
    // Two redos reapply the flip and the delete, and the project is modified again.
    editor.Redo();
    editor.Redo();
    EXPECT_TRUE(Background().empty());
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
}

TEST_F(BackgroundCommands, APendingTextEditIsAStepOfItsOwnBeforeTheBackgroundStep) {
    OpenDrawing(Drawing());
    InsertTexts(1);
    // The edit is pending, not yet an undo step; running the background command commits it as a
    // step of its own first.
    editor.TextEdited("Plate");
    ui.Answers = {Answer::Yes};
    editor.RunCommand("miBGDelete");
    // One undo reverses only the delete, and the committed text edit stays.
    editor.Undo();
    EXPECT_EQ(Background(), Drawing());
    EXPECT_EQ(Object(1).Text, "Plate") << "the text edit is undone by the next step";
    editor.Undo();
    EXPECT_EQ(Object(1).Text, "New Text 1");
    EXPECT_EQ(Background(), Drawing());
}

TEST_F(BackgroundCommands, EmptyBackgroundOnlyRedrawsAndShiftStillAsksBoth) {
    // No drawing is opened, so the background starts empty. The two answers are for the shift
    // command, which still asks both questions.
    ui.Files = {"5", "6"};
    for (const char* id : {"miBGFlipX", "miBGFlipY", "miBGShift", "miBGScaleMMtoInch",
                           "miBGScaleInchToMM", "miBGDelete"}) {
        canvas.Invalidated = 0;
        editor.RunCommand(id);
        EXPECT_GT(canvas.Invalidated, 0) << id;
    }
    // Only the shift asked for text, and the delete asked nothing because there was nothing to
    // delete.
    EXPECT_EQ(ui.Count("text"), 2);
    EXPECT_EQ(ui.Count("yesno"), 0) << "nothing to delete, nothing asked";
    EXPECT_TRUE(Background().empty());
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(BackgroundCommands, OverflowShowsAMessageAndChangesNothing) {
    OpenDrawing(Drawing());
    // 1 + 1.7e308 is still finite, so this first shift succeeds without a warning.
    ui.Files = {"1.7e308", std::nullopt};
    editor.RunCommand("miBGShift");
    const GeometryList shifted = Background();
    ASSERT_EQ(ui.Count("warn"), 0);

    // Another 1.7e308 would pass the largest double, and so would scaling 1.7e308 by 25.4. Each is
    // refused with a warning, and the drawing is left unchanged.
    ui.Files = {"1.7e308", std::nullopt};
    editor.RunCommand("miBGShift");
    EXPECT_EQ(Background(), shifted);
    editor.RunCommand("miBGScaleInchToMM");
    EXPECT_EQ(Background(), shifted);
    const auto warnings = ui.CallsOf("warn");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].Text.find("out of range"), std::string::npos);
    EXPECT_NE(warnings[1].Text.find("out of range"), std::string::npos);
}

} // namespace
} // namespace vexo::test
