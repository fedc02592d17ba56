/*
 * Renders the canvas's bottom layer into an image at device-pixel size: background colour, grid,
 * zero lines, then the background elements in chunks. Before each chunk the cancel flag is
 * checked, and a cancelled render gives a null image. The worker factory wraps this render and
 * turns a null image into an empty optional, so it never hands out null images.
 */
#include "gui/background_layer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include <QPainter>

#include "gui/qpainter_surface.h"

namespace vexo::gui {

namespace {

// Elements drawn between two looks at the cancel flag: a few milliseconds of work.
constexpr std::size_t ChunkElements = 1 << 15;
// Passed to VisibleBoxOf as the margin, in pixels, for culling.
constexpr double CullMarginPixels = 4;

} // namespace

// Rounds up so the image covers the whole canvas: 801 pixels at ratio 1.25 gives 1001.25, then
// 1002.
QSize LayerSize(const ViewTransform& view, double ratio) {
    return {static_cast<int>(std::ceil(view.CanvasWidth() * ratio)),
            static_cast<int>(std::ceil(view.CanvasHeight() * ratio))};
}

QImage RenderBackgroundLayer(const BackgroundLayerJob& job, const std::atomic<bool>* cancel) {
    const ViewTransform& view = job.View;
    if (view.CanvasEmpty()) {
        return {};
    }
    // A ratio of zero or below falls back to 1.
    const double ratio = job.DevicePixelRatio > 0 ? job.DevicePixelRatio : 1;
    QImage image(LayerSize(view, ratio), QImage::Format_RGB32);
    // A failed or invalid allocation gives a null image, returned as it is.
    if (image.isNull()) {
        return {};
    }
    // Lets the painter work in logical canvas pixels while the image holds device pixels.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    QPainterSurface surface(painter, view);
    SceneOptions options = SceneOptions::ForCanvas(job.Colors);
    options.Visible = VisibleBoxOf(view, CullMarginPixels);
    DrawCanvasBackground(surface, options);
    DrawGridPass(surface, job.Grid, view, options);
    DrawZeroLines(surface, options);
    if (job.Background) {
        const std::span<const GeoElement> all(*job.Background);
        // With 100000 elements the chunks start at 0, 32768, 65536 and 98304, the last holding
        // 1696. A cancel is therefore seen within one chunk's work.
        for (std::size_t at = 0; at < all.size(); at += ChunkElements) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                return {};
            }
            DrawBackgroundElements(
                surface, all.subspan(at, std::min(ChunkElements, all.size() - at)), options);
        }
    }
    return image;
}

BackgroundLayerWorker* MakeBackgroundLayerWorker(QObject* parent) {
    return new BackgroundLayerWorker(
        [](const BackgroundLayerJob& job,
           const std::atomic<bool>* cancel) -> std::optional<QImage> {
            QImage image = RenderBackgroundLayer(job, cancel);
            // A cancelled or failed render becomes nullopt, never a null image.
            if (image.isNull()) {
                return std::nullopt;
            }
            return image;
        },
        parent);
}

} // namespace vexo::gui
