#include "core/medial/stroke_fitting.h"

#include <cmath>

#include "core/medial/segment_index.h"

namespace vexo {

namespace {

// An arc must cover at least this many points beyond its ends to be worth more than lines.
constexpr std::size_t MinArcInnerPoints = 2;
// Arcs flatter than this many tolerances across their chord are left to lines, whose end points
// the file keeps exactly: the centre of a very flat arc is far away and rounds badly.
constexpr double MinArcBulge = 2;

struct Arc {
    ContourPoint Centre;
    bool Clockwise = false;
    double Bulge = 0; // from the chord to the arc's middle (up to half a turn)
};

ContourPoint At(const CentreStroke& s, std::size_t i) {
    return {s.Points[i].X, s.Points[i].Y};
}

bool LineFits(const CentreStroke& s, std::size_t i, std::size_t j, double tolerance) {
    for (std::size_t k = i + 1; k < j; ++k) {
        if (DistanceToSegment(At(s, k), At(s, i), At(s, j)) > tolerance) {
            return false;
        }
    }
    return true;
}

// The arc through the first, middle and last point, when every point in between, and every
// straight piece between two of them, lies within the tolerance of it and they run round it in
// one direction.
bool ArcFits(const CentreStroke& s, std::size_t i, std::size_t j, double tolerance, Arc& arc) {
    if (j - i < MinArcInnerPoints + 1) {
        return false;
    }
    const ContourPoint a = At(s, i);
    const ContourPoint m = At(s, (i + j) / 2);
    const ContourPoint b = At(s, j);
    const double bx = m.X - a.X, by = m.Y - a.Y;
    const double cx = b.X - a.X, cy = b.Y - a.Y;
    const double d = 2 * (bx * cy - by * cx);
    if (d == 0) {
        return false;
    }
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    const ContourPoint centre{a.X + (cy * b2 - by * c2) / d, a.Y + (bx * c2 - cx * b2) / d};
    const double radius = std::hypot(a.X - centre.X, a.Y - centre.Y);
    if (!std::isfinite(radius)) {
        return false;
    }
    const bool clockwise = d < 0;
    const double direction = clockwise ? -1 : 1;
    double swept = 0;
    double previous = std::atan2(a.Y - centre.Y, a.X - centre.X);
    for (std::size_t k = i + 1; k <= j; ++k) {
        const ContourPoint p = At(s, k);
        if (std::fabs(std::hypot(p.X - centre.X, p.Y - centre.Y) - radius) > tolerance) {
            return false;
        }
        const double angle = std::atan2(p.Y - centre.Y, p.X - centre.X);
        double step = direction * (angle - previous);
        if (step < -M_PI) {
            step += 2 * M_PI;
        } else if (step > M_PI) {
            step -= 2 * M_PI;
        }
        // Between two points the stroke is straight: the arc may not bulge away from it either.
        if (step < 0 || radius * (1 - std::cos(step / 2)) > tolerance) {
            return false;
        }
        swept += step;
        previous = angle;
    }
    if (swept >= 1.5 * M_PI) {
        return false;
    }
    arc = {centre, clockwise, radius * (1 - std::cos(std::min(swept, M_PI) / 2))};
    return true;
}

// The farthest j from i for which fits(i, j) holds, searched by doubling then halving.
template <class Fits> std::size_t Farthest(std::size_t i, std::size_t last, Fits fits) {
    std::size_t good = i;
    std::size_t step = 1;
    while (i + step <= last && fits(i + step)) {
        good = i + step;
        step *= 2;
    }
    std::size_t bad = std::min(i + step, last + 1);
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (fits(mid)) {
            good = mid;
        } else {
            bad = mid;
        }
    }
    return good;
}

Point3 ToPoint3(const ContourPoint& p) {
    return {p.X, p.Y, 0};
}

void FitStroke(const CentreStroke& s, double tolerance, GeometryList& elements) {
    if (s.Points.empty()) {
        return;
    }
    const std::size_t last = s.Points.size() - 1;
    if (last == 0) {
        GeoElement dot;
        dot.StartPt = dot.EndPt = ToPoint3(At(s, 0));
        elements.push_back(dot);
        return;
    }
    std::size_t i = 0;
    while (i < last) {
        const std::size_t lineEnd = std::max(
            i + 1, Farthest(i, last, [&](std::size_t j) { return LineFits(s, i, j, tolerance); }));
        Arc arc;
        const std::size_t arcEnd = Farthest(i, last, [&](std::size_t j) {
            Arc candidate;
            return j - i <= MinArcInnerPoints || ArcFits(s, i, j, tolerance, candidate);
        });
        GeoElement e;
        e.StartPt = ToPoint3(At(s, i));
        if (arcEnd > lineEnd && ArcFits(s, i, arcEnd, tolerance, arc) &&
            arc.Bulge >= MinArcBulge * tolerance) {
            e.Kind = arc.Clockwise ? ElementKind::ArcCW : ElementKind::ArcCCW;
            e.EndPt = ToPoint3(At(s, arcEnd));
            e.CenterPt = ToPoint3(arc.Centre);
            i = arcEnd;
        } else {
            e.EndPt = ToPoint3(At(s, lineEnd));
            i = lineEnd;
        }
        elements.push_back(e);
    }
}

} // namespace

GeometryList FitStrokes(const std::vector<CentreStroke>& strokes, double tolerance) {
    GeometryList elements;
    for (const CentreStroke& s : strokes) {
        FitStroke(s, tolerance, elements);
    }
    return elements;
}

} // namespace vexo
