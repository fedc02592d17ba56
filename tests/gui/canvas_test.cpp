// The canvas in the main window, driven by real mouse, wheel and key events: what it shows, and
// what clicks, drags, the wheel and the keys do to the project and the view.
#include <cmath>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "canvas_fixture.h"
#include "core/common/number_format.h"
#include "core/editor/panel_state.h"
#include "core/fonts/font_library.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

class CanvasTest : public WindowTest {
protected:
    // The window with `count` texts, text i at (-8, 4 - 3i), the last one selected.
    void OpenWithTexts(int count) {
        Open();
        Window().resize(1000, 700);
        std::vector<TextPlacement> places;
        for (int i = 0; i < count; ++i) {
            Trigger("miInsertNewText");
            places.push_back({i + 1, -8, 4.0 - 3 * i});
        }
        Window().Model().PlaceTexts(places, 0);
    }
    gui::CanvasWidget& Canvas() { return Window().Canvas(); }
    const ViewTransform& View() { return Canvas().View(); }
    const std::vector<TextObject>& Texts() { return Model().Document().TextObjects; }
    QPoint PixelOf(double x, double y) { return ToPixel(View(), x, y); }
    // A point on the strokes of the object, where a click hits it.
    QPoint OnText(std::size_t position) {
        const Point3& p = Texts().at(position - 1).Elements.front().StartPt;
        return PixelOf(p.X, p.Y);
    }
    QPoint Empty() { return PixelOf(7, -6); }
    ViewPoint DrawingAt(QPoint pixel) {
        return View().PixelToDrawing({static_cast<double>(pixel.x()), pixel.y() * 1.0});
    }
    std::vector<int> Selected() {
        std::vector<int> positions;
        for (std::size_t i = 0; i < Texts().size(); ++i) {
            if (Texts()[i].Selected != FlagOff) {
                positions.push_back(static_cast<int>(i + 1));
            }
        }
        return positions;
    }
    void Click(QPoint pixel, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&Canvas(), Qt::LeftButton, modifiers, pixel);
    }
};

TEST_F(CanvasTest, ShowsBackgroundTextAndSelectionInTheirColours) {
    OpenWithTexts(2); // text 2 selected
    const QImage selected = Picture(Canvas());
    EXPECT_EQ(selected.pixelColor(1, 1), QColor(255, 255, 255)); // BackgroundColor &HFFFFFF
    EXPECT_GT(CountColour(selected, QColor(255, 0, 0)), 20);     // SelectedTextColor &HFF
    EXPECT_GT(CountColour(selected, QColor(0, 0, 255)), 20);     // TextColor &HFF0000
    EXPECT_GT(CountColour(selected, QColor(0, 255, 0)), 20);     // the location marker
    SavePicture(selected, "canvas-selected");

    Click(Empty());
    const QImage none = Picture(Canvas());
    EXPECT_EQ(CountColour(none, QColor(255, 0, 0)), 0);
    EXPECT_EQ(CountColour(none, QColor(0, 255, 0)), 0);
    EXPECT_GT(CountColour(none, QColor(0, 0, 255)), 40);
}

// A character the font lacks shows as a box in its own colour where it would stand, and the
// message pane names it; the strokes are those of the text without it.
TEST_F(CanvasTest, ShowsABoxWhereACharacterTheFontLacksWouldStand) {
    OpenWithTexts(1);
    Editor& model = Window().Model();
    // The shipped default font holds printable ASCII only.
    const std::string defaultFont = DefaultFontPath(state.Settings.ProgramFolder);
    Window().Run([&] {
        model.FontChosen(FindFontIndex(state.Settings.FontFiles, defaultFont) - 1);
        model.NumberEdited(NumberField::Height, "3");
        model.TextEdited("AB\x80"
                         "CD");
    });
    ASSERT_EQ(Texts().at(0).Font, defaultFont);
    const GeometryList& marks = Texts().at(0).MissingGlyphMarks;
    ASSERT_EQ(marks.size(), 4u);
    const QImage picture = Picture(Canvas());
    SavePicture(picture, "missing-glyph");
    const QColor boxColour(0, 160, 160);
    EXPECT_GT(CountColour(picture, boxColour), 20);
    // The box's middle, a third of the height over the baseline's middle of its bottom side.
    const Point3 bottom{(marks[0].StartPt.X + marks[0].EndPt.X) / 2, marks[0].StartPt.Y, 0};
    const QPointF centre = ColourCentre(picture, boxColour) / picture.devicePixelRatio();
    const QPoint expected = PixelOf(bottom.X, bottom.Y + 0.3 * 3);
    EXPECT_NEAR(centre.x(), expected.x(), 2);
    EXPECT_NEAR(centre.y(), expected.y(), 2);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("1 character is not in the font ")))
        << Message().toStdString();
}

TEST_F(CanvasTest, ClicksSelectToggleAndClearTheSelection) {
    OpenWithTexts(3);
    Click(OnText(3));
    Window().Model().TextEdited(""); // text 3 is now blank

    Click(OnText(1));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    Click(OnText(2), Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<int>({1, 2}));
    Click(OnText(1), Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::vector<int>({2}));
    Click(OnText(2), Qt::ControlModifier); // the only selected one: off, but still current
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Model().Document().CurrentIndex, 2);

    Click(Empty());
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Texts().size(), 2u); // the blank text went
    EXPECT_EQ(Model().Document().CurrentIndex, 0);
}

TEST_F(CanvasTest, DragShowsTheMoveAndSnapsOnReleaseAsOneUndoStep) {
    OpenWithTexts(1); // snapping is on by default, spacing 1
    const QPoint grab = OnText(1);
    const double pixel = View().PixelSize();
    const QPoint moved = grab + QPoint(static_cast<int>(std::lround(2.3 / pixel)),
                                       static_cast<int>(std::lround(1.2 / pixel)));
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(&Canvas(), moved);
    EXPECT_EQ(Message(), QStringLiteral("Drag the mouse to move the selected text"));
    // The marker is drawn at the moved insertion point, not yet snapped.
    const QPointF marker = ColourCentre(Picture(Canvas()), QColor(0, 255, 0));
    const QPoint expected = PixelOf(-8, 4) + (moved - grab);
    EXPECT_NEAR(marker.x(), expected.x(), 1.5);
    EXPECT_NEAR(marker.y(), expected.y(), 1.5);
    EXPECT_EQ(Texts()[0].XLocation, -8); // nothing moves before the release
    // The location boxes follow the held drag, unsnapped.
    const ViewPoint offset = {DrawingAt(moved).X - DrawingAt(grab).X,
                              DrawingAt(moved).Y - DrawingAt(grab).Y};
    const std::string& pattern = state.Settings.NumberPattern;
    EXPECT_EQ(Find<QLineEdit>("txtXLoc")->text(),
              QString::fromStdString(FormatNumber(-8 + offset.X, pattern)));
    EXPECT_EQ(Find<QLineEdit>("txtYLoc")->text(),
              QString::fromStdString(FormatNumber(4 + offset.Y, pattern)));
    EXPECT_NE(Find<QLineEdit>("txtXLoc")->text(), QStringLiteral("-6.0"));

    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, moved);
    EXPECT_EQ(Texts()[0].XLocation, -6); // -5.7 snaps to -6
    EXPECT_EQ(Texts()[0].YLocation, 3);  // 2.8 snaps to 3
    EXPECT_EQ(Find<QLineEdit>("txtXLoc")->text(), QStringLiteral("-6.0"));
    EXPECT_EQ(Find<QLineEdit>("txtYLoc")->text(), QStringLiteral("3.0"));
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(Find<QLabel>("sbarEdit")->text(), QStringLiteral("EDIT"));
    Trigger("miUndo");
    EXPECT_EQ(Texts()[0].XLocation, -8);
    EXPECT_EQ(Texts()[0].YLocation, 4);

    // A press and release without a move snaps the selected text where it is.
    Window().Model().PlaceTexts({{1, -7.6, 4.3}}, 1);
    Window().Model().SelectText(1, false);
    Click(OnText(1));
    EXPECT_EQ(Texts()[0].XLocation, -8);
    EXPECT_EQ(Texts()[0].YLocation, 4);
    EXPECT_EQ(Selected(), std::vector<int>({1}));
}

TEST_F(CanvasTest, ThePositionPaneFollowsTheNumberPatternAsItChanges) {
    OpenWithTexts(0);
    const QPoint pointer(300, 200);
    const ViewPoint at = DrawingAt(pointer);
    const auto shown = [&](const std::string& pattern) {
        return QStringLiteral("    ") + QString::fromStdString(FormatNumber(at.X, pattern)) +
               QStringLiteral(", ") + QString::fromStdString(FormatNumber(at.Y, pattern));
    };
    Hover(Canvas(), pointer);
    const QString before = Find<QLabel>("sbarPos")->text();
    EXPECT_EQ(before, shown(state.Settings.NumberPattern));
    // The G-code dialog sets the decimal places of every number shown.
    state.Settings.NumberPattern = "0.000000";
    Hover(Canvas(), pointer + QPoint(1, 0));
    Hover(Canvas(), pointer);
    EXPECT_EQ(Find<QLabel>("sbarPos")->text(), shown("0.000000"));
    EXPECT_NE(Find<QLabel>("sbarPos")->text(), before);
}

TEST_F(CanvasTest, RightOrMiddleDragPansUntilTheRelease) {
    OpenWithTexts(0);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const double left = View().ViewLeft();
        const double bottom = View().ViewBottom();
        const double pixel = View().PixelSize();
        const QPoint start(200, 200);
        QTest::mousePress(&Canvas(), button, {}, start);
        EXPECT_EQ(Message(), QStringLiteral("Drag the mouse to pan"));
        QTest::mouseMove(&Canvas(), start + QPoint(60, -30));
        EXPECT_NEAR(View().ViewLeft(), left - 60 * pixel, 1e-9);
        EXPECT_NEAR(View().ViewBottom(), bottom - 30 * pixel, 1e-9);
        QTest::mouseRelease(&Canvas(), button, {}, start + QPoint(60, -30));
        EXPECT_EQ(Message(), QString());
        const double panned = View().ViewLeft();
        Hover(Canvas(), start + QPoint(150, 0));
        EXPECT_EQ(View().ViewLeft(), panned) << "pan mode ended at the release";
        EXPECT_EQ(Canvas().cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(CanvasTest, ZoomWindowZoomsToTheDraggedRectangleAndThenEnds) {
    OpenWithTexts(0);
    const ViewTransform before = View();
    Trigger("miZoomWindow");
    EXPECT_EQ(Message(), QStringLiteral("Drag a window around the desired view area"));
    EXPECT_EQ(Canvas().cursor().shape(), Qt::CrossCursor);

    // A right drag neither pans nor zooms; a slip below the drag distance only ends the mode.
    QTest::mousePress(&Canvas(), Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&Canvas(), QPoint(300, 200));
    QTest::mouseRelease(&Canvas(), Qt::RightButton, {}, QPoint(300, 200));
    EXPECT_EQ(View().ViewLeft(), before.ViewLeft());
    EXPECT_EQ(Canvas().cursor().shape(), Qt::CrossCursor);
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, QPoint(101, 101));
    EXPECT_EQ(View().ViewWidth(), before.ViewWidth());
    EXPECT_EQ(Canvas().cursor().shape(), Qt::ArrowCursor);

    Trigger("tlViewZoomWindow");
    const ViewPoint corner1 = DrawingAt(QPoint(100, 100));
    const ViewPoint corner2 = DrawingAt(QPoint(300, 200));
    QTest::mousePress(&Canvas(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&Canvas(), QPoint(300, 200));
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_LT(View().ViewWidth(), before.ViewWidth() / 2);
    for (const ViewPoint& p : {corner1, corner2}) {
        EXPECT_GE(p.X, View().ViewLeft() - 1e-9);
        EXPECT_LE(p.X, View().ViewLeft() + View().ViewWidth() + 1e-9);
        EXPECT_GE(p.Y, View().ViewBottom() - 1e-9);
        EXPECT_LE(p.Y, View().ViewBottom() + View().ViewHeight() + 1e-9);
    }
    EXPECT_EQ(Canvas().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasTest, LetterKeysZoomAboutThePointerOrToTheExtents) {
    OpenWithTexts(1);
    const QPoint pointer(150, 120);
    struct Case {
        char key;
        double factor; // 0: zoom to the extents
    };
    for (const Case c : {Case{'c', 1.1}, Case{'V', 0.91}, Case{'C', 1.1}, Case{'x', 0}}) {
        Hover(Canvas(), pointer);
        const ViewPoint under = DrawingAt(pointer);
        const double width = View().ViewWidth();
        QTest::keyClick(&Canvas(), c.key);
        if (c.factor == 0) {
            EXPECT_TRUE(Message().startsWith(QStringLiteral("X Minus = ")))
                << Message().toStdString();
            continue;
        }
        EXPECT_NEAR(View().ViewWidth(), width / c.factor, 1e-9) << c.key;
        EXPECT_NEAR(DrawingAt(pointer).X, under.X, 2 * View().PixelSize()) << c.key;
        EXPECT_NEAR(DrawingAt(pointer).Y, under.Y, 2 * View().PixelSize()) << c.key;
    }
    QTest::keyClick(&Canvas(), 'z');
    EXPECT_EQ(Canvas().cursor().shape(), Qt::CrossCursor);
    QTest::keyClick(&Canvas(), 'Z');
    EXPECT_EQ(Canvas().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasTest, DeleteKeyDeletesTheSelectionButNotWithShift) {
    OpenWithTexts(2);
    Canvas().setFocus();
    QTest::keyClick(&Canvas(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Texts().size(), 2u);
    QTest::keyClick(&Canvas(), Qt::Key_Delete);
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(CanvasTest, ArrowKeysNudgeTheSelectionByGridSteps) {
    OpenWithTexts(1);
    Canvas().setFocus();
    QTest::keyClick(&Canvas(), Qt::Key_Right);
    QTest::keyClick(&Canvas(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Texts()[0].XLocation, -7);
    EXPECT_EQ(Texts()[0].YLocation, -6);
    Trigger("miUndo");
    EXPECT_EQ(Texts()[0].XLocation, -7);
    EXPECT_EQ(Texts()[0].YLocation, 4);
}

TEST_F(CanvasTest, WheelZoomsAboutThePointerOneStepPerWholeNotch) {
    OpenWithTexts(0);
    const QPoint pointer(120, 90);
    const ViewPoint under = DrawingAt(pointer);
    const double width = View().ViewWidth();
    Wheel(Canvas(), pointer, 120);
    EXPECT_NEAR(View().ViewWidth(), width / 1.333, 1e-9);
    EXPECT_NEAR(DrawingAt(pointer).X, under.X, 1e-9);
    EXPECT_NEAR(DrawingAt(pointer).Y, under.Y, 1e-9);

    // A touchpad's small deltas add up: eight of 15 make one step, seven none.
    const double zoomed = View().ViewWidth();
    for (int i = 0; i < 7; ++i) {
        Wheel(Canvas(), pointer, 15);
    }
    EXPECT_EQ(View().ViewWidth(), zoomed);
    Wheel(Canvas(), pointer, 15);
    EXPECT_NEAR(View().ViewWidth(), zoomed / 1.333, 1e-9);
    Wheel(Canvas(), pointer, -120);
    EXPECT_NEAR(View().ViewWidth(), zoomed / 1.333 / 0.75, 1e-9);
}

TEST_F(CanvasTest, DeleteOrUndoDuringAHeldDragMovesNothing) {
    for (const bool undo : {false, true}) {
        OpenWithTexts(2);
        Click(OnText(1)); // only text 1 selected
        const QPoint grab = OnText(1);
        QTest::mousePress(&Canvas(), Qt::LeftButton, {}, grab);
        QTest::mouseMove(&Canvas(), grab + QPoint(40, 20));
        if (undo) {
            QTest::keyClick(&Canvas(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::keyClick(&Canvas(), Qt::Key_Delete);
            EXPECT_EQ(Texts().size(), 1u);
        }
        const std::vector<TextObject> after = Texts();
        (void)Picture(Canvas()); // drawn without the drag
        QTest::mouseMove(&Canvas(), grab + QPoint(80, 40));
        QTest::mouseRelease(&Canvas(), Qt::LeftButton, {}, grab + QPoint(80, 40));
        ASSERT_EQ(Texts().size(), after.size()) << undo;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(Texts()[i].XLocation, after[i].XLocation) << undo;
            EXPECT_EQ(Texts()[i].YLocation, after[i].YLocation) << undo;
        }
    }
}

TEST_F(CanvasTest, ZoomCommandsAndTheirShortcuts) {
    OpenWithTexts(1);
    const double width = View().ViewWidth();
    Trigger("miZoomIn");
    EXPECT_NEAR(View().ViewWidth(), width / 1.1, 1e-9);
    Trigger("tlViewZoomOut");
    EXPECT_NEAR(View().ViewWidth(), width / 1.1 / 0.91, 1e-9);
    for (const auto& [id, keys] :
         {std::pair{"miZoomExtents", "Ctrl+0"}, std::pair{"miZoomIn", "Ctrl++"},
          std::pair{"miZoomOut", "Ctrl+-"}}) {
        EXPECT_TRUE(Action(id)->shortcuts().contains(QKeySequence::fromString(keys))) << id;
    }
    QTest::keyClick(&Canvas(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("X Minus = ")));
    Trigger("miPan");
    EXPECT_EQ(Message(), QStringLiteral("Click and drag the viewport to pan"));
    EXPECT_EQ(Canvas().cursor().shape(), Qt::OpenHandCursor);
}

} // namespace
} // namespace vexo::test
