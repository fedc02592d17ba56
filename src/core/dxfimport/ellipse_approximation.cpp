#include "core/dxfimport/ellipse_approximation.h"

#include <cmath>

#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {
constexpr float StepDegrees = 3.0f;
// A full turn takes 121 steps; the cap guards the loop against any parameter left that a
// single-precision step does not move.
constexpr int MaxSteps = 130;
} // namespace

std::vector<Point3> ApproximateEllipse(const Point3& centre, const Point3& majorAxisEnd,
                                       double ratio, double startDegrees, double endDegrees) {
    std::vector<Point3> points;
    if (!std::isfinite(startDegrees) || !std::isfinite(endDegrees)) {
        return points;
    }
    // Parameters are angles: a start beyond a turn is brought back within one, the end moved
    // with it, so a single-precision step of 3 degrees always moves the parameter on.
    if (std::fabs(startDegrees) > 360.0) {
        const double turns = startDegrees - std::fmod(startDegrees, 360.0);
        startDegrees -= turns;
        endDegrees -= turns;
    }
    if (endDegrees < startDegrees) {
        endDegrees += 360.0; // the ellipse passes parameter 0
    }
    // An ellipse cannot go round more than once.
    if (endDegrees - startDegrees > 360.0) {
        endDegrees = startDegrees + 360.0;
    }
    const double a = Distance(centre, majorAxisEnd);
    const double theta = AngleToPoint(centre, majorAxisEnd) / DegToRad;
    const Point3 origin{};
    auto pointAt = [&](double t) {
        const Point3 local{a * std::cos(t * DegToRad), a * ratio * std::sin(t * DegToRad), 0};
        const Point3 turned = RotatePoint(origin, local, theta);
        return Point3{centre.X + turned.X, centre.Y + turned.Y, 0};
    };

    points.push_back(pointAt(startDegrees));
    const auto end = static_cast<float>(endDegrees);
    auto t = static_cast<float>(startDegrees);
    for (int steps = 0; t <= end && steps < MaxSteps; ++steps) {
        points.push_back(pointAt(t));
        t += StepDegrees;
    }
    if (static_cast<float>(endDegrees + 3.0) != t) {
        points.push_back(pointAt(static_cast<double>(end)));
    }
    return points;
}

} // namespace vexo
