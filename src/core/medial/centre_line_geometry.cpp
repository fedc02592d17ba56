/*
 * Turns filled contours into an ordered list of lines and arcs. BuildMedialAxis gives the axis,
 * CentreLines walks it into strokes, empty strokes are dropped, InTravelOrder chains the rest by
 * nearest end, and FitStrokes fits them within settings.FitTolerance. An axis error is returned as
 * is, before any stroke work.
 */
#include "core/medial/centre_line_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/medial/stroke_fitting.h"

namespace vexo {

namespace {

// The squared distance is enough, since it is only ever compared.
double SquaredApart(const MedialPoint& p, double x, double y) {
    return (p.X - x) * (p.X - x) + (p.Y - y) * (p.Y - y);
}

// Nearest stroke end next: glyphs hold a handful of strokes, so a plain search serves.
std::vector<CentreStroke> InTravelOrder(std::vector<CentreStroke> strokes) {
    std::vector<CentreStroke> ordered;
    double x = 0;
    double y = 0;
    while (!strokes.empty()) {
        std::size_t best = 0;
        bool reverse = false;
        double bestDistance = INFINITY;
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            const double start = SquaredApart(strokes[i].Points.front(), x, y);
            const double finish = SquaredApart(strokes[i].Points.back(), x, y);
            // The test is strict and the start end is checked first, so on a tie the earliest
            // stroke wins and is drawn forwards.
            if (start < bestDistance) {
                bestDistance = start;
                best = i;
                reverse = false;
            }
            if (finish < bestDistance) {
                bestDistance = finish;
                best = i;
                reverse = true;
            }
        }
        CentreStroke next = std::move(strokes[best]);
        strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(best));
        if (reverse) {
            std::reverse(next.Points.begin(), next.Points.end());
        }
        // The pen now rests on the last point, taken after any reversal.
        x = next.Points.back().X;
        y = next.Points.back().Y;
        ordered.push_back(std::move(next));
    }
    return ordered;
}

} // namespace

Result<GeometryList> CentreLineGeometry(std::span<const Contour> contours,
                                        const CentreLineSettings& settings) {
    Result<MedialAxis> axis = BuildMedialAxis(contours, settings.Axis);
    if (!axis) {
        return axis.Error();
    }
    std::vector<CentreStroke> strokes = CentreLines(axis.Value(), settings.Lines);
    // InTravelOrder reads front() and back() of every stroke, so empty ones have to go first.
    std::erase_if(strokes, [](const CentreStroke& s) { return s.Points.empty(); });
    return FitStrokes(InTravelOrder(std::move(strokes)), settings.FitTolerance);
}

} // namespace vexo
