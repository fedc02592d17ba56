// The settings panel with real widgets: what typing, clicking and sliding does to the text
// objects, and what the panel never does on its own.
#include <algorithm>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "core/common/text.h"
#include "core/editor/typed_text.h"
#include "gui/click_label.h"
#include "gui/qt_text.h"
#include "gui/text_box.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

using PanelTest = WindowTest;

// Types characters QTest's key tables do not know, as a keyboard layout would deliver them.
void TypeText(QWidget* widget, const QString& text) {
    // Each character goes out as a press and a release whose key is Key_unknown and whose text is
    // the character, so the widget acts on the text alone; QTest::keyClicks cannot send characters
    // missing from its key tables.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Positions count from 1, as the panel numbers objects. Position 0 wraps to the largest size_t, so
// at() throws out_of_range instead of reading a wrong object.
const TextObject& ObjectAt(const Editor& model, std::size_t position) {
    return model.Document().TextObjects.at(position - 1);
}

// The number in the default text keeps counting after New Project: the third insert gives "New
// Text 3" though the first two objects were discarded.
TEST_F(PanelTest, InsertedTextsAreNumberedAcrossNewProject) {
    Open();
    auto* text = Find<gui::TextBox>("txtString");
    EXPECT_FALSE(text->isEnabled());
    Trigger("miInsertNewText");
    EXPECT_EQ(text->toPlainText(), QStringLiteral("New Text 1"));
    EXPECT_TRUE(text->isEnabled());
    Trigger("tlEditNew");
    EXPECT_EQ(text->toPlainText(), QStringLiteral("New Text 2"));
    EXPECT_EQ(Find<QLineEdit>("txtHeight")->text(), QStringLiteral("1.0"));
    EXPECT_EQ(Find<QLineEdit>("txtArcRadius")->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(Find<QRadioButton>("optAlign2")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("optNoMirror")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblScaling")->text(), QStringLiteral("Width Scaling - 50"));
    // No answers the save question, so New Project discards the modified project without writing
    // it.
    ui.Answers = {Answer::No};
    Trigger("miNewProject");
    // With no objects left, the text box is disabled again.
    EXPECT_FALSE(text->isEnabled());
    Trigger("miInsertNewText");
    EXPECT_EQ(text->toPlainText(), QStringLiteral("New Text 3"));
}

// The height follows the longest number at the start of the box while the box keeps exactly what
// was typed: "12a" gives 12, empty gives 0, "-3e1" gives -30.
TEST_F(PanelTest, NumberBoxesReadTheLeadingNumber) {
    Open();
    Trigger("miInsertNewText");
    auto* height = Find<QLineEdit>("txtHeight");
    struct Case {
        const char* Typed;
        double Height;
    };
    for (const Case& c : {Case{"12a", 12}, Case{"", 0}, Case{"2.5", 2.5}, Case{"-3e1", -30}}) {
        height->setFocus();
        height->selectAll();
        // After selectAll, Backspace empties the box, so each case starts from empty text.
        QTest::keyClick(height, Qt::Key_Backspace);
        QTest::keyClicks(height, QLatin1String(c.Typed));
        EXPECT_EQ(ObjectAt(Model(), 1).Height, c.Height) << c.Typed;
        EXPECT_EQ(height->text(), QLatin1String(c.Typed));
    }
    // A number too large for any double, pasted at once, keeps the old value.
    height->selectAll();
    // Pasting puts the whole string into the box as one change. 1e999 overflows a double, so the
    // height stays at -30 from the last case.
    QGuiApplication::clipboard()->setText(QStringLiteral("1e999"));
    QTest::keyClick(height, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(height->text(), QStringLiteral("1e999"));
    EXPECT_EQ(ObjectAt(Model(), 1).Height, -30);
    // Enter changes nothing; typing past nine characters is refused.
    QTest::keyClick(height, Qt::Key_Return);
    EXPECT_EQ(height->text(), QStringLiteral("1e999"));
    // "1e999" has five characters, so only "1234" of the five typed fit under the nine-character
    // limit.
    QTest::keyClicks(height, QStringLiteral("12345"));
    EXPECT_EQ(height->text(), QStringLiteral("1e9991234"));
}

// Each click on the arc box toggles it. On, the labels read as centre and start angle, the radius
// and direction fields are enabled and the object's OnArc is FlagOn; off, all of this returns.
TEST_F(PanelTest, ArcCheckBoxRelabelsAndEnablesTheArcFields) {
    Open();
    Trigger("miInsertNewText");
    auto* onArc = Find<QCheckBox>("chkTextOnArc");
    EXPECT_FALSE(Find<QLineEdit>("txtArcRadius")->isEnabled());
    onArc->click();
    EXPECT_EQ(Find<QLabel>("lblXLocation")->text(), QStringLiteral("Text X Center"));
    EXPECT_EQ(Find<QLabel>("lblYLocation")->text(), QStringLiteral("Text Y Center"));
    EXPECT_EQ(Find<QLabel>("lblTextAngle")->text(), QStringLiteral("Text Start Angle"));
    EXPECT_TRUE(Find<QLineEdit>("txtArcRadius")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("chkArcCCW")->isEnabled());
    EXPECT_EQ(ObjectAt(Model(), 1).OnArc, FlagOn);
    onArc->click();
    EXPECT_EQ(Find<QLabel>("lblXLocation")->text(), QStringLiteral("Text X Location"));
    EXPECT_FALSE(Find<QLineEdit>("txtArcRadius")->isEnabled());
}

// With all three objects selected, one Right key moves the slider from 50 to 51. That sets Scaling
// on each object and leaves Spacing at 50.
TEST_F(PanelTest, SliderChangesEverySelectedObjectAndTheLabelResetsIt) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Trigger("miInsertNewText");
    }
    Trigger("miSelectAll");
    auto* slider = Find<QSlider>("Slider2");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    for (std::size_t p = 1; p <= 3; ++p) {
        EXPECT_EQ(ObjectAt(Model(), p).Scaling, 51) << p;
        EXPECT_EQ(ObjectAt(Model(), p).Spacing, 50) << p;
    }
    EXPECT_EQ(Find<QLabel>("lblScaling")->text(), QStringLiteral("Width Scaling - 51"));
    // A double-click on the label puts the slider back to 50, and the objects follow it.
    QTest::mouseDClick(Find<gui::ClickLabel>("lblScaling"), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(Find<QLabel>("lblScaling")->text(), QStringLiteral("Width Scaling - 50"));
    EXPECT_EQ(ObjectAt(Model(), 2).Scaling, 50);
}

// After Select All the current object is the last one inserted, number 2. Only its text takes the
// typing.
TEST_F(PanelTest, TextEditChangesOnlyTheCurrentObjectAndUndoTakesBackTheTyping) {
    Open();
    Trigger("miInsertNewText");
    Trigger("miInsertNewText");
    Trigger("miSelectAll");
    auto* text = Find<gui::TextBox>("txtString");
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("!x"));
    EXPECT_EQ(ObjectAt(Model(), 2).Text, "New Text 2!x");
    EXPECT_EQ(ObjectAt(Model(), 1).Text, "New Text 1");
    // 'x' is 120 in ASCII.
    EXPECT_EQ(Message(), QStringLiteral("120")); // the code of the last key typed
    // Return in the box is stored in the object's text as "\r\n".
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("y"));
    EXPECT_EQ(ObjectAt(Model(), 2).Text, "New Text 2!x\r\ny");
    // Ctrl+Z in the text box is the editor's Undo: the whole typing goes, nothing else.
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Model().Document().TextObjects.size(), 2u);
    EXPECT_EQ(ObjectAt(Model(), 2).Text, "New Text 2");
    // Ctrl+Y is sent to the central widget, not the box, and Redo brings back the whole typing,
    // line break included.
    QTest::keyClick(Window().centralWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ObjectAt(Model(), 2).Text, "New Text 2!x\r\ny");
}

// Delete at the start removes the 'N' of the text, and the object count stays at 1.
TEST_F(PanelTest, EditingKeysInTheBoxesEditTextNotObjects) {
    Open();
    Trigger("miInsertNewText");
    auto* text = Find<gui::TextBox>("txtString");
    text->setFocus();
    text->moveCursor(QTextCursor::Start);
    // Delete and Ctrl+A belong to the box while it has the focus, not to the Edit menu.
    QTest::keyClick(text, Qt::Key_Delete);
    ASSERT_EQ(Model().Document().TextObjects.size(), 1u);
    EXPECT_EQ(ObjectAt(Model(), 1).Text, "ew Text 1");
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("ew Text 1"));
    auto* height = Find<QLineEdit>("txtHeight");
    height->setFocus();
    // Delete at position 0 of "1.0" removes the '1' and leaves ".0". Deleting the selected object
    // would have made the count 0.
    height->setCursorPosition(0);
    QTest::keyClick(height, Qt::Key_Delete);
    EXPECT_EQ(height->text(), QStringLiteral(".0"));
    EXPECT_EQ(Model().Document().TextObjects.size(), 1u);
}

// Height 25 becomes a step when the box loses focus, then X is typed. The first Undo takes back
// only the X edit to 0. The second returns the height to 1.
TEST_F(PanelTest, LeavingABoxRecordsItsEditAsOneUndoStep) {
    Open();
    Trigger("miInsertNewText");
    auto* height = Find<QLineEdit>("txtHeight");
    auto* x = Find<QLineEdit>("txtXLoc");
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("25"));
    x->setFocus(); // the height box loses the focus: its edit becomes a step
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("7"));
    Trigger("miUndo");
    EXPECT_EQ(ObjectAt(Model(), 1).XLocation, 0);
    EXPECT_EQ(ObjectAt(Model(), 1).Height, 25);
    Trigger("miUndo");
    EXPECT_EQ(ObjectAt(Model(), 1).Height, 1);
}

// The label's whole text fits in it as the label draws it: on one line, or wrapped when it wraps.
bool ShowsWhole(const QLabel* label) {
    // The text is measured inside the label's contents rectangle with the label's own wrap mode.
    // It fits only if the needed width and height both stay within that rectangle.
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The two typed characters are kept in the object's text. The character U+0416 is refused.
TEST_F(PanelTest, CharactersWindows1252CannotHoldAreRefused) {
    Open();
    Trigger("miInsertNewText");
    auto* text = Find<gui::TextBox>("txtString");
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    TypeText(text, QString::fromUtf8("\u00e9\u20ac"));
    EXPECT_EQ(ObjectAt(Model(), 1).Text, "New Text 1\xe9\x80");
    // insertPlainText uses no key events, yet it is still refused: the object is unchanged and the
    // box shows no trace of the character.
    text->insertPlainText(QString::fromUtf8("\u0416"));
    EXPECT_EQ(ObjectAt(Model(), 1).Text, "New Text 1\xe9\x80");
    EXPECT_EQ(text->toPlainText(), QString::fromUtf8("New Text 1\u00e9\u20ac"));
    // The refusal is shown whole in the status bar, also in a narrow window.
    const QString refusal = gui::FromCore(RefusedCharacterMessage(0x0416));
    EXPECT_EQ(Message(), refusal);
    auto* pane = Find<QLabel>("sbarMsg");
    EXPECT_EQ(pane->toolTip(), refusal);
    // At 1024 and 640 pixels wide the whole refusal must fit in the message pane, and it is also
    // its tool tip.
    for (const int width : {1024, 640}) {
        Window().resize(width, 560);
        QApplication::processEvents();
        EXPECT_TRUE(ShowsWhole(pane)) << width << ": " << pane->contentsRect().width() << "x"
                                      << pane->contentsRect().height();
        (void)Window().grab().save(QStringLiteral(VEXO_BUILD_DIR) +
                                   QStringLiteral("/refused-%1.png").arg(width));
    }
    // The number box refuses the same character and keeps "0.0".
    auto* x = Find<QLineEdit>("txtXLoc");
    x->setFocus();
    TypeText(x, QString::fromUtf8("\u0416"));
    EXPECT_EQ(x->text(), QStringLiteral("0.0"));
}

// " and on" repeated 30 times makes 210 characters, asserted wider than the viewport. The first
// block must still lay out as one line, with a horizontal scroll range instead of wrapping.
TEST_F(PanelTest, TheTextBoxShowsOneEngravedLineAsOneLine) {
    Open();
    Trigger("miInsertNewText");
    auto* text = Find<gui::TextBox>("txtString");
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" and on").repeated(30));
    ASSERT_GT(text->fontMetrics().horizontalAdvance(text->toPlainText()),
              text->viewport()->width());
    EXPECT_EQ(text->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(text->horizontalScrollBar()->maximum(), 0) << "scrolls sideways instead";
    // Only a line break typed by the user starts a line.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("second"));
    EXPECT_EQ(text->document()->blockCount(), 2);
    EXPECT_EQ(std::count(ObjectAt(Model(), 1).Text.begin(), ObjectAt(Model(), 1).Text.end(), '\n'),
              1);
}

// Every control of the panel at a window size: its own height at least (nothing squashed), and
// all of it shown, scrolled to where the panel scrolls (nothing cut off or covered).
void ExpectEveryControlUsable(QWidget* panel, QSize size) {
    // The nearest QScrollArea above the panel, if any, is found by walking up the parents. Without
    // one, no scrolling happens before the visibility check.
    QScrollArea* area = nullptr;
    for (QWidget* above = panel->parentWidget(); above != nullptr && area == nullptr;
         above = above->parentWidget()) {
        area = qobject_cast<QScrollArea*>(above);
    }
    QList<QWidget*> controls;
    // Only labels, line edits, buttons, combo boxes and sliders that are visible within the panel
    // are collected.
    for (QWidget* child : panel->findChildren<QWidget*>()) {
        if (child->isVisibleTo(panel) && (qobject_cast<QLabel*>(child) != nullptr ||
                                          qobject_cast<QLineEdit*>(child) != nullptr ||
                                          qobject_cast<QAbstractButton*>(child) != nullptr ||
                                          qobject_cast<QComboBox*>(child) != nullptr ||
                                          qobject_cast<QSlider*>(child) != nullptr)) {
            controls << child;
        }
    }
    // The check needs at least 30 controls, so a search that finds few or none fails instead of
    // passing with nothing checked.
    ASSERT_GE(controls.size(), 30);
    for (QWidget* control : controls) {
        const std::string name = control->objectName().toStdString() + " at " +
                                 std::to_string(size.width()) + "x" + std::to_string(size.height());
        EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
        if (area != nullptr) {
            // With zero margins the area scrolls just enough to bring the control into view. Its
            // visible region must then be its whole rectangle, with no part clipped or covered.
            area->ensureWidgetVisible(control, 0, 0);
        }
        EXPECT_EQ(control->visibleRegion(), QRegion(control->rect())) << name;
    }
}

// Three sizes down to 500x380 are tried. The window height must equal the one asked for, so the
// panel's minimum size never stretches the window.
TEST_F(PanelTest, EveryControlStaysUsableAtAnyWindowSize) {
    Open();
    Trigger("miInsertNewText");
    auto* panel = Find<QWidget>("frmSettings");
    for (const QSize size : {QSize(1024, 560), QSize(800, 600), QSize(500, 380)}) {
        Window().resize(size);
        QApplication::processEvents();
        // The panel must not hold the window taller than the screen may be.
        EXPECT_EQ(Window().height(), size.height());
        const QString name =
            QStringLiteral("/panel-%1x%2.png").arg(size.width()).arg(size.height());
        ASSERT_TRUE(Window().grab().save(QStringLiteral(VEXO_BUILD_DIR) + name));
        ExpectEveryControlUsable(panel, size);
    }
}

TEST_F(PanelTest, UntouchedPropertiesSurviveAnEditAndASaveByteForByte) {
    const std::string longText(5000, 'W');
    Open();
    Trigger("miInsertNewText");
    auto* text = Find<gui::TextBox>("txtString");
    ui.Files = {home.File("first.vxp")};
    Trigger("miSaveProjectAs");
    const std::string saved = ReadBytes(home.File("first.vxp"));
    ASSERT_FALSE(saved.empty());
    // The saved file with a long text, a long number, alignment 12 and a spacing past the slider.
    std::string edited = saved;
    // The lambda finds "\r\n" + key + " = " and replaces the value up to the next CRLF. The start
    // skips 2 for CRLF and 3 for " = ": for "Spacing", start = at + 12. A failed ASSERT returns
    // from the lambda only.
    auto replaceValue = [&edited](const std::string& key, const std::string& value) {
        const std::size_t at = edited.find("\r\n" + key + " = ");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t start = at + 5 + key.size();
        edited.replace(start, edited.find("\r\n", start) - start, value);
    };
    // The loaded file has a 5000-character text, a long X value, alignment 12 and spacing 150. No
    // control of the panel can show any of these in that form.
    replaceValue("Text", "\"" + longText + "\"");
    replaceValue("X Location", "123456.7891");
    replaceValue("Text Alignment", "12");
    replaceValue("Spacing", "150");
    const std::string path = home.Write("loaded.vxp", edited);
    ui.Files = {path};
    Trigger("miOpenProject");
    ASSERT_EQ(Model().Document().ProjectPath, path);
    Trigger("miSelectAll");
    EXPECT_EQ(text->toPlainText().size(), 5000);
    // Alignment 12 matches none of optAlign0 to optAlign8, so none is checked.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(Find<QRadioButton>(("optAlign" + std::to_string(i)).c_str())->isChecked());
    }
    auto* height = Find<QLineEdit>("txtHeight");
    height->setFocus();
    height->selectAll();
    // Typing 2 and then 1 counts as an edit but ends at height 1, the loaded value. The save must
    // then write back the loaded bytes exactly, untouched values included.
    QTest::keyClicks(height, QStringLiteral("2"));
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("1"));
    Trigger("miSaveProject");
    EXPECT_EQ(ReadBytes(path), edited);
}

} // namespace
} // namespace vexo::test
