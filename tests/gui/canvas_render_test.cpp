// The canvas on its own: an empty canvas, a large background drawing rendered off the
// user-interface thread while the user edits, and the grid at the screen's device pixel ratio.
#include <cmath>
#include <map>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "support/segment_walk.h"

namespace vexo::test {
namespace {

// Short segments in a random walk over (-9, -6)-(9, 6); 0.125 units is 5 pixels at 800 pixels
// for 20 units.
GeometryList RandomWalk(std::size_t count) {
    return SegmentWalk(count, {0.125, 9, 6});
}

TEST(LoneCanvas, AZeroSizedCanvasDrawsNothingAndKeepsFiniteViewValues) {
    LoneCanvas c;
    c.editor->Start();
    c.editor->InsertNewText();
    c.canvas->setMinimumSize(0, 0);
    c.canvas->resize(0, 0);
    c.canvas->show();
    c.canvas->Invalidate();
    EXPECT_TRUE(c.canvas->RunViewCommand("miZoomExtents"));
    EXPECT_TRUE(c.canvas->RunViewCommand("miZoomIn"));
    Wheel(*c.canvas, QPoint(0, 0), 120);
    c.canvas->repaint();
    QCoreApplication::processEvents();
    const ViewTransform& view = c.canvas->View();
    for (const double value : {view.ViewLeft(), view.ViewBottom(), view.ViewWidth(),
                               view.ViewHeight(), view.PixelSize()}) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_TRUE(c.ui.CallsOf("warn").empty());

    c.canvas->resize(300, 200);
    const QImage picture = Picture(*c.canvas);
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(255, 255, 255));
    EXPECT_GT(CountColour(picture, QColor(255, 0, 0)), 10); // the selected text
}

TEST(LoneCanvas, AResizeKeepsTheCentreAndThePixelSize) {
    LoneCanvas c;
    c.editor->Start();
    c.canvas->resize(300, 200);
    c.canvas->show();
    const ViewTransform before = c.canvas->View();
    c.canvas->resize(600, 150);
    const ViewTransform& after = c.canvas->View();
    EXPECT_DOUBLE_EQ(after.PixelSize(), before.PixelSize());
    EXPECT_DOUBLE_EQ(after.ViewCenterX(), before.ViewCenterX());
    EXPECT_DOUBLE_EQ(after.ViewCenterY(), before.ViewCenterY());
    EXPECT_DOUBLE_EQ(after.ViewHeight() / 150, after.ViewWidth() / 600); // equal scales
}

TEST(LoneCanvas, DeleteWhileTheBackgroundRendersLeavesAFinalPictureWithoutTheText) {
    Project project;
    project.BackgroundDrawing = RandomWalk(1000000);
    LoneCanvas c(std::move(project));
    c.state.Settings.DXFColor = 0x008000; // (0, 128, 0), unlike every other colour
    c.editor->Start();
    c.editor->InsertNewText();
    c.canvas->resize(800, 500);
    c.canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.canvas.get()));
    QSignalSpy rendered(c.canvas.get(), &gui::CanvasWidget::backgroundRendered);

    const QImage first = Picture(*c.canvas); // asks for the background
    EXPECT_FALSE(c.canvas->BackgroundCurrent());
    EXPECT_GT(CountColour(first, QColor(255, 0, 0)), 10); // the text shows at once
    c.canvas->setFocus();
    QTest::keyClick(c.canvas.get(), Qt::Key_Delete);
    EXPECT_TRUE(c.editor->Document().TextObjects.empty());
    Wheel(*c.canvas, QPoint(400, 250), 120); // a newer view supersedes the running render

    QTRY_VERIFY_WITH_TIMEOUT(c.canvas->BackgroundCurrent(), 60000);
    EXPECT_GE(rendered.count(), 1);
    const QImage last = Picture(*c.canvas);
    SavePicture(last, "canvas-background");
    EXPECT_EQ(CountColour(last, QColor(255, 0, 0)), 0);
    EXPECT_EQ(CountColour(last, QColor(0, 0, 255)), 0);
    EXPECT_EQ(CountColour(last, QColor(0, 255, 0)), 0);
    EXPECT_GT(CountColour(last, QColor(0, 128, 0)), 10000);
}

TEST(LoneCanvas, GridDotsStayTwentyLogicalPixelsApart) {
    LoneCanvas c;
    c.state.Settings.GridOn = true;
    c.state.Settings.GridX = 1;
    c.state.Settings.GridY = 1;
    c.editor->Start();
    c.canvas->resize(400, 300); // 20 units across: a unit is 20 pixels
    c.canvas->show();
    const QPixmap grabbed = c.canvas->grab();
    const double ratio = grabbed.devicePixelRatio();
    if (qgetenv("QT_SCALE_FACTOR") == "2") {
        EXPECT_EQ(ratio, 2.0);
    }
    const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    SavePicture(image, "canvas-grid");
    // The row crossing the most dots, and where each dot begins in it.
    int bestRow = 0;
    int bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
        }
        if (count > bestCount) {
            bestCount = count;
            bestRow = y;
        }
    }
    std::map<int, int> gaps; // gap in device pixels -> how often
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        const bool dot = image.pixelColor(x, bestRow) == QColor(0, 0, 0);
        // A dot cut by the left edge has no true start.
        const bool starts = dot && x > 0 && image.pixelColor(x - 1, bestRow) != QColor(0, 0, 0);
        if (starts) {
            if (last >= 0) {
                ++gaps[x - last];
            }
            last = x;
        }
    }
    ASSERT_EQ(gaps.size(), 1u) << "every gap the same";
    EXPECT_GE(gaps.begin()->second, 15);
    EXPECT_EQ(gaps.begin()->first / ratio, 20.0);
}

} // namespace
} // namespace vexo::test
