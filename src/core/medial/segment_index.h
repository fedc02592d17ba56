// The segments of closed contours sorted into square cells, for the distance from a point to the
// nearest segment and for the first segment a ray meets. Used to check a medial axis and to
// extend centre lines to the outline.
#pragma once

#include <cstdint>
#include <vector>

#include "core/medial/medial_axis.h"

namespace vexo {

class SegmentIndex {
public:
    explicit SegmentIndex(const std::vector<Contour>& contours);

    bool Empty() const { return segments_.empty(); }
    // Infinity when there are no segments.
    double NearestDistance(const ContourPoint& p) const;
    // The distance from p along the unit direction (dx, dy) to the first segment the ray meets
    // within maxDistance, or infinity.
    double RayDistance(const ContourPoint& p, double dx, double dy, double maxDistance) const;

private:
    struct Seg {
        ContourPoint A;
        ContourPoint B;
    };
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;

    std::vector<Seg> segments_;
    double minX_ = 0, minY_ = 0, cell_ = 1;
    std::size_t columns_ = 1, rows_ = 1;
    std::vector<std::uint32_t> cellStart_; // members of cell i: members_[cellStart_[i] ...]
    std::vector<std::uint32_t> members_;
};

// The distance from p to the segment a-b.
double DistanceToSegment(const ContourPoint& p, const ContourPoint& a, const ContourPoint& b);

} // namespace vexo
