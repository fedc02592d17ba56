// The canvas's bottom layer: background colour, grid, zero lines and the imported background
// drawing, rendered into an image. A large drawing is rendered on a worker thread from a snapshot,
// so the user-interface thread never waits for it; a newer request supersedes a running one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QImage>
#include <QObject>

#include "core/geometry/geometry_types.h"
#include "core/view/grid.h"
#include "core/view/scene_passes.h"
#include "core/view/view_transform.h"
#include "gui/latest_request_worker.h"

namespace vexo::gui {

// Everything the layer is drawn from, as values: the worker never touches the editor's state.
struct BackgroundLayerJob {
    std::shared_ptr<const GeometryList> Background;
    ViewTransform View;
    GridSettings Grid;
    SceneColors Colors;
    double DevicePixelRatio = 1;
    std::uint64_t Serial = 0;
};

// The layer at device-pixel size; a null image when cancel was set before it was finished.
// The size in device pixels of a layer covering the canvas of `view` at this pixel ratio.
QSize LayerSize(const ViewTransform& view, double ratio);

QImage RenderBackgroundLayer(const BackgroundLayerJob& job, const std::atomic<bool>* cancel);

// Renders jobs off the user-interface thread; its outcomes are never null images.
using BackgroundLayerWorker = LatestRequestWorker<BackgroundLayerJob, QImage>;
BackgroundLayerWorker* MakeBackgroundLayerWorker(QObject* parent);

} // namespace vexo::gui
