// The canvas widget on a 1600 x 1000 canvas over a background of 1,000,000 segments of about 5
// pixels, side by side with the floor: the same segments, already in device coordinates, drawn by
// one batched QPainter::drawLines into an image. Measured: a full repaint of the background layer,
// the same at 100x zoom-in (culling), and with 1,000 text objects on top the repaint after a
// selection change, a drag frame and a pan frame on the user-interface thread, and the longest
// gap of a 10 ms timer while the background re-renders off that thread.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "core/common/number_format.h"
#include "core/editor/editor.h"
#include "core/settings/startup.h"
#include "gui/background_layer.h"
#include "gui/canvas_widget.h"
#include "gui_bench_runner.h"
#include "silent_ui.h"
#include "support/segment_walk.h"

namespace {

using namespace vexo;

constexpr int Width = 1600;
constexpr int Height = 1000;
constexpr std::size_t Segments = 1000000;

// The initial view is 20 units across: 80 pixels a unit, so 0.0625 units is 5 pixels.
GeometryList Background() {
    return test::SegmentWalk(Segments, {0.0625, 9.5, 6});
}

// A canvas over an editor whose project holds the background and `texts` text objects spread
// over the view, the first one selected; shown, with its background layer rendered.
struct CanvasRig {
    explicit CanvasRig(int texts)
        : state(RunStartup(store, VEXO_BUILD_PROGRAM_DIR)),
          canvas(std::make_unique<gui::CanvasWidget>(state.Settings, nullptr)) {
        Project project;
        project.BackgroundDrawing = Background();
        for (int i = 0; i < texts; ++i) {
            TextObject text;
            text.Text = "Text " + FormatInteger(i);
            text.Font = state.Font.Path;
            text.Height = 0.25;
            text.XLocation = -9 + (i % 25) * 0.75;
            text.YLocation = -6 + (i / 25) * 0.3;
            text.Selected = i == 0 ? FlagOn : FlagOff;
            (void)RebuildElements(layout, text);
            project.TextObjects.push_back(std::move(text));
        }
        editor = std::make_unique<Editor>(
            EditorEnvironment{state.Settings, state.Font, layout, store, ui, *canvas, messages},
            std::move(project));
        canvas->Attach(*editor, ui, [](const std::function<void()>& event) { event(); });
        canvas->resize(Width, Height);
        canvas->show();
        WaitForBackground();
    }
    ~CanvasRig() { canvas.reset(); }

    void WaitForBackground() {
        canvas->render(&target);
        if (canvas->BackgroundCurrent()) {
            return;
        }
        QEventLoop loop;
        QObject::connect(canvas.get(), &gui::CanvasWidget::backgroundRendered, &loop,
                         &QEventLoop::quit);
        loop.exec();
    }
    // A paint of the whole canvas, as the screen gets it.
    void Repaint() { canvas->render(&target); }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas.get(), &event);
    }

    MemorySettingsStore store;
    StartupState state;
    MessageQueue messages;
    TextLayout layout{state.Font, messages};
    bench::SilentUi ui;
    std::unique_ptr<gui::CanvasWidget> canvas;
    std::unique_ptr<Editor> editor;
    QImage target{Width, Height, QImage::Format_ARGB32_Premultiplied};
};

CanvasRig& Rig() {
    static CanvasRig rig(1000);
    return rig;
}

// The walk returns to the origin whenever it would leave its box, so the drawing is densest
// there; a zoomed view looks at an ordinary part of it instead.
gui::BackgroundLayerJob FullViewJob(double zoom) {
    ViewTransform view;
    view.SetCanvasSize(Width, Height);
    const double width = 20 / zoom;
    const double centreX = zoom > 1 ? 6 : 0;
    const double centreY = zoom > 1 ? 3 : 0;
    (void)view.SetViewRect(centreX - width / 2, centreY - width / 2 * Height / Width, width,
                           width * Height / Width);
    static const auto background = std::make_shared<const GeometryList>(Background());
    SceneColors colors;
    colors.Dxf = {128, 128, 128};
    return {background, view, {true, 1, 1, false}, colors, 1, 0};
}

// The floor: the segments mapped to device pixels beforehand, then only the raster work.
void BM_FloorDrawLines(benchmark::State& state) {
    const gui::BackgroundLayerJob job = FullViewJob(1);
    std::vector<QPointF> points;
    points.reserve(2 * Segments);
    for (const GeoElement& e : *job.Background) {
        for (const Point3& p : {e.StartPt, e.EndPt}) {
            const ViewPoint d = job.View.DrawingToPixel({p.X, p.Y});
            points.emplace_back(d.X, d.Y);
        }
    }
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        constexpr int Batch = 1 << 15;
        for (std::size_t at = 0; at < points.size(); at += 2 * Batch) {
            const auto lines =
                static_cast<int>(std::min<std::size_t>(Batch, (points.size() - at) / 2));
            painter.drawLines(points.data() + at, lines);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Segments));
}
BENCHMARK(BM_FloorDrawLines)->Unit(benchmark::kMillisecond);

// The background layer as the canvas draws it (background colour, grid, zero lines, drawing);
// argument: the zoom factor.
void BM_BackgroundLayer(benchmark::State& state) {
    const gui::BackgroundLayerJob job = FullViewJob(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        const QImage image = gui::RenderBackgroundLayer(job, nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Segments));
}
BENCHMARK(BM_BackgroundLayer)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// A click's selection change: the unselected-text layer is redrawn, the background is not.
void BM_RepaintAfterSelectionChange(benchmark::State& state) {
    CanvasRig& rig = Rig();
    std::size_t position = 2;
    for (auto _ : state) {
        rig.editor->SelectText(position, false);
        rig.Repaint();
        position = position % 1000 + 1;
    }
    rig.editor->SelectText(1, false);
    rig.Repaint();
}
BENCHMARK(BM_RepaintAfterSelectionChange)->Unit(benchmark::kMillisecond);

// A frame of a text drag: the selected text and its marker move over both cached layers.
void BM_RepaintDragFrame(benchmark::State& state) {
    CanvasRig& rig = Rig();
    const Point3 start = rig.editor->Document().TextObjects[0].Elements.front().StartPt;
    const ViewPoint pixel = rig.canvas->View().DrawingToPixel({start.X, start.Y});
    const QPoint grab(static_cast<int>(pixel.X), static_cast<int>(pixel.Y));
    rig.Mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        rig.Mouse(QEvent::MouseMove, grab + QPoint(step % 40, step % 25), Qt::NoButton,
                  Qt::LeftButton);
        rig.Repaint();
        ++step;
    }
    // Back where it started, so the release leaves the text in place.
    rig.Mouse(QEvent::MouseMove, grab, Qt::NoButton, Qt::LeftButton);
    rig.Mouse(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_RepaintDragFrame)->Unit(benchmark::kMillisecond);

// A frame of a right-button pan: the view moves, the text layer is redrawn, the last background
// picture is shown moved while the worker renders the new one.
void BM_PanFrame(benchmark::State& state) {
    CanvasRig& rig = Rig();
    const QPoint start(800, 500);
    rig.Mouse(QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    int step = 0;
    for (auto _ : state) {
        rig.Mouse(QEvent::MouseMove, start + QPoint(step % 2 == 0 ? 3 : 0, 0), Qt::NoButton,
                  Qt::RightButton);
        rig.Repaint();
        ++step;
    }
    rig.Mouse(QEvent::MouseButtonRelease, start, Qt::RightButton, Qt::NoButton);
    rig.WaitForBackground();
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

// While the background re-renders after a zoom, a 10 ms timer on the user-interface thread
// records its largest gap (counter stall_ms).
void BM_LongestStallWhileRerendering(benchmark::State& state) {
    CanvasRig& rig = Rig();
    double longest = 0;
    bool in = true;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, static_cast<double>(now - last));
            last = now;
        });
        QEventLoop loop;
        QObject::connect(rig.canvas.get(), &gui::CanvasWidget::backgroundRendered, &loop,
                         &QEventLoop::quit);
        tick.start();
        (void)rig.canvas->RunViewCommand(in ? "miZoomIn" : "miZoomOut");
        in = !in;
        loop.exec();
        tick.stop();
    }
    state.counters["stall_ms"] = longest;
}
BENCHMARK(BM_LongestStallWhileRerendering)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    return vexo::bench::RunGuiBenchmarks(argc, argv);
}
