// Draws the manual's picture of the nine alignment points into a PNG file, without a display (run
// it with QT_QPA_PLATFORM=offscreen): a word in capitals laid out by the program itself in its
// default font,
// the box the alignment codes refer to, and each code at its point.
//
//   draw_alignment_picture PROGRAM_FOLDER OUTPUT.png
#include <algorithm>
#include <cstdio>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "core/common/messages.h"
#include "core/fonts/font_library.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_ops.h"
#include "core/layout/text_layout.h"

namespace {

constexpr double Scale = 90; // pixels per drawing unit; the text is one unit high
constexpr int Margin = 60;   // room for the numbers around the box
constexpr double Dot = 5;    // radius of a point
constexpr double Label = 18; // distance of a number from its point

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: draw_alignment_picture PROGRAM_FOLDER OUTPUT.png\n", stderr);
        return 1;
    }
    QGuiApplication application(argc, argv);
    vexo::StrokeFont font;
    vexo::NullMessageSink quiet;
    vexo::TextLayout layout(font, quiet);
    vexo::TextObject text;
    text.Font = vexo::DefaultFontPath(argv[1]);
    text.Text = "ENGRAVE";
    text.Height = 1;
    text.Align = 3; // the baseline's start at the origin
    if (!layout.BuildTextGeometry(text) || layout.WorkGeometry().empty()) {
        std::fputs("draw_alignment_picture: the default font cannot be laid out\n", stderr);
        return 2;
    }
    vexo::GeometryList strokes;
    for (const vexo::GeoElement& e : layout.WorkGeometry()) {
        if (vexo::IsArc(e)) {
            vexo::ArcElement arc = vexo::ToArcElement(e);
            vexo::ArcToSegments(arc, 0.002, strokes);
        } else {
            strokes.push_back(e);
        }
    }
    // The box of the alignment codes: as high as the text, as wide as its laid-out line.
    const std::vector<vexo::CharExtent> extents = layout.LineExtents(text, text.Text);
    const double width = extents.back().End - extents.front().Start;
    const int pixelWidth = static_cast<int>(width * Scale) + 2 * Margin;
    const int pixelHeight = static_cast<int>(1.2 * Scale) + 2 * Margin;
    QImage image(pixelWidth, pixelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing units to pixels, Y up, the baseline a little above the lower margin.
    const auto at = [&](double x, double y) {
        return QPointF(Margin + x * Scale, pixelHeight - Margin - (y + 0.1) * Scale);
    };

    painter.setPen(QPen(QColor(0x1F, 0x4E, 0xA8), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (const vexo::GeoElement& e : strokes) {
        painter.drawLine(at(e.StartPt.X, e.StartPt.Y), at(e.EndPt.X, e.EndPt.Y));
    }
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
    painter.drawRect(QRectF(at(0, 1), at(width, 0)));

    QFont numbers = painter.font();
    numbers.setPixelSize(20);
    numbers.setBold(true);
    painter.setFont(numbers);
    for (int code = 1; code <= 9; ++code) {
        const int column = (code - 1) / 3; // left, centre, right
        const int row = (code - 1) % 3;    // top, middle, bottom
        const QPointF point = at(width * column / 2, 1 - row / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC0, 0x20, 0x20));
        painter.drawEllipse(point, Dot, Dot);
        // Each number away from the box's centre, on white where it crosses a stroke.
        const QPointF away(column == 1 ? Label : (column - 1) * (Label + 6),
                           row == 1 && column == 1 ? -Label : (row - 1) * Label);
        const QRectF box(point + away - QPointF(11, 11), QSizeF(22, 22));
        painter.setBrush(Qt::white);
        painter.drawEllipse(box);
        painter.setPen(QColor(0xC0, 0x20, 0x20));
        painter.drawText(box, Qt::AlignCenter, QString::number(code));
    }
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fputs("draw_alignment_picture: the picture cannot be written\n", stderr);
        return 3;
    }
    return 0;
}
