// Grid steps, dot positions and snapping.
#include "core/view/grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vexo {
namespace {

// Dots closer than this many units in the last place of their coordinates would land on top of
// each other or drift visibly.
constexpr double ResolutionUlps = 64;

} // namespace

double CorrectedSpacing(double spacing) {
    const double g = std::abs(spacing);
    // For example, -2.5 gives 2.5, while 0 and NaN give 1; an infinite spacing stays infinite.
    return g == 0 || std::isnan(g) ? 1 : g;
}

void CorrectGridSettings(GridSettings& settings) {
    if (!settings.GridOn) {
        return;
    }
    settings.GridX = CorrectedSpacing(settings.GridX);
    settings.GridY = CorrectedSpacing(settings.GridY);
}

double DisplayedGridStep(double spacing, double pixelSize) {
    double step = CorrectedSpacing(spacing);
    if (!std::isfinite(step) || !std::isfinite(pixelSize) || !(pixelSize > 0)) {
        return 0;
    }
    // Bounded: each pass doubles, and the range of doubles is about 2100 doublings wide.
    while (step / pixelSize < GridMinimumPixels) {
        step *= 2;
        if (!std::isfinite(step)) {
            return 0;
        }
    }
    return step;
}

GridAxis GridAxisFor(double low, double size, double step, long long maxCount) {
    if (!(step > 0) || !std::isfinite(low) || !std::isfinite(size) || !std::isfinite(step)) {
        return {};
    }
    // trunc goes towards zero, so for a negative low the multiple can lie above low; one step down
    // covers it. For example, low -3.5 with step 1 gives -4.
    const double first = std::trunc(low / step) * step - step;
    const double last = low + size + step;
    const double reach = std::max(std::abs(first), std::abs(last));
    if (!std::isfinite(first) || !std::isfinite(last) ||
        step <= reach * DBL_EPSILON * ResolutionUlps) {
        return {};
    }
    // For example, first -4, low -3.5, size 10 and step 1 give last 7.5 and 12 dots, from -4 to 7.
    const double count = std::floor((last - first) / step) + 1;
    if (!(count >= 1) || count > static_cast<double>(maxCount)) {
        return {};
    }
    return {first, step, static_cast<long long>(count)};
}

std::vector<ViewPoint> GridDots(const GridSettings& settings, const ViewTransform& view) {
    if (!settings.GridOn || view.CanvasEmpty()) {
        return {};
    }
    const double pixel = view.PixelSize();
    // The vertical pixel size comes from the view height over the canvas height, apart from
    // PixelSize used for X.
    const double vertical = view.ViewHeight() / view.CanvasHeight();
    // The visible pixels over 20 per axis, with the margins of one step each side and rounding.
    const long long maxX = view.CanvasWidth() / static_cast<long long>(GridMinimumPixels) + 4;
    const long long maxY = view.CanvasHeight() / static_cast<long long>(GridMinimumPixels) + 4;
    const GridAxis xs = GridAxisFor(view.ViewLeft(), view.ViewWidth(),
                                    DisplayedGridStep(settings.GridX, pixel), maxX);
    const GridAxis ys = GridAxisFor(view.ViewBottom(), view.ViewHeight(),
                                    DisplayedGridStep(settings.GridY, vertical), maxY);
    std::vector<ViewPoint> dots;
    if (xs.Count == 0 || ys.Count == 0) {
        return dots;
    }
    dots.reserve(static_cast<std::size_t>(xs.Count * ys.Count));
    for (long long i = 0; i < xs.Count; ++i) {
        const double x = xs.First + static_cast<double>(i) * xs.Step;
        for (long long j = 0; j < ys.Count; ++j) {
            dots.push_back({x, ys.First + static_cast<double>(j) * ys.Step});
        }
    }
    return dots;
}

double SnapCoordinate(double value, double spacing) {
    const double g = CorrectedSpacing(spacing);
    double x = value;
    const double q = std::abs(x) / g;
    // The remainder is taken on the magnitude, so the sign does not matter: 2.6 becomes 3.6 and
    // truncates to 3, and -2.6 gives -3. A remainder of exactly .5 is not rounded up, so 2.5 gives
    // 2.
    if (q - std::trunc(q) > 0.5) {
        x += x >= 0 ? g : -g;
    }
    x = std::trunc(x / g) * g;
    return std::isfinite(x) ? x : value;
}

void SnapToGrid(double& x, double& y, const GridSettings& settings) {
    // Snapping depends only on SnapOn, not on whether the grid is shown.
    if (!settings.SnapOn) {
        return;
    }
    x = SnapCoordinate(x, settings.GridX);
    y = SnapCoordinate(y, settings.GridY);
}

} // namespace vexo
