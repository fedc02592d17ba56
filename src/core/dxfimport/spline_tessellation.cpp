/*
 * Turns DXF SPLINE data into runs of points for drawing with straight lines. TessellateSpline uses
 * the file's knots only when UsableKnots accepts them. Otherwise it uses an open uniform vector
 * from BuildSplineKnots. It uses the weights only when UsableWeights accepts every one. Each
 * sample then sums SplineBasis over the at most k basis functions that can be non-zero at that
 * parameter. InterpolateFitPoints works apart from these, in double precision, on fit points
 * instead of control points.
 */
#include "core/dxfimport/spline_tessellation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/common/number_format.h"

namespace vexo {

namespace {
// The total goes through ToInt16. 1310 controls give 32750 points, while 1311 would give 32775,
// which is past the 16-bit limit.
constexpr int PointsPerControl = 25;

// NaN fails the negated comparison and infinities exceed the float maximum, so either one rejects
// the vector. Example: 4 controls of order 4 need 8 knots, and u[3] must stay below u[4] after
// conversion to float.
bool UsableKnots(const std::vector<double>& knots, std::size_t expected, int order, int last) {
    if (knots.size() != expected) {
        return false;
    }
    for (std::size_t j = 0; j < knots.size(); ++j) {
        // Knots are used in single precision; one that does not fit makes the vector unusable.
        if (!(std::fabs(knots[j]) <= std::numeric_limits<float>::max()) ||
            (j > 0 && knots[j] < knots[j - 1])) {
            return false;
        }
    }
    // The curve runs from u[k-1] to u[n+1]; an empty range draws nothing sensible.
    return static_cast<float>(knots[static_cast<std::size_t>(order - 1)]) <
           static_cast<float>(knots[static_cast<std::size_t>(last + 1)]);
}

// A single zero, negative, non-finite or missing weight makes the whole curve non-rational.
bool UsableWeights(const std::vector<double>& weights, std::size_t count) {
    if (weights.size() != count) {
        return false;
    }
    return std::all_of(weights.begin(), weights.end(),
                       [](double w) { return std::isfinite(w) && w > 0; });
}
} // namespace

// Example: 4 control points of order 3 give n = 3 and the 7 knots [0, 0, 0, 1, 2, 2, 2], so the
// curve runs from u[2] = 0 to u[4] = 2.
std::vector<float> BuildSplineKnots(int controlCount, int order) {
    const int n = controlCount - 1;
    std::vector<float> knots(static_cast<std::size_t>(n + order + 1));
    for (int j = 0; j <= n + order; ++j) {
        float u = 0;
        if (j > n) {
            u = static_cast<float>(n - order + 2);
        } else if (j >= order) {
            u = static_cast<float>(j - order + 1);
        }
        knots[static_cast<std::size_t>(j)] = u;
    }
    return knots;
}

// Each level recurses twice, so order k costs up to 2^(k-1) calls of order 1. Those order-1 spans
// are half-open, so at v equal to the largest knot every basis function is zero.
float SplineBasis(const std::vector<float>& u, int i, int k, float v) {
    auto at = [&u](int j) { return u[static_cast<std::size_t>(j)]; };
    if (k == 1) {
        return (at(i) <= v && v < at(i + 1)) ? 1.0f : 0.0f;
    }
    // An empty span means a zero denominator, so that term is dropped instead of divided, as at
    // the repeated end knots.
    const bool leftEmpty = at(i + k - 1) == at(i);
    const bool rightEmpty = at(i + k) == at(i + 1);
    if (leftEmpty && rightEmpty) {
        return 0.0f;
    }
    float right = 0.0f;
    float left = 0.0f;
    if (!rightEmpty) {
        right = (at(i + k) - v) / (at(i + k) - at(i + 1)) * SplineBasis(u, i + 1, k - 1, v);
    }
    if (!leftEmpty) {
        left = (v - at(i)) / (at(i + k - 1) - at(i)) * SplineBasis(u, i, k - 1, v);
    }
    if (leftEmpty) {
        return right;
    }
    if (rightEmpty) {
        return left;
    }
    return left + right;
}

int SplineOrder(int degree, int controlCount) {
    if (degree < 1 || degree > 5) {
        degree = 3;
    }
    return std::min(degree + 1, controlCount);
}

std::vector<Point3> TessellateSpline(const std::vector<Point3>& controls, int order,
                                     const std::vector<double>& knots,
                                     const std::vector<double>& weights) {
    const int count = static_cast<int>(controls.size());
    if (count < 2) {
        return {};
    }
    // An order of 1 or less becomes 2, and an order above the control count becomes the count.
    // This keeps indices k-1 and n+1 inside the count + k knots.
    const int k = std::clamp(order, 2, count);
    const int n = count - 1;
    const int resolution = ToInt16(static_cast<double>(PointsPerControl) * count);

    std::vector<float> u;
    if (UsableKnots(knots, static_cast<std::size_t>(count + k), k, n)) {
        u.reserve(knots.size());
        for (double knot : knots) {
            u.push_back(static_cast<float>(knot));
        }
    } else {
        u = BuildSplineKnots(count, k);
    }
    const bool rational = UsableWeights(weights, controls.size());

    // Example over [0, 0, 0, 1, 2, 2, 2] with 4 controls: first = 0, the end u[4] = 2, there are
    // 100 samples, and step = 2 / 99.
    const float first = u[static_cast<std::size_t>(k - 1)];
    const double range = static_cast<double>(u[static_cast<std::size_t>(n + 1)]) - first;
    const auto step = static_cast<float>(range / (resolution - 1));
    std::vector<Point3> points;
    points.reserve(static_cast<std::size_t>(resolution));
    float v = first;
    for (int p = 0; p < resolution; ++p) {
        // Only the basis functions whose support [u[i], u[i+k]) holds v can be non-zero; the
        // others add exact zeros, so skipping them changes nothing but the time taken.
        const auto above = std::upper_bound(u.begin(), u.end(), v);
        // upper_bound finds the first knot above v, so lastI is the span that holds v, capped at
        // n. Example over those knots with k = 3: v = 1.5 gives lastI = 3 and firstI = 1.
        const int lastI = std::min(n, static_cast<int>(above - u.begin()) - 1);
        const int firstI = std::max(0, lastI - k + 1);
        double x = 0;
        double y = 0;
        double weightSum = 0;
        for (int i = firstI; i <= lastI; ++i) {
            const double basis = SplineBasis(u, i, k, v);
            const Point3& c = controls[static_cast<std::size_t>(i)];
            const double w = rational ? weights[static_cast<std::size_t>(i)] : 1.0;
            x += basis * w * c.X;
            y += basis * w * c.Y;
            weightSum += basis * w;
        }
        if (rational && weightSum != 0) {
            x /= weightSum;
            y /= weightSum;
        }
        points.push_back({x, y, 0});
        v += step;
    }
    // At the largest knot every basis function is zero, which would put that sample at the origin,
    // and the summed float steps can drift off the end. The last control point, Z included, takes
    // its place.
    points.back() = controls.back();
    return points;
}

// Example: fit points (0, 0), (3, 4), (3, 10) give t = 0, 5, 11 and 2 * 24 + 1 = 49 points.
std::vector<Point3> InterpolateFitPoints(const std::vector<Point3>& fitPoints) {
    constexpr int StepsPerSpan = 24;
    std::vector<Point3> points;
    std::vector<double> t; // the chord length from the first point
    for (const Point3& p : fitPoints) {
        // Only a point equal in X and Y to the last kept one is skipped, which keeps every chord h
        // below non-zero.
        if (!points.empty() && p.X == points.back().X && p.Y == points.back().Y) {
            continue;
        }
        const double chord =
            points.empty() ? 0 : std::hypot(p.X - points.back().X, p.Y - points.back().Y);
        t.push_back(t.empty() ? 0 : t.back() + chord);
        points.push_back(p);
    }
    const std::size_t n = points.size();
    if (n < 2) {
        return {};
    }
    // The second derivatives at the fit points, zero at both ends (the tridiagonal system solved
    // by elimination), for X and Y alike.
    std::vector<double> mx(n, 0);
    std::vector<double> my(n, 0);
    if (n > 2) {
        std::vector<double> diagonal(n, 0);
        std::vector<double> rx(n, 0);
        std::vector<double> ry(n, 0);
        // Forward elimination of the rows h0 M[i-1] + 2(h0 + h1) M[i] + h1 M[i+1] = r[i]. Row 1
        // has no M[0] term because M[0] is zero, hence the i > 1 test.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = t[i] - t[i - 1];
            const double h1 = t[i + 1] - t[i];
            diagonal[i] = 2 * (h0 + h1);
            rx[i] =
                6 * ((points[i + 1].X - points[i].X) / h1 - (points[i].X - points[i - 1].X) / h0);
            ry[i] =
                6 * ((points[i + 1].Y - points[i].Y) / h1 - (points[i].Y - points[i - 1].Y) / h0);
            if (i > 1) {
                const double factor = h0 / diagonal[i - 1];
                diagonal[i] -= factor * h0;
                rx[i] -= factor * rx[i - 1];
                ry[i] -= factor * ry[i - 1];
            }
        }
        for (std::size_t i = n - 2; i >= 1; --i) {
            const double h1 = t[i + 1] - t[i];
            mx[i] = (rx[i] - h1 * mx[i + 1]) / diagonal[i];
            my[i] = (ry[i] - h1 * my[i + 1]) / diagonal[i];
        }
    }
    std::vector<Point3> run;
    run.reserve((n - 1) * StepsPerSpan + 1);
    run.push_back(points.front());
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = t[i + 1] - t[i];
        for (int step = 1; step < StepsPerSpan; ++step) {
            const double b = static_cast<double>(step) / StepsPerSpan;
            const double a = 1 - b;
            const double bend = h * h / 6;
            const double x = a * points[i].X + b * points[i + 1].X +
                             ((a * a * a - a) * mx[i] + (b * b * b - b) * mx[i + 1]) * bend;
            const double y = a * points[i].Y + b * points[i + 1].Y +
                             ((a * a * a - a) * my[i] + (b * b * b - b) * my[i + 1]) * bend;
            run.push_back({x, y, 0});
        }
        run.push_back(points[i + 1]);
    }
    return run;
}

} // namespace vexo
