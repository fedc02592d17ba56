// Draws one line of text in several stroke fonts, one under the other, as the program lays it out
// and prints it, into a PNG file: the font picture of the manual (scripts/screenshots.sh).
//
//     font_sample OUTPUT.png WIDTH TEXT FONT.chr...
//
// TEXT is UTF-8; WIDTH is the picture's width in pixels.
#include <cstdio>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QString>

#include "core/common/cp1252.h"
#include "core/common/messages.h"
#include "core/common/number_format.h"
#include "core/common/progress.h"
#include "core/document/project.h"
#include "core/document/project_layout.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/text_queries.h"
#include "core/layout/text_layout.h"
#include "core/view/scene_passes.h"
#include "core/view/view_transform.h"
#include "gui/qpainter_surface.h"

namespace {

constexpr double LineHeight = 10; // drawing units of the text
constexpr double LineStep = 16;   // from one baseline to the next
constexpr double PenPixels = 1.6;

void PrintError(const std::string& text) {
    const std::string line = "font_sample: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        PrintError("usage: font_sample OUTPUT.png WIDTH TEXT FONT.chr...");
        return 1;
    }
    const int width = static_cast<int>(vexo::ParseNumber(argv[2]));
    if (width < 100 || width > 4000) {
        PrintError("WIDTH must be 100 to 4000 pixels");
        return 1;
    }
    vexo::Project project;
    for (int i = 4; i < argc; ++i) {
        vexo::TextObject text;
        text.Font = argv[i];
        text.Text = vexo::Utf8ToCp1252(argv[3]);
        text.Height = LineHeight;
        text.YLocation = -LineStep * (i - 4);
        project.TextObjects.push_back(text);
    }
    vexo::StrokeFont font;
    vexo::RecordingMessageSink messages;
    vexo::TextLayout layout(font, messages);
    vexo::NoProgress unwatched;
    std::vector<vexo::FontMissingGlyphs> missing;
    if (!vexo::LayOutProject(project, layout, unwatched, &missing).Ok() || !missing.empty() ||
        !messages.Messages.empty()) {
        PrintError("the text cannot be laid out in every font without a fault");
        return 2;
    }

    const vexo::DrawingBox box = vexo::DrawingExtents(project.TextObjects, vexo::GeometryList{});
    const double aspect =
        (box.ExtentsMax.Y - box.ExtentsMin.Y) / (box.ExtentsMax.X - box.ExtentsMin.X);
    const int height = static_cast<int>(width * aspect * 1.1) + 1;
    vexo::ViewTransform view;
    view.SetCanvasSize(width, height);
    view.ZoomToExtents(box);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    vexo::gui::QPainterSurface surface(painter, view);
    vexo::SceneOptions options = vexo::SceneOptions::ForPrint({}, true);
    surface.SetPen(PenPixels, vexo::LineStyle::Solid);
    vexo::DrawTextObjects(surface, project.TextObjects, options, {}, vexo::TextFilter::All);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        PrintError(std::string(argv[1]) + ": cannot be written");
        return 3;
    }
    return 0;
}
