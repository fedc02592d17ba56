// Fuzz target: random and hostile outlines (crossing, repeated, collinear, tiny and huge
// contours, either fill rule) through the medial axis. A build either fails with a reason or gives
// an axis whose every number is finite, whose radii are not negative and whose edges join nodes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/medial/medial_axis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte chooses the fill rule, the secondary edges and a scale from 2^-8 to 2^7 for
    // the coordinates; then each point is 5 bytes: X and Y as 16-bit integers and a byte whose
    // low bit ends the contour after the point.
    vexo::MedialOptions options;
    options.Fill = (data[0] & 1) != 0 ? vexo::FillRule::EvenOdd : vexo::FillRule::NonZero;
    options.KeepSecondary = (data[0] & 2) != 0;
    const double scale = std::ldexp(1.0, static_cast<int>((data[0] >> 2) & 15) - 8);
    options.GridStep = 1e-2 * scale;
    options.CurveTolerance = (data[1] % 50 + 1) * 1e-3 * scale;
    std::vector<vexo::Contour> contours(1);
    for (std::size_t i = 2; i + 5 <= size; i += 5) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::memcpy(&x, data + i, 2);
        std::memcpy(&y, data + i + 2, 2);
        contours.back().push_back({x * scale, y * scale});
        if ((data[i + 4] & 1) != 0) {
            contours.emplace_back();
        }
    }
    const vexo::Result<vexo::MedialAxis> axis = vexo::BuildMedialAxis(contours, options);
    if (!axis) {
        if (axis.Error().Description().empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const vexo::MedialAxis& result = axis.Value();
    const auto good = [](const vexo::MedialPoint& p) {
        return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Radius) && p.Radius >= 0;
    };
    for (const vexo::MedialPoint& node : result.Nodes) {
        if (!good(node)) {
            __builtin_trap();
        }
    }
    for (const vexo::MedialEdge& edge : result.Edges) {
        if (edge.From >= result.Nodes.size() || edge.To >= result.Nodes.size() ||
            edge.Points.size() < 2 || !(edge.Points.front() == result.Nodes[edge.From]) ||
            !(edge.Points.back() == result.Nodes[edge.To]) ||
            (edge.Secondary && !options.KeepSecondary)) {
            __builtin_trap();
        }
        for (const vexo::MedialPoint& p : edge.Points) {
            if (!good(p)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
