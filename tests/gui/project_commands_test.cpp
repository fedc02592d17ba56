// The project commands through their actions, with scripted answers: the save question before
// work is discarded, failing writes that change nothing, the caption and the recent projects.
#include <cstdio>

#include <QLabel>
#include <QMenu>

#include "window_fixture.h"

namespace vexo::test {
namespace {

using ProjectCommandsTest = WindowTest;

constexpr const char* SaveQuestion =
    "The current project has changed!\r\nDo you want to save the current project?";

// New and Open over a modified project, for each answer to the save question.
struct GuardCase {
    const char* Command;
    Answer Reply;
    bool SaveSucceeds; // only with Yes: the file chooser gives a writable or an unwritable path
    bool GoesOn;       // the command replaced the project
};

class SaveQuestionTest : public WindowTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(SaveQuestionTest, GuardsTheCommand) {
    const GuardCase c = GetParam();
    const std::string other = home.Write("other.vxp", "[Vexograph Project File]\r\n");
    Open();
    Trigger("miInsertNewText");
    ui.Answers = {c.Reply};
    if (c.Reply == Answer::Yes) {
        // A path below a file cannot be written, even by root.
        ui.Files.push_back(c.SaveSucceeds ? home.File("saved.vxp")
                                          : home.Write("file", "x") + "/saved.vxp");
    }
    if (c.GoesOn && std::string(c.Command) == "miOpenProject") {
        ui.Files.push_back(other);
    }
    Trigger(c.Command);
    ASSERT_EQ(ui.Count("ask"), 1);
    EXPECT_EQ(ui.Calls.front().Text, SaveQuestion);
    EXPECT_EQ(ui.Calls.front().Title, "Vexograph v2.61");
    EXPECT_EQ(Model().Document().TextObjects.empty(), c.GoesOn);
    EXPECT_EQ(Find<QLabel>("sbarEdit")->text().isEmpty(), c.GoesOn);
    if (c.Reply == Answer::Yes && !c.SaveSucceeds) {
        ASSERT_EQ(ui.Count("warn"), 1);
        EXPECT_EQ(ui.Calls.back().Text.rfind("Error writing file!\r\n", 0), 0u);
        EXPECT_EQ(Caption(), QStringLiteral("Vexograph v2.61 - Untitled"));
    }
}

INSTANTIATE_TEST_SUITE_P(NewAndOpen, SaveQuestionTest,
                         ::testing::Values(GuardCase{"miNewProject", Answer::Yes, true, true},
                                           GuardCase{"miNewProject", Answer::Yes, false, false},
                                           GuardCase{"miNewProject", Answer::No, false, true},
                                           GuardCase{"miNewProject", Answer::Cancel, false, false},
                                           GuardCase{"tlFileOpen", Answer::Cancel, false, false},
                                           GuardCase{"miOpenProject", Answer::No, false, true},
                                           GuardCase{"miOpenProject", Answer::Yes, false, false}));

TEST_F(ProjectCommandsTest, CaptionFollowsThePathAndFailedSavesChangeNothing) {
    Open();
    EXPECT_EQ(Caption(), QStringLiteral("Vexograph v2.61 - Untitled"));
    EXPECT_FALSE(Window().isWindowModified());
    Trigger("miInsertNewText");
    EXPECT_TRUE(Window().isWindowModified());
    const std::string path = home.File("plate.vxp");
    ui.Files = {path};
    Trigger("tlFileSaveAs");
    EXPECT_EQ(Caption(), QStringLiteral("Vexograph v2.61 - ") + QString::fromStdString(path));
    EXPECT_FALSE(Window().isWindowModified());
    const std::string written = ReadBytes(path);

    // Save into a path that cannot be written says why and leaves everything as it was.
    Trigger("miInsertNewText");
    const std::string blocked = home.Write("blocker", "x") + "/plate.vxp";
    ui.Files = {blocked};
    Trigger("miSaveProjectAs");
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text.rfind("Error writing file!\r\n", 0), 0u);
    EXPECT_EQ(Caption(), QStringLiteral("Vexograph v2.61 - ") + QString::fromStdString(path));
    EXPECT_EQ(Find<QLabel>("sbarEdit")->text(), QStringLiteral("EDIT"));
    EXPECT_EQ(ReadBytes(path), written);

    // Undo right after a save shows the project differs from its file; Redo clears it again.
    Trigger("miSaveProject");
    EXPECT_TRUE(Find<QLabel>("sbarEdit")->text().isEmpty());
    Trigger("miUndo");
    EXPECT_EQ(Find<QLabel>("sbarEdit")->text(), QStringLiteral("EDIT"));
    Trigger("miRedo");
    EXPECT_TRUE(Find<QLabel>("sbarEdit")->text().isEmpty());
}

TEST_F(ProjectCommandsTest, RecentProjectsOpenFromTheirMenuAndVanishWhenDeleted) {
    const std::string kept = home.Write("kept.vxp", "[Vexograph Project File]\r\n");
    const std::string gone = home.Write("gone.vxp", "[Vexograph Project File]\r\n");
    {
        // An entry whose file no longer exists is dropped at start; the others close up.
        QtSettingsStore seed(iniPath);
        seed.Write("Recent Files", "File00", home.File("never.vxp"));
        seed.Write("Recent Files", "File03", kept);
    }
    Open();
    ASSERT_EQ(Find<QMenu>("tlbRecentFiles")->actions().size(), 1);
    EXPECT_EQ(Find<QMenu>("tlbRecentFiles")->actions()[0]->objectName(), QStringLiteral("RF0"));
    ui.Files = {gone, kept};
    Trigger("miOpenProject");
    Trigger("miOpenProject");
    auto* recent = Find<QMenu>("tlbRecentFiles");
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->objectName(), QStringLiteral("RF0"));
    EXPECT_EQ(recent->actions()[0]->text(), QString::fromStdString(kept));
    std::remove(gone.c_str());
    recent->actions()[1]->trigger();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_NE(ui.Calls.back().Text.find(gone), std::string::npos);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QString::fromStdString(kept));
    EXPECT_EQ(Model().Document().ProjectPath, kept);
}

} // namespace
} // namespace vexo::test
