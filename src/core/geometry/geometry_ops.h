// Stateless geometric operations on points, lines and arcs. Angles are radians, counter-clockwise
// from +X, unless a name says degrees. The constants are exact values that decide ties and must
// not be replaced by library pi expressions.
#pragma once

#include <cmath>

#include "core/geometry/geometry_types.h"

namespace vexo {

inline constexpr double DegToRad = 0.0174532925199433;
inline constexpr double FullTurn = 6.28318530717959;

double ArcCos(double x);
double VectorAngle(double dx, double dy); // [0, FullTurn)
double AngleToPoint(const Point3& from, const Point3& to);
// XY distance; inline because the stroke ordering calls it millions of times.
inline double Distance(const Point3& p, const Point3& q) {
    const double dx = q.X - p.X;
    const double dy = q.Y - p.Y;
    return std::sqrt(dx * dx + dy * dy);
}
Point3 RotatePoint(const Point3& center, const Point3& point, double degrees); // Z becomes 0
Point3 PointOnArc(const ArcElement& arc, double angle);
bool LineIntersection(const Segment& s1, const Segment& s2, Point3& out);
Point3 PerpendicularFoot(const Segment& seg, const Point3& p);
bool PointOnSegment(const Segment& seg, const Point3& p);
double DistanceToSegment(const Segment& seg, const Point3& p);
double ArcSweep(const GeoElement& e);
void ArcExtents(const GeoElement& e, Point3& min, Point3& max); // sets X and Y only
double DistanceToArc(const GeoElement& e, const Point3& p);
double TriangleAngle(double a, double b, double c);
GeoElement OffsetElement(const GeoElement& e, const Point3& offset);
ArcElement ToArcElement(const GeoElement& e);
void ArcEndsFromAngles(ArcElement& arc);   // StartPt.X / EndPt.X hold angles in degrees on input
bool ArcCenterFromRadius(ArcElement& arc); // signed Radius selects the short or long arc
// Appends line segments; may set arc.Radius from 0 to 0.0001. Always ends.
void ArcToSegments(ArcElement& arc, double tolerance, GeometryList& out);
void GeometryExtents(const GeometryList& list, Point3& min, Point3& max);
// The steps of GeometryExtents, for boxes over several lists: the seed point of an element (an
// arc's lower left box corner with Z 0, else its start), and widening min/max (X and Y only) to
// take in an element (an arc's own box, a line's two ends).
Point3 ExtentsSeed(const GeoElement& e);
void IncludeElement(const GeoElement& e, Point3& min, Point3& max);

} // namespace vexo
