// Drawing the printed page on Qt devices: the preview's image, a printer, a PDF or SVG in memory.
// Everything here may run on a worker thread: it reads only the snapshot it is given.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QSize>
#include <QSizeF>

#include "core/common/progress.h"
#include "core/geometry/shared_geometry_list.h"
#include "core/geometry/text_object.h"
#include "core/view/print_page.h"

namespace vexo::gui {

// A copy of what is printed, taken when the preview opens or an export starts, so that the work
// can run beside the user interface.
struct PageSnapshot {
    std::vector<TextObject> Texts;
    SharedGeometryList Background;
};

struct PageJob {
    std::shared_ptr<const PageSnapshot> Content;
    DrawingRect Page; // the drawing rectangle the device's paint area shows
    SceneColors Colors;
    bool BlackWhite = true;
    bool ZeroLines = true;
    bool BackgroundDrawing = true;
};

// Draws the job on a painter whose device paints deviceSize pixels. joinRuns suits vector
// devices (one path per connected run). False when the progress asked to stop.
bool RenderPage(QPainter& painter, QSize deviceSize, const PageJob& job, Progress& progress,
                bool joinRuns);

// Qt 6.4's PDF engine was seen writing the strokes of the first pen on a fresh painter as filled
// outlines (the print benchmark's baseline: five times the file and the time); a first, invisible
// drawing outside the page with another pen makes the real pens' strokes native.
void PreparePdfPainter(QPainter& painter);

// The preview box's picture: the paper colour, then the page.
QImage RenderPreviewImage(QSize size, QColor paper, const PageJob& job);

// The page as a one-page PDF of that layout; nothing when cancelled.
std::optional<QByteArray> RenderPdf(const QPageLayout& layout, const PageJob& job,
                                    Progress& progress);

// The page as an SVG of that size in millimetres; nothing when cancelled.
std::optional<QByteArray> RenderSvg(QSizeF sizeMm, const PageJob& job, Progress& progress);

// The image in BMP format whatever the name's ending, written atomically. False with the reason
// in *error on failure.
bool SaveBitmap(const QImage& image, const std::string& path, std::string* error);

} // namespace vexo::gui
