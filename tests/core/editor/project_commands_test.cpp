// New, Open, Open Recent and Close with scripted answers, and Save / Save As on real files.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/fonts/font_library.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

// The exact wording the editor must use to ask before a command drops a modified project; each ask
// is compared with it character for character.
constexpr std::string_view SaveQuestion =
    "The current project has changed!\r\nDo you want to save the current project?";

enum class Command { New, Open, OpenRecent, Close };

// One row of the matrix: the command to run, the scripted answer to the save question, whether the
// save is made to fail, and the outcome expected.
struct MatrixCase {
    const char* Name;
    Command Run;
    Answer Reply;
    // When true, the save path lies below a regular file, so the write cannot succeed and the
    // editor warns once.
    bool SaveFails;
    // Whether the command carries on; for Close this is the value RequestClose returns.
    bool GoesOn;
};

class SaveQuestionMatrix : public EditorTest, public ::testing::WithParamInterface<MatrixCase> {
protected:
    // An opened project B in the recent list, then a new untitled project with one text.
    void SetUp() override {
        // Opening B puts it at position 0 of the recent list, which is the entry RF0 reopens in
        // the OpenRecent rows.
        projectB = dir.Write("b.vxp", "[Vexograph Project File]\r\n\r\n[Text Object]\r\nFont = " +
                                          DefaultFontPath(settings.ProgramFolder) +
                                          "\r\nText = \"B\"\r\n\r\n");
        ASSERT_TRUE(editor.OpenProjectFile(projectB));
        // Neither the just-opened B nor the empty new project is modified, so no question is asked
        // here; the inserted text then makes every command meet the question exactly once.
        editor.NewProject();
        InsertTexts(1);
        ASSERT_TRUE(editor.IsModified());
    }

    TempDir dir;
    std::string projectB;
};

TEST_P(SaveQuestionMatrix, SavesAsAnsweredAndGoesOnOnlyWhenAllowed) {
    const MatrixCase& c = GetParam();
    ui.Answers.push_back(c.Reply);
    const std::string savedPath =
        c.SaveFails ? dir.Write("plain", "x") + "/saved.vxp" : dir.File("saved.vxp");
    // Only a Yes for the untitled project opens a save chooser, so a name for it is queued only in
    // that case.
    if (c.Reply == Answer::Yes) {
        ui.Files.push_back(savedPath);
    }
    // Open's own chooser is queued after the save name and only where it is reached; Cancel and a
    // failed save stop before it.
    if (c.Run == Command::Open && c.GoesOn) {
        ui.Files.push_back(projectB);
    }
    bool closes = false;
    switch (c.Run) {
    case Command::New:
        editor.NewProject();
        break;
    case Command::Open:
        editor.OpenProject();
        break;
    case Command::OpenRecent:
        EXPECT_TRUE(editor.RunCommand("RF0"));
        break;
    case Command::Close:
        closes = editor.RequestClose();
        break;
    }
    ASSERT_EQ(ui.CallsOf("ask").size(), 1u);
    EXPECT_EQ(ui.CallsOf("ask")[0].Text, SaveQuestion);
    EXPECT_EQ(ui.CallsOf("ask")[0].Title, "Vexograph v2.61");
    // An empty queue shows that each chooser answer was used and that no extra chooser appeared,
    // such as Open's chooser after a stop.
    EXPECT_TRUE(ui.Files.empty()) << "every scripted chooser was used";
    EXPECT_EQ(std::filesystem::exists(savedPath), c.Reply == Answer::Yes && !c.SaveFails);
    EXPECT_EQ(ui.CallsOf("warn").size(), c.SaveFails ? 1u : 0u);

    if (c.Run == Command::Close) {
        EXPECT_EQ(closes, c.GoesOn);
    } else if (c.GoesOn) {
        // New leaves no objects, while Open and OpenRecent load B's single text.
        const bool opens = c.Run != Command::New;
        ASSERT_EQ(Objects().size(), opens ? 1u : 0u);
        if (opens) {
            EXPECT_EQ(Object(1).Text, "B");
            EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - " + projectB);
        }
        // A fresh or freshly opened project starts unmodified with no undo history.
        EXPECT_FALSE(editor.IsModified());
        EXPECT_FALSE(editor.CanUndoNow());
    }
    // When the command stops, the untitled project is left exactly as it was: its one text, "EDIT"
    // still shown and the Untitled caption.
    if (!c.GoesOn) {
        ASSERT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Object(1).Text, "New Text 1");
        EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
        EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - Untitled");
    }
}

// Four commands each meet Yes, a failing Yes, No and Cancel, giving 16 rows; the lambda names
// every row after its Name field so a failure points at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveQuestionMatrix,
    ::testing::Values(MatrixCase{"NewYes", Command::New, Answer::Yes, false, true},
                      MatrixCase{"NewYesSaveFails", Command::New, Answer::Yes, true, false},
                      MatrixCase{"NewNo", Command::New, Answer::No, false, true},
                      MatrixCase{"NewCancel", Command::New, Answer::Cancel, false, false},
                      MatrixCase{"OpenYes", Command::Open, Answer::Yes, false, true},
                      MatrixCase{"OpenYesSaveFails", Command::Open, Answer::Yes, true, false},
                      MatrixCase{"OpenNo", Command::Open, Answer::No, false, true},
                      MatrixCase{"OpenCancel", Command::Open, Answer::Cancel, false, false},
                      MatrixCase{"RecentYes", Command::OpenRecent, Answer::Yes, false, true},
                      MatrixCase{"RecentYesSaveFails", Command::OpenRecent, Answer::Yes, true,
                                 false},
                      MatrixCase{"RecentNo", Command::OpenRecent, Answer::No, false, true},
                      MatrixCase{"RecentCancel", Command::OpenRecent, Answer::Cancel, false, false},
                      MatrixCase{"CloseYes", Command::Close, Answer::Yes, false, true},
                      MatrixCase{"CloseYesSaveFails", Command::Close, Answer::Yes, true, false},
                      MatrixCase{"CloseNo", Command::Close, Answer::No, false, true},
                      MatrixCase{"CloseCancel", Command::Close, Answer::Cancel, false, false}),
    [](const auto& test) { return std::string(test.param.Name); });

using ProjectCommands = EditorTest;

TEST_F(ProjectCommands, AnUnmodifiedProjectIsNeverQuestioned) {
    // The open chooser is answered with nothing, so nothing is loaded; no question appears at any
    // step because nothing was ever modified.
    ui.Files.push_back(std::nullopt);
    editor.OpenProject();
    editor.NewProject();
    EXPECT_TRUE(editor.RequestClose());
    EXPECT_TRUE(ui.CallsOf("ask").empty());
}

TEST_F(ProjectCommands, OnlyRealChangesSinceTheSaveAreQuestioned) {
    TempDir dir;
    InsertTexts(1);
    ui.Files.push_back(dir.File("a.vxp"));
    ASSERT_TRUE(editor.SaveProjectAs());
    // The text is edited and then restored to its saved value. RequestClose asks nothing, so being
    // modified is judged against the saved state and not by counting edits.
    editor.TextEdited("New Text 1x");
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    editor.TextEdited("New Text 1");
    EXPECT_TRUE(editor.RequestClose());
    EXPECT_TRUE(ui.CallsOf("ask").empty());
}

TEST_F(ProjectCommands, SaveAsSetsPathCaptionAndRecentList) {
    TempDir dir;
    EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - Untitled");
    InsertTexts(1);
    const std::string path = dir.File("plate.vxp");
    // The save adds ".vxp", so the caption, the recent list and the written file all use
    // plate.vxp.
    ui.Files.push_back(dir.File("plate")); // typed without the ending
    ASSERT_TRUE(editor.SaveProjectAs());
    EXPECT_EQ(ui.CallsOf("save")[0].Title, "Save Vexograph Project");
    EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - " + path);
    EXPECT_EQ(editor.Recent().At(0), path);
    EXPECT_EQ(editor.StatusBar().Edit, "");
    EXPECT_NE(ReadBytes(path).find("Text = \"New Text 1\""), std::string::npos);
    // Save writes to the same path without asking again.
    editor.NumberEdited(NumberField::Height, "2");
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_NE(ReadBytes(path).find("Height = 2.0"), std::string::npos);
    // Still only one save dialog, since Save reused the path chosen by Save As.
    EXPECT_EQ(ui.CallsOf("save").size(), 1u);
}

TEST_F(ProjectCommands, SaveAsThatCannotWriteSaysWhyAndChangesNothing) {
    TempDir dir;
    InsertTexts(1);
    // The parent of this path is a regular file, so the write fails.
    ui.Files.push_back(dir.Write("plain", "x") + "/plate.vxp"); // a regular file as folder
    EXPECT_FALSE(editor.SaveProjectAs());
    ASSERT_EQ(ui.CallsOf("warn").size(), 1u);
    const std::string warning = ui.CallsOf("warn")[0].Text;
    // 21 is the length of "Error writing file!\r\n": 19 characters and a line break.
    EXPECT_EQ(warning.substr(0, 21), "Error writing file!\r\n");
    EXPECT_GT(warning.size(), 21u); // the reason follows
    EXPECT_EQ(ui.CallsOf("warn")[0].Title, "Vexograph v2.61");
    EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - Untitled");
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    // A failed Save As leaves the path, caption, modified mark and recent list as they were.
    EXPECT_TRUE(editor.Recent().Entries().empty());
}

TEST_F(ProjectCommands, SaveThatCannotWriteSaysWhyAndKeepsTheOldFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    // Saving through a symbolic link lets the test swap the link for a file later while the real
    // copy stays readable for comparison.
    std::filesystem::create_directory_symlink(dir.File("real"), dir.File("link"));
    InsertTexts(1);
    const std::string path = dir.File("link") + "/plate.vxp";
    ui.Files.push_back(path);
    ASSERT_TRUE(editor.SaveProjectAs());
    const std::string saved = ReadBytes(dir.File("real") + "/plate.vxp");

    // The folder the project was saved into is gone; a regular file stands in its place.
    std::filesystem::remove(dir.File("link"));
    // The saved path now leads through a regular file, so the next Save must fail.
    dir.Write("link", "not a folder");
    // A further change, so there is something to save.
    InsertTexts(1);
    EXPECT_FALSE(editor.SaveProject());
    ASSERT_EQ(ui.CallsOf("warn").size(), 1u);
    EXPECT_EQ(ui.CallsOf("warn")[0].Text.substr(0, 21), "Error writing file!\r\n");
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - " + path);
    // The failed Save leaves the earlier file byte for byte unchanged.
    EXPECT_EQ(ReadBytes(dir.File("real") + "/plate.vxp"), saved);
}

TEST_F(ProjectCommands, OpenShowsTheLastNameAndStartsANewHistory) {
    TempDir dir;
    InsertTexts(2);
    const std::string path = dir.File("two.vxp");
    ui.Files.push_back(path);
    ASSERT_TRUE(editor.SaveProjectAs());
    ui.Answers.push_back(Answer::No);
    editor.NewProject();
    ui.Files.push_back(path);
    editor.OpenProject();
    const auto opens = ui.CallsOf("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].Title, "Open Vexograph Project");
    // The open dialog is seeded with the name last chosen in any file dialog, here the Save As
    // path.
    EXPECT_EQ(opens[0].Text, path); // the name last chosen in a file dialog
    ASSERT_EQ(Objects().size(), 2u);
    // Opened objects are laid out afresh, matching what FreshLayout computes.
    EXPECT_EQ(Object(2).Elements, FreshLayout(Object(2)));
    EXPECT_FALSE(editor.StateOf("miUndo").Enabled);
    EXPECT_FALSE(editor.StateOf("miRedo").Enabled);
    EXPECT_EQ(canvas.ZoomedToExtents, 1);
}

TEST_F(ProjectCommands, AFileThatIsNoProjectChangesNothing) {
    TempDir dir;
    InsertTexts(1);
    // Without the header line the file is rejected as "Invalid File Format!".
    const std::string foreign = dir.Write("notes.vxp", "just some notes\r\n");
    EXPECT_FALSE(editor.OpenProjectFile(foreign));
    // The header is present, but the test expects this alignment value to be refused with "Error
    // reading file!".
    const std::string unreadable = dir.Write(
        "big.vxp", "[Vexograph Project File]\r\n[Text Object]\r\nText Alignment = 1e20\r\n");
    EXPECT_FALSE(editor.OpenProjectFile(unreadable));
    const auto warnings = ui.CallsOf("warn");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].Title, "Vexograph");
    EXPECT_EQ(warnings[0].Text, "Invalid File Format!\r\n\r\n");
    EXPECT_EQ(warnings[1].Text.substr(0, 21), "Error reading file!\r\n");
    // Both failed opens leave the untitled project, its undo step and the empty recent list
    // untouched.
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(editor.Caption(), "Vexograph v2.61 - Untitled");
    EXPECT_TRUE(editor.StateOf("miUndo").Enabled);
    EXPECT_TRUE(editor.Recent().Entries().empty());
}

TEST_F(ProjectCommands, ARecentProjectDeletedLaterIsReportedAndRemoved) {
    TempDir dir;
    const std::string path = dir.File("gone.vxp");
    ui.Files.push_back(path);
    // An empty project can be saved, which puts its path in the recent list.
    ASSERT_TRUE(editor.SaveProjectAs());
    std::filesystem::remove(path);
    // RF0 still reports the command as handled, but it warns that the file is gone and removes the
    // entry.
    EXPECT_TRUE(editor.RunCommand("RF0"));
    ASSERT_EQ(ui.CallsOf("warn").size(), 1u);
    EXPECT_EQ(ui.CallsOf("warn")[0].Text, "This project file no longer exists: " + path);
    EXPECT_TRUE(editor.Recent().Entries().empty());
}

TEST_F(ProjectCommands, NewEmptiesTheDrawingAndShowsTheStartView) {
    InsertTexts(2);
    ui.Answers.push_back(Answer::No);
    editor.NewProject();
    EXPECT_TRUE(Objects().empty());
    // New shows the start view once, disables the panel and clears the modified mark.
    EXPECT_EQ(canvas.StartViews, 1);
    EXPECT_FALSE(editor.Panel().Enabled);
    EXPECT_EQ(editor.StatusBar().Edit, "");
}

TEST_F(ProjectCommands, ClosingWritesTheSettingsAndRecentProjects) {
    TempDir dir;
    ui.Files.push_back(dir.File("a.vxp"));
    ASSERT_TRUE(editor.SaveProjectAs());
    ASSERT_TRUE(editor.RequestClose());
    editor.WriteSettingsAtExit();
    // All recent keys are written at exit; unused ones, up to File20, hold an empty string.
    EXPECT_EQ(store.Read("Recent Files", "File00", "?"), dir.File("a.vxp"));
    EXPECT_EQ(store.Read("Recent Files", "File20", "?"), "");
    // Numeric settings are stored with five decimals, as in "2.00000".
    EXPECT_EQ(store.Read("G Code Settings", "Z Retract", "?"), "2.00000");
}

} // namespace
} // namespace vexo::test
