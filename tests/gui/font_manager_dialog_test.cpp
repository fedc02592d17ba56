// The font location manager on a real main window over the shipped fonts: folders added and
// removed, Del and F5 rescanning, closing refilling the main window's font list, and TrueType and
// stroke-font conversions into the per-user folder.
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "core/common/user_folders.h"
#include "gui/font_manager_dialog.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

class FontManagerWindowTest : public WindowTest {
protected:
    gui::FontManagerDialog* OpenManager() {
        Trigger("miManageFonts");
        auto* dialog = Window().findChild<gui::FontManagerDialog*>("frmFontManager");
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    static QTreeWidget* List(QWidget* dialog, const char* name) {
        return dialog->findChild<QTreeWidget*>(QLatin1String(name));
    }
    static QStringList Entries(QTreeWidget* list) {
        QStringList entries;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            entries << list->topLevelItem(i)->text(0);
        }
        return entries;
    }
    static void Run(QWidget* dialog, const char* action) {
        dialog->findChild<QAction*>(QLatin1String(action))->trigger();
    }
    QStringList MainFontList() {
        auto* fonts = Find<QComboBox>("cmbFonts");
        QStringList entries;
        for (int i = 0; i < fonts->count(); ++i) {
            entries << fonts->itemText(i);
        }
        return entries;
    }
};

TEST_F(FontManagerWindowTest, FoldersAddedTwiceRemovedOrRescannedByKeys) {
    Open();
    TempDir extra;
    extra.Write("zz.chr", "NCHR_41 5;\r\n");
    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* folders = List(dialog, "lvwFolders");
    QTreeWidget* fonts = List(dialog, "lvwFonts");
    EXPECT_EQ(folders->headerItem()->text(0), QStringLiteral("Folder"));
    EXPECT_EQ(fonts->headerItem()->text(0), QStringLiteral("Available Fonts"));
    const int shipped = fonts->topLevelItemCount();
    pickers.Folders = {extra.Path(), extra.Path()};
    Run(dialog, "mnuAddFolder");
    Run(dialog, "mnuAddFolder");
    EXPECT_EQ(Entries(folders).count(QString::fromStdString(extra.Path())), 2);
    EXPECT_EQ(Entries(fonts).count(QString::fromStdString(extra.File("zz.chr"))), 2);
    EXPECT_EQ(fonts->topLevelItemCount(), shipped + 2);

    extra.Write("yy.chr", "NCHR_41 5;\r\n");
    folders->clearSelection();
    QAction* remove = dialog->findChild<QAction*>(QStringLiteral("mnuRemoveFolder"));
    QAction* refresh = dialog->findChild<QAction*>(QStringLiteral("mnuRefresh"));
    EXPECT_EQ(remove->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    remove->trigger(); // nothing selected: still a rescan
    EXPECT_EQ(fonts->topLevelItemCount(), shipped + 4);
    extra.Write("xx.chr", "NCHR_41 5;\r\n");
    refresh->trigger();
    EXPECT_EQ(fonts->topLevelItemCount(), shipped + 6);

    folders->topLevelItem(folders->topLevelItemCount() - 1)->setSelected(true);
    ui.Answers = {Answer::Yes};
    remove->trigger();
    EXPECT_EQ(Entries(folders).count(QString::fromStdString(extra.Path())), 1);
    EXPECT_EQ(fonts->topLevelItemCount(), shipped + 3);
}

TEST_F(FontManagerWindowTest, DelAsksBeforeRemovingAndLongPathsShowWholeInTheirTooltip) {
    Open();
    TempDir extra;
    const std::string deep = extra.Path() + "/" + std::string(150, 'a') + "/engraving fonts";
    std::filesystem::create_directories(deep);
    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);
    pickers.Folders = {deep};
    Run(dialog, "mnuAddFolder");
    QTreeWidget* folders = List(dialog, "lvwFolders");
    const int count = folders->topLevelItemCount();
    QTreeWidgetItem* item = folders->topLevelItem(count - 1);
    ASSERT_EQ(item->text(0), QString::fromStdString(deep));
    const auto pressDel = [&] {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
        folders->setFocus();
        QTest::keyClick(folders, Qt::Key_Delete);
    };

    // Del asks first, naming the folder: No keeps it, still selected.
    folders->clearSelection();
    item->setSelected(true);
    ui.Answers = {Answer::No};
    pressDel();
    ASSERT_EQ(ui.Count("yesno"), 1);
    EXPECT_NE(ui.Calls.back().Text.find(deep), std::string::npos) << ui.Calls.back().Text;
    ASSERT_EQ(folders->topLevelItemCount(), count);
    ASSERT_EQ(folders->selectedItems(), QList<QTreeWidgetItem*>{item});

    // Too long for the list: cut in the middle, so the folder's own name stays in sight, and
    // shown whole as the tooltip.
    EXPECT_GT(folders->fontMetrics().horizontalAdvance(item->text(0)), folders->columnWidth(0));
    EXPECT_EQ(folders->textElideMode(), Qt::ElideMiddle);
    const QPoint at = folders->visualItemRect(item).center();
    QHelpEvent tip(QEvent::ToolTip, at, folders->viewport()->mapToGlobal(at));
    QApplication::sendEvent(folders->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(deep));
    QToolTip::hideText();

    // Yes removes it.
    ui.Answers = {Answer::Yes};
    pressDel();
    EXPECT_EQ(ui.Count("yesno"), 2);
    EXPECT_EQ(folders->topLevelItemCount(), count - 1);
}

TEST_F(FontManagerWindowTest, ClosingRefillsTheFontListWithoutTouchingTheProject) {
    Open();
    Trigger("miInsertNewText");
    ASSERT_EQ(Model().Document().TextObjects.size(), 1u);
    Window().Run([this] { Window().Model().RecordPendingChange(); });
    const std::string font = Model().Document().TextObjects[0].Font;
    const bool modified = Model().IsModified();

    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);
    QTreeWidget* folders = List(dialog, "lvwFolders");
    folders->selectAll();
    ui.Answers = {Answer::Yes};
    Run(dialog, "mnuRemoveFolder");
    EXPECT_EQ(folders->topLevelItemCount(), 0);
    EXPECT_EQ(List(dialog, "lvwFonts")->topLevelItemCount(), 0);
    EXPECT_NE(MainFontList(), QStringList{QStringLiteral("No Fonts Loaded")}); // not before close

    Run(dialog, "mnuExit");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(MainFontList(), QStringList{QStringLiteral("No Fonts Loaded")});
    EXPECT_EQ(Model().Document().TextObjects[0].Font, font);
    EXPECT_EQ(Model().IsModified(), modified);
}

TEST_F(FontManagerWindowTest, AConvertedFontIsSavedInThePerUserFolderAndListedAtOnce) {
    Open();
    const std::string user = UserFontFolder();
    ASSERT_EQ(state.Settings.FontFolders.back(), user);
    const std::string out = JoinPath(user, "dejavu_sans.chr");
    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);

    pickers.Fonts = {std::nullopt, FontPick{"DejaVu Sans"}, FontPick{"DejaVu Sans"}};
    ui.Files = {std::nullopt, JoinPath(user, "dejavu_sans")}; // typed without the ending
    Run(dialog, "mnuConvertTTF");                             // font chooser cancelled
    Run(dialog, "mnuConvertTTF");                             // save chooser cancelled
    EXPECT_FALSE(PathExists(out));
    EXPECT_EQ(ui.Count("warn"), 0);

    Run(dialog, "mnuConvertTTF");
    // Codes 32-127, and the 123 Windows-1252 characters beyond them that DejaVu Sans has.
    EXPECT_EQ(ReadAllLines(out).value_or(std::vector<std::string>{}).size(), 96u + 123u);
    EXPECT_TRUE(Entries(List(dialog, "lvwFonts")).contains(QString::fromStdString(out)));
    dialog->close();
    EXPECT_TRUE(MainFontList().contains(QStringLiteral("DEJAVU_SANS.CHR")))
        << MainFontList().join(' ').toStdString();
}

TEST_F(FontManagerWindowTest, AConvertedStrokeFontIsListedHereAndInTheMainWindowAtOnce) {
    Open();
    Trigger("miInsertNewText");
    const std::string font = Model().Document().TextObjects[0].Font;
    const bool modified = Model().IsModified();
    const std::string out = JoinPath(UserFontFolder(), "handmade.chr");
    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);

    ui.Files = {DataFile("fonts/handmade.lff"), out};
    Run(dialog, "mnuConvertStrokeFont");
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_TRUE(PathExists(out));
    EXPECT_TRUE(Entries(List(dialog, "lvwFonts")).contains(QString::fromStdString(out)));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(MainFontList().contains(QStringLiteral("HANDMADE.CHR")))
        << MainFontList().join(' ').toStdString();
    EXPECT_EQ(Model().Document().TextObjects[0].Font, font);
    EXPECT_EQ(Model().IsModified(), modified);

    // Not a font: the reason is shown and nothing more is asked.
    ui.Files = {home.Write("notes.lff", "[zz]\n")};
    Run(dialog, "mnuConvertStrokeFont");
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_TRUE(ui.CallsOf("warn").front().Text.starts_with(StrokeFontNotConverted));
    EXPECT_EQ(ui.Count("save"), 1);
}

TEST_F(FontManagerWindowTest, ACffFontShowsUnsupportedFontStyleAndWritesNothing) {
    Open();
    gui::FontManagerDialog* dialog = OpenManager();
    ASSERT_NE(dialog, nullptr);
    pickers.Fonts = {FontPick{"Cantarell"}};
    Run(dialog, "mnuConvertTTF");
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_NE(ui.CallsOf("warn").front().Text.find("Unsupported Font Style"), std::string::npos);
    EXPECT_EQ(ui.Count("save"), 0);
    EXPECT_FALSE(std::filesystem::exists(JoinPath(UserFontFolder(), "cantarell.chr")));
}

} // namespace
} // namespace vexo::test
