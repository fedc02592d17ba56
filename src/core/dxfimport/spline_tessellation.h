// B-spline tessellation for DXF SPLINE entities, computed in single precision as drawings made
// with earlier versions were. The result is a run of points joined by straight lines.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"

namespace vexo {

// The open uniform knot vector u[0..n+k] of n+1 control points and order k: k zeros, then
// 1, 2, ..., then n-k+2 repeated to the end.
std::vector<float> BuildSplineKnots(int controlCount, int order);

// The basis function N(i, k, v) over `knots` (Cox-de Boor, a term whose knot span is empty counts
// as zero).
float SplineBasis(const std::vector<float>& knots, int i, int k, float v);

// The order of a SPLINE whose group 71 holds `degree`: degree + 1, a degree outside 1-5 counting as
// 3, and never more than the control points allow.
int SplineOrder(int degree, int controlCount);

// Points along the spline: 25 per control point, the last replaced by the last control point
// exactly. `knots` are used when they form a non-decreasing vector of count + order values that
// spans a parameter range, `weights` when there is one per control point; otherwise the open
// uniform, non-rational curve. Fewer than two control points give no points. Throws
// std::overflow_error("Overflow") above 1310 control points (the point count is 16-bit).
std::vector<Point3> TessellateSpline(const std::vector<Point3>& controls, int order,
                                     const std::vector<double>& knots,
                                     const std::vector<double>& weights);

// Points along a smooth curve through the fit points of a SPLINE that gives no control points:
// a natural cubic spline over the chord lengths, in double precision, with every fit point
// kept exactly and the span between two of them cut into equal parameter steps. Repeated
// points count once; fewer than two distinct points give no points, two a straight line.
std::vector<Point3> InterpolateFitPoints(const std::vector<Point3>& fitPoints);

} // namespace vexo
