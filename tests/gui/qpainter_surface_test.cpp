// The scene painted into an image through the QPainter surface: where things land (Y up), in
// which colour, with which pen, and lines whose ends lie far outside the device.
#include "gui/qpainter_surface.h"

#include <cmath>
#include <limits>

#include <QImage>
#include <gtest/gtest.h>

#include "core/view/scene_passes.h"

namespace vexo::gui {
namespace {

constexpr int Size = 200;

SceneColors Colors() {
    SceneColors c;
    c.Background = ColorFromNumber(0xE0F0FF); // stored as 0xBBGGRR: R FF, G F0, B E0
    c.Grid = {0, 0, 255};
    c.ZeroLines = {0, 160, 0};
    c.Dxf = {128, 0, 128};
    c.Text = {0, 0, 0};
    c.SelectedText = {255, 0, 0};
    c.LocationMarker = {0, 128, 128};
    return c;
}

TextObject Horizontal(double y, bool selected) {
    TextObject t;
    t.Text = "A";
    t.XLocation = 3;
    t.YLocation = y;
    t.Selected = selected ? FlagOn : FlagOff;
    t.Elements = {{ElementKind::Line, {-3, y, 0}, {3, y, 0}, {}}};
    return t;
}

class SurfaceImage : public ::testing::Test {
protected:
    SurfaceImage() : image(Size, Size, QImage::Format_RGB32) {
        view.SetCanvasSize(Size, Size);
        view.SetViewRect(-10, -10, 20, 20); // 10 pixels per unit, origin in the middle
        image.fill(Qt::black);
    }

    void Paint(const std::vector<TextObject>& texts, const GeometryList& background = {},
               GridSettings grid = {}) {
        QPainter painter(&image);
        QPainterSurface surface(painter, view);
        DrawScene(surface, view, grid, texts, background, SceneOptions::ForCanvas(Colors()), {});
    }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // How many pixels of a column have the colour.
    int RowsIn(int x, SceneColor color) const {
        int n = 0;
        for (int y = 0; y < Size; ++y) {
            n += At(x, y) == ToQColor(color) ? 1 : 0;
        }
        return n;
    }
    // The rows of that column with the colour, as the mean row.
    double MeanRow(int x, SceneColor color) const {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < Size; ++y) {
            if (At(x, y) == ToQColor(color)) {
                sum += y;
                ++n;
            }
        }
        return n > 0 ? sum / n : -1;
    }

    ViewTransform view;
    QImage image;
};

TEST_F(SurfaceImage, BackgroundAndTextColoursAndPensWithYUp) {
    Paint({Horizontal(4, true), Horizontal(-4, false)});
    EXPECT_EQ(At(5, 195), QColor(255, 240, 224)); // red from the low byte
    const int column = 80;                        // drawing X -2: no zero line, no marker
    EXPECT_EQ(At(column, 5), QColor(255, 240, 224));
    // The selected text at Y +4 is in the upper half, two pixels thick, in its colour.
    EXPECT_EQ(RowsIn(column, Colors().SelectedText), 2);
    EXPECT_NEAR(MeanRow(column, Colors().SelectedText), 60, 1);
    // The unselected one at Y -4 in the lower half, one pixel, in the text colour.
    EXPECT_EQ(RowsIn(column, Colors().Text), 1);
    EXPECT_NEAR(MeanRow(column, Colors().Text), 140, 1);
    // The selected object's location marker at its insertion point (3, 4).
    EXPECT_GT(RowsIn(130, Colors().LocationMarker), 10);
}

TEST_F(SurfaceImage, ZeroLinesAreDashDotAndGridDotsLieOnTheGrid) {
    Paint({}, {}, {true, 2, 2, false}); // 20 pixels between dots
    // The X zero line along row 100 has dashes and gaps.
    int dash = 0;
    for (int x = 0; x < Size; ++x) {
        dash += At(x, 100) == ToQColor(Colors().ZeroLines) ? 1 : 0;
    }
    EXPECT_GT(dash, 50);
    EXPECT_LT(dash, 190);
    // A dot at drawing (4, 6), pixel (140, 40); none half-way between dots.
    const QColor grid = ToQColor(Colors().Grid);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            found = found || At(140 + dx, 40 + dy) == grid;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_NE(At(150, 50), grid);
}

TEST_F(SurfaceImage, LinesReachingFarOutsideAreCutNotLost) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const ViewPoint lines[] = {
        {-1e15, 5},   {1e15, 5}, // across, both ends far away
        {-1e300, -5}, {-2, -5},  // one end inside
        {nan, 1},     {2, 1},    // dropped, no crash
    };
    const ViewPoint polyline[] = {{-1e200, 0.5}, {-4, 0.5}, {-4, -1e200}};
    const SceneColor red{255, 0, 0};
    const SceneColor blue{0, 0, 255};
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, view);
        surface.SetPen(1, LineStyle::Solid);
        surface.DrawLines(lines, red);
        surface.DrawPolyline(polyline, blue);
    }
    EXPECT_EQ(RowsIn(20, red), 2);  // both lines cross the left part
    EXPECT_EQ(RowsIn(180, red), 1); // the second line ends at X -2
    EXPECT_NEAR(MeanRow(180, red), 50, 1);
    EXPECT_EQ(RowsIn(120, red), 1); // nothing of the line with the NaN end
    EXPECT_EQ(RowsIn(20, blue), 1); // the polyline's first piece, at row 95
    EXPECT_NEAR(MeanRow(20, blue), 95, 1);
    EXPECT_GT(RowsIn(60, blue), 100); // and its second, down from Y 0.5 to the bottom
}

TEST_F(SurfaceImage, AnEmptyCanvasDrawsNothing) {
    view.SetCanvasSize(0, 0);
    Paint({Horizontal(0, true)});
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::black));
}

} // namespace
} // namespace vexo::gui
