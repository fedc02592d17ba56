// Printing a background of 1,000,000 connected segments of about 5 pixels: the preview's picture
// against raw QPainter lines of the same segments on an image of the same size, and the PDF page
// against a raw QPainter-to-PDF baseline writing the same segments as polylines. The PDF page is
// also written through the job runner while the user-interface thread measures its longest
// stall between two timer ticks.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "core/view/print_layout.h"
#include "gui/page_render.h"
#include "gui/qpainter_surface.h"
#include "gui/qt_job_runner.h"
#include "gui_bench_runner.h"
#include "support/segment_walk.h"

namespace vexo {
namespace {

constexpr std::size_t Segments = 1000000;
constexpr std::size_t RunPoints = 1 << 15; // points per polyline in the baseline
const QSize PreviewSize(700, 990);

const GeometryList& Background() {
    static const GeometryList list = test::SegmentWalk(Segments);
    return list;
}

QPageLayout A4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

gui::PageJob Job(const QPageLayout& layout) {
    auto content = std::make_shared<gui::PageSnapshot>();
    content->Background = Background();
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    const DrawingRect page =
        SetPrinterScale({-40, -25, 80, 50}, printable.width(), printable.height());
    return {content, page, {}, true, true, true};
}

// The segments' end points in device pixels of a device showing the job's page.
std::vector<QPointF> DevicePoints(const gui::PageJob& job, QSize device) {
    const double scale =
        std::min(device.width() / job.Page.Width, device.height() / job.Page.Height);
    std::vector<QPointF> points;
    points.reserve(2 * Segments);
    for (const GeoElement& e : Background()) {
        for (const Point3& p : {e.StartPt, e.EndPt}) {
            points.emplace_back((p.X - job.Page.Left) * scale,
                                (job.Page.Bottom + job.Page.Height - p.Y) * scale);
        }
    }
    return points;
}

void BM_PreviewPicture(benchmark::State& state) {
    const gui::PageJob job = Job(A4());
    for (auto _ : state) {
        const QImage image = gui::RenderPreviewImage(PreviewSize, Qt::white, job);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PreviewPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawImageLines(benchmark::State& state) {
    const gui::PageJob job = Job(A4());
    const std::vector<QPointF> points = DevicePoints(job, PreviewSize);
    for (auto _ : state) {
        QImage image(PreviewSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        for (std::size_t i = 0; i < points.size(); i += 2 * RunPoints) {
            const std::size_t n = std::min(2 * RunPoints, points.size() - i);
            painter.drawLines(points.data() + i, static_cast<int>(n / 2));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RawImageLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfPage(benchmark::State& state) {
    const QPageLayout layout = A4();
    const gui::PageJob job = Job(layout);
    std::size_t size = 0;
    for (auto _ : state) {
        NoProgress progress;
        const std::optional<QByteArray> pdf = gui::RenderPdf(layout, job, progress);
        size = pdf ? static_cast<std::size_t>(pdf->size()) : 0;
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PdfPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same segments as polylines of 32,768 lines, handed straight to the QPainter surface on a
// QPdfWriter of the same resolution and layout: no scene passes, no run joining, no progress.
void BM_RawPdfPolylines(benchmark::State& state) {
    const QPageLayout layout = A4();
    const gui::PageJob job = Job(layout);
    std::vector<ViewPoint> points;
    points.reserve(Segments + Segments / RunPoints + 1);
    std::size_t size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        gui::PreparePdfPainter(painter);
        ViewTransform view;
        view.SetCanvasSize(writer.width(), writer.height());
        view.SetViewRect(job.Page.Left, job.Page.Bottom, job.Page.Width, job.Page.Height);
        gui::QPainterSurface surface(painter, view);
        surface.SetPen(1, LineStyle::Solid);
        const GeometryList& segments = Background();
        for (std::size_t i = 0; i < segments.size(); i += RunPoints) {
            const std::size_t end = std::min(segments.size(), i + RunPoints);
            points.clear();
            points.push_back({segments[i].StartPt.X, segments[i].StartPt.Y});
            for (std::size_t k = i; k < end; ++k) {
                points.push_back({segments[k].EndPt.X, segments[k].EndPt.Y});
            }
            surface.DrawPolyline(points, {});
        }
        painter.end();
        size = static_cast<std::size_t>(bytes.size());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RawPdfPolylines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The PDF through the job runner; the longest gap between two ticks of a 5 ms timer on the
// user-interface thread is the longest stall a user would feel.
void BM_PdfWithProgress(benchmark::State& state) {
    const QPageLayout layout = A4();
    const gui::PageJob job = Job(layout);
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, static_cast<double>(now - last));
            last = now;
        });
        clock.start();
        tick.start(5);
        gui::QtJobRunner jobs(nullptr, [](const std::function<void()>& finish) { finish(); });
        QEventLoop ended;
        std::optional<QByteArray> pdf;
        jobs.Run(
            "Printing...", [&](Progress& progress) { pdf = gui::RenderPdf(layout, job, progress); },
            [&ended](JobEnd) { ended.quit(); });
        ended.exec();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_PdfWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace vexo

int main(int argc, char** argv) {
    return vexo::bench::RunGuiBenchmarks(argc, argv);
}
