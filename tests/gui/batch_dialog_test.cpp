// The Batch dialog in the main window: opened from the File menu, it shows the first record on the
// canvas without touching the project, takes its folder from the scripted chooser and writes the
// programs on the window's job runner.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "canvas_fixture.h"
#include "core/common/paths.h"
#include "gui/batch_dialog.h"
#include "gui/canvas_widget.h"
#include "gui/qt_job_runner.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

using BatchDialogWindowTest = WindowTest;

TEST_F(BatchDialogWindowTest, PreviewsTheFirstRecordAndWritesTheProgramsLeavingTheProject) {
    Open();
    Trigger("miInsertNewText");
    Window().Run([&] { Window().Model().TextEdited("No {serial:03}"); });
    Window().Run([&] { Window().Model().RecordPendingChange(); });
    const std::vector<TextObject> before = Model().Document().TextObjects;
    const bool modified = Model().IsModified();
    const bool canRedo = Model().CanRedoNow();

    Trigger("miBatch");
    auto* dialog = Window().findChild<gui::BatchDialog*>(QStringLiteral("frmBatch"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    ASSERT_EQ(Window().Canvas().ShownTexts().size(), 1u);
    EXPECT_EQ(Window().Canvas().ShownTexts()[0].Text, "No 001");

    const std::string folder = JoinPath(home.Path(), "plates");
    pickers.Folders.push_back(folder);
    dialog->findChild<QPushButton*>(QStringLiteral("cmdBrowseFolder"))->click();
    EXPECT_EQ(dialog->Box(BatchBox::OutputFolder)->text(), QString::fromStdString(folder));
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSerial"))->click();
    QLineEdit* start = dialog->Box(BatchBox::SerialStart);
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("41"));
    QLineEdit* count = dialog->Box(BatchBox::SerialCount);
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    dialog->findChild<QPushButton*>(QStringLiteral("cmdPreview"))->click();
    EXPECT_EQ(Window().Canvas().ShownTexts()[0].Text, "No 041");
    EXPECT_TRUE(dialog->PreviewMessage().isEmpty()) << dialog->PreviewMessage().toStdString();
    SavePicture(dialog->grab().toImage(), "batch-dialog");
    SavePicture(Picture(Window().Canvas()), "batch-preview");

    dialog->findChild<QPushButton*>(QStringLiteral("cmdWrite"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Jobs().Busy(), 20000);
    QTRY_COMPARE(dialog->PreviewMessage(),
                 QString::fromStdString("Wrote 3 G-code programs in " + folder));
    for (const char* name : {"1.nc", "2.nc", "3.nc"}) {
        EXPECT_TRUE(PathExists(JoinPath(folder, name))) << name;
    }

    dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    QTRY_VERIFY(Window().findChild<gui::BatchDialog*>(QStringLiteral("frmBatch")) == nullptr);
    EXPECT_EQ(Window().Canvas().ShownTexts()[0].Text, "No {serial:03}");
    EXPECT_EQ(Model().Document().TextObjects, before);
    EXPECT_EQ(Model().IsModified(), modified);
    EXPECT_EQ(Model().CanRedoNow(), canRedo);
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(BatchDialogWindowTest, KeepsItsValuesAcrossOpeningsAndRestartsAndShowsTheFieldSyntax) {
    const auto openDialog = [this] {
        Trigger("miBatch");
        auto* dialog = Window().findChild<gui::BatchDialog*>(QStringLiteral("frmBatch"));
        EXPECT_TRUE(dialog != nullptr && QTest::qWaitForWindowExposed(dialog));
        return dialog;
    };
    const auto closeDialog = [this](gui::BatchDialog* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        QTRY_VERIFY(Window().findChild<gui::BatchDialog*>(QStringLiteral("frmBatch")) == nullptr);
    };
    const auto expectKept = [](gui::BatchDialog* dialog) {
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("chkSerial"))->isChecked());
        EXPECT_EQ(dialog->Box(BatchBox::SerialStart)->text(), QStringLiteral("41"));
        EXPECT_EQ(dialog->Box(BatchBox::OutputFolder)->text(), QStringLiteral("/srv/plates"));
        EXPECT_EQ(dialog->Box(BatchBox::NamePattern)->text(), QStringLiteral("p{row}.nc"));
    };
    Open();
    gui::BatchDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* syntax = dialog->findChild<QLabel*>(QStringLiteral("lblFieldSyntax"));
    ASSERT_NE(syntax, nullptr);
    EXPECT_TRUE(syntax->isVisible());
    for (const char* field : {"{row}", "{serial:05}", "{date}", "{col:Name}", "{{"}) {
        EXPECT_TRUE(syntax->text().contains(QLatin1String(field))) << field;
    }
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSerial"))->click();
    QLineEdit* start = dialog->Box(BatchBox::SerialStart);
    start->selectAll();
    QTest::keyClicks(start, QStringLiteral("41"));
    QTest::keyClicks(dialog->Box(BatchBox::OutputFolder), QStringLiteral("/srv/plates"));
    QLineEdit* pattern = dialog->Box(BatchBox::NamePattern);
    pattern->selectAll();
    QTest::keyClicks(pattern, QStringLiteral("p{row}.nc"));
    SavePicture(dialog->grab().toImage(), "batch-dialog-syntax");
    closeDialog(dialog);

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    expectKept(dialog);
    closeDialog(dialog);

    ASSERT_TRUE(Close());
    Open(); // a new start over the same settings file
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    expectKept(dialog);
}

} // namespace
} // namespace vexo::test
