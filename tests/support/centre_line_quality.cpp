#include "support/centre_line_quality.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fonts/char_geometry.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_ops.h"
#include "core/medial/centre_line_geometry.h"
#include "core/truetype/centre_line_glyph.h"

namespace vexo::test {

namespace {

// Clipper works on integers: 1e-4 units per step.
constexpr double ClipperScale = 1e4;

double PointToPaths(const ContourPoint& p, const std::vector<StrokePath>& paths) {
    double best = std::numeric_limits<double>::infinity();
    for (const StrokePath& path : paths) {
        if (path.size() == 1) {
            best = std::min(best, std::hypot(p.X - path[0].X, p.Y - path[0].Y));
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            best = std::min(best, DistanceToSegment({{path[i - 1].X, path[i - 1].Y, 0},
                                                     {path[i].X, path[i].Y, 0}},
                                                    {p.X, p.Y, 0}));
        }
    }
    return best;
}

std::vector<PathSample> Samples(const std::vector<StrokePath>& paths, double step) {
    std::vector<PathSample> samples;
    for (const StrokePath& path : paths) {
        if (path.size() == 1) {
            samples.push_back({path[0]});
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            const ContourPoint& a = path[i - 1];
            const ContourPoint& b = path[i];
            const double length = std::hypot(b.X - a.X, b.Y - a.Y);
            if (!(length > 0)) {
                continue;
            }
            const double dx = (b.X - a.X) / length;
            const double dy = (b.Y - a.Y) / length;
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / step)));
            for (int k = i == 1 ? 0 : 1; k <= pieces; ++k) {
                const double t = static_cast<double>(k) / pieces;
                samples.push_back({{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)}, dx, dy});
            }
        }
    }
    return samples;
}

// The sum, count and largest of the distances from the samples of one set to the other set.
void OneWay(const std::vector<StrokePath>& from, const std::vector<StrokePath>& to, double step,
            const std::function<bool(const PathSample&)>& counts, double& sum, std::size_t& count,
            double& largest, std::size_t& counted) {
    for (const PathSample& p : Samples(from, step)) {
        const double d = PointToPaths(p.At, to);
        sum += d;
        ++count;
        if (counts(p)) {
            largest = std::max(largest, d);
            ++counted;
        }
    }
}

} // namespace

std::vector<StrokePath> ElementPaths(const GeometryList& elements, double arcTolerance) {
    std::vector<StrokePath> paths;
    const auto append = [&](const Point3& from, const Point3& to) {
        if (paths.empty() || paths.back().back() != ContourPoint{from.X, from.Y}) {
            paths.push_back({{from.X, from.Y}});
        }
        if (to.X != from.X || to.Y != from.Y) {
            paths.back().push_back({to.X, to.Y});
        }
    };
    for (const GeoElement& e : elements) {
        if (IsLine(e)) {
            append(e.StartPt, e.EndPt);
            continue;
        }
        ArcElement arc = ToArcElement(e);
        GeometryList pieces;
        ArcToSegments(arc, arcTolerance, pieces);
        for (const GeoElement& piece : pieces) {
            append(piece.StartPt, piece.EndPt);
        }
    }
    return paths;
}

std::vector<Contour> ThickenedStrokes(const std::vector<StrokePath>& strokes, double width) {
    ClipperLib::ClipperOffset offset(2.0, 0.0005 * ClipperScale);
    for (const StrokePath& stroke : strokes) {
        ClipperLib::Path path;
        for (const ContourPoint& p : stroke) {
            path.emplace_back(std::llround(p.X * ClipperScale), std::llround(p.Y * ClipperScale));
        }
        offset.AddPath(path, ClipperLib::jtRound, ClipperLib::etOpenRound);
    }
    ClipperLib::Paths outline;
    offset.Execute(outline, width / 2 * ClipperScale);
    std::vector<Contour> contours;
    for (const ClipperLib::Path& path : outline) {
        Contour& contour = contours.emplace_back();
        for (const ClipperLib::IntPoint& p : path) {
            contour.push_back(
                {static_cast<double>(p.X) / ClipperScale, static_cast<double>(p.Y) / ClipperScale});
        }
    }
    return contours;
}

void PathDistances::Add(const PathDistances& other) {
    SumFromReference += other.SumFromReference;
    SumFromResult += other.SumFromResult;
    FromReference += other.FromReference;
    FromResult += other.FromResult;
    MaxFromReference = std::max(MaxFromReference, other.MaxFromReference);
    MaxFromResult = std::max(MaxFromResult, other.MaxFromResult);
    Lone += other.Lone;
}

PathDistances ComparePaths(const std::vector<StrokePath>& reference,
                           const std::vector<StrokePath>& result, double step,
                           const std::function<bool(const PathSample&)>& lone) {
    PathDistances d;
    OneWay(reference, result, step, lone, d.SumFromReference, d.FromReference, d.MaxFromReference,
           d.Lone);
    std::size_t all = 0;
    OneWay(
        result, reference, step, [](const PathSample&) { return true; }, d.SumFromResult,
        d.FromResult, d.MaxFromResult, all);
    return d;
}

double RayToContours(const ContourPoint& p, double dx, double dy,
                     const std::vector<Contour>& contours) {
    double best = std::numeric_limits<double>::infinity();
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const ContourPoint& a = c[i];
            const ContourPoint& b = c[(i + 1) % c.size()];
            // p + t (dx, dy) = a + u (b - a)
            const double ex = b.X - a.X, ey = b.Y - a.Y;
            const double denominator = dx * ey - dy * ex;
            if (denominator == 0) {
                continue;
            }
            const double t = ((a.X - p.X) * ey - (a.Y - p.Y) * ex) / denominator;
            const double u = ((a.X - p.X) * dy - (a.Y - p.Y) * dx) / denominator;
            if (t >= 0 && u >= 0 && u <= 1) {
                best = std::min(best, t);
            }
        }
    }
    return best;
}

RoundTrip HersheyRoundTrip(const std::string& chrFile) {
    RoundTrip trip;
    StrokeFont font;
    if (!LoadFont(font, chrFile).Ok()) {
        trip.Failures.push_back("cannot read " + chrFile);
        return trip;
    }
    const ParsedGlyph h = ParseCharDefinition(font.Definitions['H']);
    Point3 low, high;
    GeometryExtents(h.Elements, low, high);
    trip.Width = 0.08 * (high.Y - low.Y);
    const double radius = trip.Width / 2;
    for (int code = 33; code <= 126; ++code) {
        const ParsedGlyph glyph = ParseCharDefinition(font.Definitions[code]);
        const std::vector<StrokePath> strokes = ElementPaths(glyph.Elements, 1e-3);
        if (strokes.empty()) {
            continue;
        }
        const std::vector<Contour> outline = ThickenedStrokes(strokes, trip.Width);
        const Result<GeometryList> lines = CentreLineGeometry(outline, ChrCentreLineSettings());
        if (!lines) {
            trip.Failures.push_back(std::string(1, static_cast<char>(code)) + ": " +
                                    lines.Error().Description());
            continue;
        }
        // A stroke point is alone where the outline is one pen radius away on either side.
        const auto lone = [&](const PathSample& p) {
            const double slack = 0.02 * trip.Width;
            return std::fabs(RayToContours(p.At, -p.Dy, p.Dx, outline) - radius) <= slack &&
                   std::fabs(RayToContours(p.At, p.Dy, -p.Dx, outline) - radius) <= slack;
        };
        RoundTripGlyph figures{
            code, ComparePaths(strokes, ElementPaths(lines.Value(), 1e-3), trip.Width / 20, lone)};
        trip.Face.Add(figures.Distances);
        trip.Glyphs.push_back(figures);
    }
    return trip;
}

} // namespace vexo::test
