// The preferences window on a real main window: typing and pasting in the extension box, grid
// intervals applied or refused, the close box applying a pending edit, the colour buttons.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "canvas_fixture.h"
#include "gui/preferences_dialog.h"
#include "support/dxf_test_support.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

// These helpers build on WindowTest. OpenPreferences opens the main window, fires the menu action
// and finds the dialog by its object name. It checks that the dialog is shown, modeless and
// active.
class PreferencesWindowTest : public WindowTest {
protected:
    gui::PreferencesDialog* OpenPreferences() {
        Open();
        Trigger("miPreferences");
        auto* dialog = Window().findChild<gui::PreferencesDialog*>("frmPreferences");
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros cannot be used in a
        // function that returns a value. Callers ASSERT on the returned pointer instead.
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog != nullptr && dialog->isVisible() && !dialog->isModal());
        EXPECT_TRUE(dialog != nullptr && QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    QLineEdit* Box(QWidget* dialog, const char* name) {
        auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    // Selecting all first makes the typed keys replace the current text, as a user retyping the
    // box would.
    void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QPushButton* Button(QWidget* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QLatin1String(name));
    }
};

TEST_F(PreferencesWindowTest, TheExtensionTakesLettersAndDigitsTypedOrPastedAndEnterStays) {
    gui::PreferencesDialog* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vexograph Preferences"));
    QLineEdit* ext = Box(dialog, "txtNCExt");
    EXPECT_EQ(ext->text(), QStringLiteral("NC"));
    EXPECT_EQ(ext->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Typing "n.c- 1" leaves "nc1", so the dot, dash and space are dropped. Pasting "a)|*.b" then
    // appends only "ab", which shows the same filter applies to the clipboard.
    Retype(ext, QStringLiteral("n.c- 1"));
    EXPECT_EQ(ext->text(), QStringLiteral("nc1"));
    QApplication::clipboard()->setText(QStringLiteral("a)|*.b"));
    QTest::keyClick(ext, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ext->text(), QStringLiteral("nc1ab"));

    // Both the main Return key and the keypad Enter key are sent. The dialog stays open because no
    // button is default or auto-default, as the loop below checks.
    QTest::keyClick(ext, Qt::Key_Return);
    QTest::keyClick(ext, Qt::Key_Enter);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.Settings.GCode.NCFileExt, "nc1ab"); // Enter ends the edit like leaving
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault() || button->isDefault())
            << button->objectName().toStdString();
    }
}

TEST_F(PreferencesWindowTest, AGridIntervalIsAppliedAndDrawnOrRefusedKeepingTheOldValue) {
    gui::PreferencesDialog* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    // Close enough that a quarter unit is more than the grid's 20-pixel minimum.
    for (int i = 0; i < 20 && Window().Canvas().View().PixelSize() > 0.25 / 20; ++i) {
        Trigger("miZoomIn");
    }
    const QImage before = Picture(Window().Canvas());
    Retype(Box(dialog, "txtGridX"), QStringLiteral("0.25"));
    Button(dialog, "cmdOK")->click();
    EXPECT_EQ(state.Settings.GridX, 0.25);
    EXPECT_FALSE(dialog->isVisible());
    // Four times the columns of grid dots.
    const QColor dot(0, 0, 0);
    // Going from the default interval of 1 to 0.25 multiplies the dot columns by four. The check
    // asks only for more than three times as many black pixels, to allow for edge effects.
    EXPECT_GT(CountColour(Picture(Window().Canvas()), dot), 3 * CountColour(before, dot));

    Trigger("miPreferences");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QLineEdit* y = Box(dialog, "txtGridY");
    // The refused inputs are zero, a negative value, text that is not a number, an overflowing
    // number and a value too small to accept. Each one must leave GridY at 1, show "1.0" again and
    // raise a warning, which makes five warnings in all.
    for (const char* refused : {"0", "-1", "abc", "1e999", "0.0001"}) {
        Retype(y, QString::fromLatin1(refused));
        QTest::keyClick(y, Qt::Key_Return); // ends the edit as leaving the box does
        EXPECT_EQ(state.Settings.GridY, 1) << refused;
        EXPECT_EQ(y->text(), QStringLiteral("1.0")) << refused;
    }
    EXPECT_EQ(ui.Count("warn"), 5);
    EXPECT_EQ(ui.CallsOf("warn").back().Text, GridIntervalRefused);
}

// Closing through close() applies a pending valid edit. A refused edit makes close() return false
// and keeps the dialog open with the old value, so a second close() then succeeds.
TEST_F(PreferencesWindowTest, TheCloseBoxAppliesAPendingEditAndARefusalKeepsTheWindow) {
    gui::PreferencesDialog* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    Retype(Box(dialog, "txtGridY"), QStringLiteral("2.5"));
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(state.Settings.GridY, 2.5);

    Trigger("miPreferences");
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    Retype(Box(dialog, "txtGridX"), QStringLiteral("0"));
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.Settings.GridX, 1);
    EXPECT_EQ(ui.Count("warn"), 1);
    EXPECT_TRUE(dialog->close()); // the old value is shown again and closes
}

TEST_F(PreferencesWindowTest, AColourIsChosenAndDrawnAtOnceCancelChangesNothing) {
    gui::PreferencesDialog* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    // A background drawing of one long line.
    ui.Files = {
        home.Write("line.dxf",
                   EntitiesFile({{0, "LINE"}, {10, "-50"}, {20, "0.5"}, {11, "50"}, {21, "0.5"}}))};
    Trigger("miImportDXF");
    // This polls for up to 10 s, running events, until the import has put exactly one entity into
    // the background drawing.
    QTRY_VERIFY_WITH_TIMEOUT(Model().Document().BackgroundDrawing.size() == 1, 10000);
    const QColor grey(128, 128, 128);
    const QColor red(255, 0, 0);
    const QImage before = Picture(Window().Canvas());
    ASSERT_EQ(CountColour(before, red), 0);

    // The scripted picker answers are used in order: the first click is cancelled and the second
    // returns 0x0000FF.
    pickers.Colours = {std::nullopt, 0x0000FF};
    Button(dialog, "cmdColor6")->click(); // cancelled
    EXPECT_EQ(state.Settings.DXFColor, 0x808080);
    EXPECT_EQ(Picture(Window().Canvas()), before);

    Button(dialog, "cmdColor6")->click(); // the background drawing's colour
    // The stored colour keeps red in its low byte, so 0x0000FF shows as pure red on the button and
    // on the canvas.
    EXPECT_EQ(state.Settings.DXFColor, 0x0000FF);
    EXPECT_EQ(Button(dialog, "cmdColor6")->property("colour").value<QColor>(), red);
    // The picker is opened with the previous colour, 0x808080, passed as its decimal text.
    EXPECT_EQ(pickers.CallsOf("colour").back().Text, std::to_string(0x808080));
    // Redrawn with the new colour before any event runs.
    const QImage after = Picture(Window().Canvas());
    EXPECT_GT(CountColour(after, red), 50);
    EXPECT_LT(CountColour(after, grey), CountColour(before, grey) - 50); // zero lines stay grey
}

} // namespace
} // namespace vexo::test
