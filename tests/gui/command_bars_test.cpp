// The menus and toolbars as the user meets them: one action per command id, its caption and
// shortcut, its description in the message pane, and the states the model gives.
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "core/editor/command_table.h"
#include "gui/qt_text.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

using CommandBarsTest = WindowTest;

TEST_F(CommandBarsTest, EveryCommandIsOneActionWithCaptionShortcutAndDescription) {
    Open();
    for (const CommandInfo& command : Commands()) {
        const std::string id(command.Id);
        const QList<QAction*> found = Window().findChildren<QAction*>(QString::fromStdString(id));
        ASSERT_EQ(found.size(), 1) << id;
        QAction* action = found.front();
        if (command.Id != "miUndo" && command.Id != "miRedo" && command.Id != "tlEditUndo" &&
            command.Id != "tlEditRedo") {
            EXPECT_EQ(action->text(), gui::FromCore(command.Caption)) << id;
        }
        EXPECT_TRUE(action->statusTip().isEmpty()) << id; // never Qt's temporary tips
        if (!command.Shortcuts[0].empty()) {
            EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                      gui::FromCore(command.Shortcuts[0]))
                << id;
        }
        // Hovering writes the description, which the pane keeps afterwards.
        emit action->hovered();
        EXPECT_EQ(Message(), gui::FromCore(command.Description)) << id;
    }
    EXPECT_EQ(Action("miOpenProject")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(Action("miSaveProject")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Action("miInsertNewText")->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(Action("miRedo")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    // The three toolbars hold the tool ids; the File menu holds the recent projects.
    for (const char* bar : {"tlbFile", "tlbEdit", "tlbView"}) {
        EXPECT_NE(Find<QToolBar>(bar), nullptr);
    }
    EXPECT_TRUE(Find<QToolBar>("tlbEdit")->actions().contains(Action("tlEditUndo")));
    EXPECT_NE(Find<QMenu>("tlbRecentFiles"), nullptr);
}

TEST_F(CommandBarsTest, UndoAndRedoFollowTheHistory) {
    Open();
    auto expectUndoRedo = [this](const char* undo, bool canUndo, const char* redo, bool canRedo) {
        for (const char* id : {"miUndo", "tlEditUndo"}) {
            EXPECT_EQ(Action(id)->text(), QLatin1String(undo)) << id;
            EXPECT_EQ(Action(id)->toolTip(), QLatin1String(undo)) << id;
            EXPECT_EQ(Action(id)->isEnabled(), canUndo) << id;
        }
        for (const char* id : {"miRedo", "tlEditRedo"}) {
            EXPECT_EQ(Action(id)->text(), QLatin1String(redo)) << id;
            EXPECT_EQ(Action(id)->isEnabled(), canRedo) << id;
        }
    };
    expectUndoRedo("Can't Undo", false, "Can't Redo", false);
    Trigger("miInsertNewText");
    expectUndoRedo("Undo", true, "Can't Redo", false);
    Trigger("tlEditUndo");
    EXPECT_TRUE(Model().Document().TextObjects.empty());
    expectUndoRedo("Can't Undo", false, "Redo", true);
    Trigger("miRedo");
    EXPECT_EQ(Model().Document().TextObjects.size(), 1u);
    ui.Answers = {Answer::No};
    Trigger("miNewProject");
    expectUndoRedo("Can't Undo", false, "Can't Redo", false);
}

TEST_F(CommandBarsTest, GridAndSnapAreStoredTheMomentTheyAreToggled) {
    Open();
    QAction* grid = Action("miGridOn");
    ASSERT_TRUE(grid->isCheckable());
    EXPECT_TRUE(grid->isChecked());
    grid->trigger();
    EXPECT_FALSE(grid->isChecked());
    store->Sync();
    EXPECT_EQ(QtSettingsStore(iniPath).Read("General", "Grid On", ""), "0");
    grid->trigger();
    EXPECT_EQ(store->Read("General", "Grid On", ""), "-1");
    Trigger("miSnapOn");
    EXPECT_FALSE(Action("miSnapOn")->isChecked());
    EXPECT_EQ(store->Read("General", "Snap On", ""), "0");
}

TEST_F(CommandBarsTest, SelectingShowsNoEditMark) {
    Open();
    Trigger("miInsertNewText");
    Trigger("miInsertNewText");
    ui.Files = {home.File("two.vxp")};
    Trigger("miSaveProjectAs");
    EXPECT_TRUE(Find<QLabel>("sbarEdit")->text().isEmpty());
    Trigger("miSelectAll");
    EXPECT_TRUE(Find<QLabel>("sbarEdit")->text().isEmpty());
    EXPECT_FALSE(Window().isWindowModified());
    Trigger("miDeleteSelectedText");
    EXPECT_EQ(Find<QLabel>("sbarEdit")->text(), QStringLiteral("EDIT"));
    EXPECT_TRUE(Window().isWindowModified());
    EXPECT_EQ(Message(), QStringLiteral("Deleted 2 text objects"));
}

TEST_F(CommandBarsTest, AFreshWindowDisablesOnlyUndoAndRedo) {
    Open();
    for (const CommandInfo& command : Commands()) {
        const bool undoOrRedo = command.Id == "miUndo" || command.Id == "miRedo" ||
                                command.Id == "tlEditUndo" || command.Id == "tlEditRedo";
        EXPECT_NE(Action(std::string(command.Id).c_str())->isEnabled(), undoOrRedo) << command.Id;
    }
}

} // namespace
} // namespace vexo::test
