// Canvas drawing without a window: the grid at ordinary and extreme views, and the scene passes
// over a background of 1,000,000 segments of about 5 pixels on a 1600 x 1000 canvas, drawn into
// a surface that only counts (so the figure is the passes' own cost, the floor under any real
// surface), in full view and at 100x zoom-in where culling skips what is not visible. Reports
// segments per second for the scene.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/view/recording_surface.h"
#include "core/view/scene_passes.h"
#include "support/segment_walk.h"

namespace vexo {
namespace {

constexpr int CanvasWidth = 1600;
constexpr int CanvasHeight = 1000;

ViewTransform Canvas(double left, double width) {
    ViewTransform view;
    view.SetCanvasSize(CanvasWidth, CanvasHeight);
    view.SetViewRect(left, left, width, width * CanvasHeight / CanvasWidth);
    return view;
}

// Left edge, visible width and grid spacing of each view.
const double GridViews[][3] = {
    {-10, 20, 0.1},       // ordinary: a dot every 20 pixels
    {1e17, 1600, 1},      // far from the origin: the step is below the coordinates' resolution
    {-5e6, 1e-9, 1e-300}, // a tiny spacing at a deep zoom
    {0, 1e300, 1e300},    // a huge spacing at a huge view
};

void BM_GridDots(benchmark::State& state) {
    const double* v = GridViews[state.range(0)];
    const ViewTransform view = Canvas(v[0], v[1]);
    const GridSettings grid{true, v[2], v[2], false};
    std::size_t dots = 0;
    for (auto _ : state) {
        const std::vector<ViewPoint> points = GridDots(grid, view);
        dots = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["dots"] = static_cast<double>(dots);
}
BENCHMARK(BM_GridDots)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Argument: the zoom factor; at 100 only a hundredth of the drawing's width is visible.
void BM_ScenePasses(benchmark::State& state) {
    const GeometryList background = test::SegmentWalk(1000000);
    const double width = 80 / static_cast<double>(state.range(0));
    const ViewTransform view = Canvas(-width / 2, width);
    const SceneOptions options = SceneOptions::ForCanvas({});
    for (auto _ : state) {
        RecordingSurface surface(view.ViewWidth(), false);
        DrawScene(surface, view, {true, 1, 1, false}, {}, background, options, {});
        benchmark::DoNotOptimize(surface.Calls().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(background.size()));
}
BENCHMARK(BM_ScenePasses)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexo
