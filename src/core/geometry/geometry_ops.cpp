// Geometric operations on points, lines and arcs. Comparisons are exact unless a tolerance is
// named; the odd-looking constants are the program's own values and decide ties.
#include "core/geometry/geometry_ops.h"

#include <cmath>

namespace vexo {
namespace {

// Quarter turns as VectorAngle returns them.
constexpr double AngleUp = 1.5707963267948974;
constexpr double AngleLeft = 3.141592653589795;
constexpr double AngleDown = 4.712388980384692;

// Quarter turns as ArcExtents tests them (slightly different from VectorAngle's).
constexpr double ExtentQuarter = 1.5707963267949;
constexpr double ExtentHalf = 3.14159265358979;
constexpr double ExtentThreeQuarters = 4.71238898038469;

constexpr double SegmentTolerance = 0.005; // PointOnSegment, absolute, drawing units
constexpr double ArcEndTolerance = 0.005;  // ArcToSegments closes a gap larger than this
constexpr double ZeroRadiusReplacement = 0.0001;
constexpr double MinArcTolerance = 0.001;
constexpr double MaxArcTolerance = 0.1;
// A radius so large that the chord step rounds to nothing would otherwise never finish or fill
// memory; no arc is cut into more than 100,000 segments per full turn (this only coarsens arcs
// of a radius above about 2,000,000 drawing units at the finest tolerance).
constexpr double MinArcStep = FullTurn / 100000.0;

// The angles of an arc's start and end seen from its centre.
struct ArcAngles {
    double Start;
    double End;
};

ArcAngles EndAngles(const GeoElement& e) {
    return {AngleToPoint(e.CenterPt, e.StartPt), AngleToPoint(e.CenterPt, e.EndPt)};
}

// Whether angle t lies on the arc, both ends inclusive. ArcCW runs clockwise, anything else
// counter-clockwise; when start and end angles are equal every angle lies on the arc.
bool AngleOnArc(const GeoElement& e, const ArcAngles& angles, double t) {
    const auto [aS, aE] = angles;
    if (aS == aE) {
        return true;
    }
    if (e.Kind == ElementKind::ArcCW) {
        return aS > aE ? (aE <= t && t <= aS) : (t <= aS || t >= aE);
    }
    return aS < aE ? (aS <= t && t <= aE) : (t <= aE || t >= aS);
}

// Widens min/max (X and Y only) by p where p lies strictly outside.
void Include(Point3& min, Point3& max, const Point3& p) {
    if (p.X < min.X) {
        min.X = p.X;
    }
    if (p.Y < min.Y) {
        min.Y = p.Y;
    }
    if (p.X > max.X) {
        max.X = p.X;
    }
    if (p.Y > max.Y) {
        max.Y = p.Y;
    }
}

double NearerEnd(const Point3& start, const Point3& end, const Point3& p) {
    const double toStart = Distance(start, p);
    const double toEnd = Distance(end, p);
    return toStart <= toEnd ? toStart : toEnd; // the start's on a tie
}

} // namespace

double ArcCos(double x) {
    if (std::abs(x) >= 1) {
        return 0;
    }
    return std::atan(-x / std::sqrt(1 - x * x)) + 1.5707963267949;
}

double VectorAngle(double dx, double dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    if (dy == 0 && dx > 0) {
        return 0;
    }
    if (dx == 0 && dy > 0) {
        return AngleUp;
    }
    if (dy == 0 && dx < 0) {
        return AngleLeft;
    }
    if (dx == 0 && dy < 0) {
        return AngleDown;
    }
    const double t = std::abs(std::atan(dy / dx));
    if (dx > 0 && dy > 0) {
        return t;
    }
    if (dx < 0 && dy > 0) {
        return AngleLeft - t;
    }
    if (dx < 0 && dy < 0) {
        return t + AngleLeft;
    }
    if (dx > 0 && dy < 0) {
        return FullTurn - t;
    }
    return 0; // only NaN input reaches here
}

double AngleToPoint(const Point3& from, const Point3& to) {
    return VectorAngle(to.X - from.X, to.Y - from.Y);
}

Point3 RotatePoint(const Point3& center, const Point3& point, double degrees) {
    const double d = Distance(center, point);
    double a = AngleToPoint(center, point) + degrees * DegToRad;
    if (a < 0) {
        a += FullTurn; // once only: no reduction above a full turn
    }
    return {center.X + d * std::cos(a), center.Y + d * std::sin(a), 0};
}

Point3 PointOnArc(const ArcElement& arc, double angle) {
    return {arc.CenterPt.X + arc.Radius * std::cos(angle),
            arc.CenterPt.Y + arc.Radius * std::sin(angle), 0};
}

bool LineIntersection(const Segment& s1, const Segment& s2, Point3& out) {
    const double a1 = s1.StartPt.Y - s1.EndPt.Y;
    const double b1 = s1.EndPt.X - s1.StartPt.X;
    const double c1 = a1 * s1.StartPt.X + b1 * s1.StartPt.Y;
    const double a2 = s2.StartPt.Y - s2.EndPt.Y;
    const double b2 = s2.EndPt.X - s2.StartPt.X;
    const double c2 = a2 * s2.StartPt.X + b2 * s2.StartPt.Y;
    if (a1 * b2 == a2 * b1) {
        return false;
    }
    out.X = (b2 * c1 - b1 * c2) / (a1 * b2 - a2 * b1);
    out.Y = (a2 * c1 - a1 * c2) / (a2 * b1 - a1 * b2);
    return true;
}

Point3 PerpendicularFoot(const Segment& seg, const Point3& p) {
    const Segment normal{p,
                         {p.X + seg.EndPt.Y - seg.StartPt.Y, p.Y + seg.StartPt.X - seg.EndPt.X, 0}};
    Point3 foot;
    LineIntersection(seg, normal, foot); // a zero-length segment leaves (0, 0, 0)
    return foot;
}

bool PointOnSegment(const Segment& seg, const Point3& p) {
    const double length = Distance(seg.StartPt, seg.EndPt);
    return std::abs(length - (Distance(seg.StartPt, p) + Distance(seg.EndPt, p))) <
           SegmentTolerance;
}

double DistanceToSegment(const Segment& seg, const Point3& p) {
    const Point3 foot = PerpendicularFoot(seg, p);
    if (PointOnSegment(seg, foot)) {
        return Distance(p, foot);
    }
    return NearerEnd(seg.StartPt, seg.EndPt, p);
}

double ArcSweep(const GeoElement& e) {
    if (!IsArc(e)) {
        return 0;
    }
    const auto [aS, aE] = EndAngles(e);
    if (aS == aE) {
        return FullTurn;
    }
    if (e.Kind == ElementKind::ArcCW) {
        return aS > aE ? aS - aE : FullTurn - (aE - aS);
    }
    return aS < aE ? aE - aS : FullTurn - (aS - aE);
}

void ArcExtents(const GeoElement& e, Point3& min, Point3& max) {
    const Point3& c = e.CenterPt;
    const double r = Distance(c, e.StartPt);
    min.X = max.X = e.StartPt.X;
    min.Y = max.Y = e.StartPt.Y;
    Include(min, max, e.EndPt);
    const struct {
        double Angle;
        Point3 Point;
    } quarters[] = {
        {0, {c.X + r, c.Y, 0}},
        {ExtentQuarter, {c.X, c.Y + r, 0}},
        {ExtentHalf, {c.X - r, c.Y, 0}},
        {ExtentThreeQuarters, {c.X, c.Y - r, 0}},
    };
    const ArcAngles angles = EndAngles(e); // once for all four quarter points
    for (const auto& quarter : quarters) {
        if (AngleOnArc(e, angles, quarter.Angle)) {
            Include(min, max, quarter.Point);
        }
    }
}

double DistanceToArc(const GeoElement& e, const Point3& p) {
    if (AngleOnArc(e, EndAngles(e), AngleToPoint(e.CenterPt, p))) {
        return std::abs(Distance(e.CenterPt, p) - Distance(e.CenterPt, e.StartPt));
    }
    return NearerEnd(e.StartPt, e.EndPt, p);
}

double TriangleAngle(double a, double b, double c) {
    constexpr double degenerate = 0.0001;
    if (std::abs(a - (b + c)) < degenerate || std::abs(b - (a + c)) < degenerate ||
        std::abs(c - (a + b)) < degenerate) {
        return 0;
    }
    const double s = (a + b + c) / 2;
    if (s * (s - c) > 0) {
        return 2 * std::atan(std::sqrt((s - a) * (s - b) / (s * (s - c))));
    }
    return 0;
}

GeoElement OffsetElement(const GeoElement& e, const Point3& offset) {
    GeoElement moved = e;
    moved.StartPt.X += offset.X;
    moved.StartPt.Y += offset.Y;
    moved.EndPt.X += offset.X;
    moved.EndPt.Y += offset.Y;
    if (IsArc(e)) {
        moved.CenterPt.X += offset.X;
        moved.CenterPt.Y += offset.Y;
    }
    return moved;
}

ArcElement ToArcElement(const GeoElement& e) {
    return {e.StartPt, e.EndPt, e.CenterPt, Distance(e.CenterPt, e.StartPt), e.Kind};
}

void ArcEndsFromAngles(ArcElement& arc) {
    const double start = arc.StartPt.X * DegToRad;
    const double end = arc.EndPt.X * DegToRad;
    arc.StartPt.X = arc.CenterPt.X + arc.Radius * std::cos(start);
    arc.StartPt.Y = arc.CenterPt.Y + arc.Radius * std::sin(start);
    arc.EndPt.X = arc.CenterPt.X + arc.Radius * std::cos(end);
    arc.EndPt.Y = arc.CenterPt.Y + arc.Radius * std::sin(end);
}

bool ArcCenterFromRadius(ArcElement& arc) {
    const double r = arc.Radius;
    const Point3 mid{(arc.StartPt.X + arc.EndPt.X) / 2, (arc.StartPt.Y + arc.EndPt.Y) / 2, 0};
    const double h0 = Distance(arc.StartPt, arc.EndPt) / 2;
    arc.Radius = std::abs(r);
    if (std::abs(r) < h0) {
        arc.CenterPt = mid; // the radius cannot span the chord
        return true;
    }
    if (h0 == 0) {
        arc.CenterPt = arc.StartPt;
        return false;
    }
    const double h = std::sqrt(std::abs(r * r - h0 * h0));
    // Unit normal on the right of the direction start -> end.
    const double ux = (arc.EndPt.Y - arc.StartPt.Y) / (2 * h0);
    const double uy = (arc.StartPt.X - arc.EndPt.X) / (2 * h0);
    const bool rightSide = (r >= 0 && arc.Direction == ElementKind::ArcCW) ||
                           (r < 0 && arc.Direction == ElementKind::ArcCCW);
    const double sign = rightSide ? 1 : -1;
    arc.CenterPt = {mid.X + sign * h * ux, mid.Y + sign * h * uy, 0};
    return true;
}

void ArcToSegments(ArcElement& arc, double tolerance, GeometryList& out) {
    const double aS = AngleToPoint(arc.CenterPt, arc.StartPt);
    const double aE = AngleToPoint(arc.CenterPt, arc.EndPt);
    double a = aS;
    if (arc.Radius == 0) {
        arc.Radius = ZeroRadiusReplacement;
    }
    const double tol = tolerance < MinArcTolerance   ? MinArcTolerance
                       : tolerance > MaxArcTolerance ? MaxArcTolerance
                                                     : tolerance;
    const double r = arc.Radius;
    const Point3& c = arc.CenterPt;
    const double ratio = (r - tol) / r;
    double step = std::abs(2 * ArcCos(ratio));

    Point3 cur = arc.StartPt;
    auto emitAt = [&](double angle) {
        const Point3 prev = cur;
        cur.X = c.X + r * std::cos(angle);
        cur.Y = c.Y + r * std::sin(angle);
        out.push_back({ElementKind::Line, prev, cur, {}});
    };

    // A circle no wider than the tolerance (ratio <= -1 gives step 0) is one chord to the end.
    if (ratio <= -1) {
        out.push_back({ElementKind::Line, cur, arc.EndPt, {}});
        return;
    }
    if (step < MinArcStep) {
        step = MinArcStep;
    }
    if (arc.Direction == ElementKind::ArcCW) {
        a -= step;
        if (aS <= aE) { // the arc passes angle 0
            for (; a >= 0; a -= step) {
                emitAt(a);
            }
            a += FullTurn;
        }
        for (; a >= aE; a -= step) {
            emitAt(a);
        }
    } else {
        a += step;
        if (aS >= aE) {
            for (; a <= FullTurn; a += step) {
                emitAt(a);
            }
            a -= FullTurn;
        }
        for (; a <= aE; a += step) {
            emitAt(a);
        }
    }
    if (Distance(cur, arc.EndPt) > ArcEndTolerance) {
        out.push_back({ElementKind::Line, cur, arc.EndPt, {}});
    }
}

Point3 ExtentsSeed(const GeoElement& e) {
    if (!IsArc(e)) {
        return e.StartPt;
    }
    Point3 arcMin;
    Point3 arcMax;
    ArcExtents(e, arcMin, arcMax);
    return {arcMin.X, arcMin.Y, 0};
}

void IncludeElement(const GeoElement& e, Point3& min, Point3& max) {
    if (IsArc(e)) {
        Point3 arcMin;
        Point3 arcMax;
        ArcExtents(e, arcMin, arcMax);
        Include(min, max, arcMin);
        Include(min, max, arcMax);
    } else {
        Include(min, max, e.StartPt);
        Include(min, max, e.EndPt);
    }
}

void GeometryExtents(const GeometryList& list, Point3& min, Point3& max) {
    if (list.empty()) {
        min = max = Point3{};
        return;
    }
    min = max = ExtentsSeed(list.front());
    for (const GeoElement& e : list) {
        IncludeElement(e, min, max);
    }
}

} // namespace vexo
