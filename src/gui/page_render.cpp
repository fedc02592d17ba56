/*
 * Draws a page job onto any QPainter through a chain of surfaces: a painter surface mapped by the
 * page's view transform, optionally a run-joining surface, and a progress-counting surface that
 * can cancel. The preview image, PDF and SVG functions each build their device and then call
 * RenderPage. PDF and SVG write into an in-memory buffer and return nothing when the progress asks
 * to stop. SaveBitmap encodes in memory before anything touches the target file.
 */
#include "gui/page_render.h"

#include <cmath>

#include <QBuffer>
#include <QPdfWriter>
#include <QPen>
#include <QSvgGenerator>

#include "core/common/atomic_file_writer.h"
#include "core/view/surface_filters.h"
#include "core/view/view_transform.h"
#include "gui/qpainter_surface.h"

namespace vexo::gui {
namespace {

// A pen of one device pixel is 1/600 inch on paper, as on a common laser printer.
constexpr int VectorResolution = 600;
// The SVG resolution is derived from this: lround(10 * 25.4) = 254 dots per inch, so one pixel is
// 0.1 mm.
constexpr double SvgPixelsPerMm = 10;

// The page's drawing rectangle on a device of that size, at one scale for both axes.
ViewTransform PageView(QSize deviceSize, const DrawingRect& page) {
    ViewTransform view;
    view.SetCanvasSize(deviceSize.width(), deviceSize.height());
    view.SetViewRect(page.Left, page.Bottom, page.Width, page.Height);
    return view;
}

} // namespace

bool RenderPage(QPainter& painter, QSize deviceSize, const PageJob& job, Progress& progress,
                bool joinRuns) {
    // An empty device or a job without content draws nothing and still returns true, so callers
    // treat it as finished rather than cancelled.
    if (deviceSize.isEmpty() || job.Content == nullptr) {
        return true;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterSurface device(painter, PageView(deviceSize, job.Page));
    RunJoiningSurface joined(device);
    // RenderPdf and RenderSvg pass true and get the joining wrapper; the preview and the printer
    // pass false and draw straight to the device.
    DrawSurface& target = joinRuns ? static_cast<DrawSurface&>(joined) : device;
    const PageContent content{job.Content->Texts, job.Content->Background, job.ZeroLines,
                              job.BackgroundDrawing};
    // The counting surface sits outermost, so each element is counted before it reaches the joiner
    // or the device, against the total that PageElementCount gives for the same content.
    ProgressSurface counted(target, progress, PageElementCount(content));
    DrawPage(counted, content, job.Colors, job.BlackWhite, job.Page);
    return !counted.Cancelled();
}

void PreparePdfPainter(QPainter& painter) {
    // Width 0 is Qt's cosmetic pen, and the zero-length line at (-100, -100) lies outside the
    // page, so it marks nothing.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(QPointF(-100, -100), QPointF(-100, -100));
}

QImage RenderPreviewImage(QSize size, QColor paper, const PageJob& job) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    NoProgress noProgress;
    // The result is dropped: the preview always returns its image.
    RenderPage(painter, size, job, noProgress, false);
    return image;
}

std::optional<QByteArray> RenderPdf(const QPageLayout& layout, const PageJob& job,
                                    Progress& progress) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(VectorResolution);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Vexograph"));
        QPainter painter(&writer);
        PreparePdfPainter(painter);
        if (!RenderPage(painter, QSize(writer.width(), writer.height()), job, progress, true)) {
            return std::nullopt;
        }
    }
    return bytes;
}

std::optional<QByteArray> RenderSvg(QSizeF sizeMm, const PageJob& job, Progress& progress) {
    // Example: 210 mm by 297 mm becomes 2100 by 2970 pixels.
    const QSize pixels(static_cast<int>(std::lround(sizeMm.width() * SvgPixelsPerMm)),
                       static_cast<int>(std::lround(sizeMm.height() * SvgPixelsPerMm)));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(static_cast<int>(std::lround(SvgPixelsPerMm * 25.4)));
        generator.setSize(pixels);
        // A view box equal to the size keeps one SVG user unit per device pixel.
        generator.setViewBox(QRect(QPoint(0, 0), pixels));
        generator.setTitle(QStringLiteral("Vexograph drawing"));
        QPainter painter(&generator);
        if (!RenderPage(painter, pixels, job, progress, true)) {
            return std::nullopt;
        }
    }
    return bytes;
}

bool SaveBitmap(const QImage& image, const std::string& path, std::string* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding into memory first means a failed encoding never touches the file on disk.
    if (!image.save(&buffer, "BMP")) {
        if (error != nullptr) {
            *error = "The picture could not be encoded.";
        }
        return false;
    }
    return WriteFileAtomically(path, std::string_view(bytes.constData(), bytes.size()), error);
}

} // namespace vexo::gui
