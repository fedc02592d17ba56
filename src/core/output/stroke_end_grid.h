// The nearest unused stroke end to a point, for the shorter-travel stroke order: the ends of the
// strokes sorted into square cells that are searched in growing rings around the point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry/geometry_types.h"

namespace vexo {

// Where a stroke (a run of elements cut without lifting) starts and finishes.
struct StrokeEnds {
    Point3 Start;
    Point3 Finish;
};

// A stroke to cut next, and whether it is cut from its finish back to its start.
struct StrokeStep {
    std::uint32_t Stroke = 0;
    bool Backwards = false;
};

class StrokeEndGrid {
public:
    // `from` is where the search begins; the grid covers it and every end.
    StrokeEndGrid(const std::vector<StrokeEnds>& strokes, const Point3& from);

    // Takes the unused stroke whose start or finish is nearest to p (the lower end number on a
    // tie, an end numbered 2 × stroke + 1 for a finish); at least one must be left. p must lie
    // within the box of `from` and the ends.
    StrokeStep TakeNearest(const Point3& p);

private:
    void Fill(std::size_t ends);
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    void Search(std::size_t cell, const Point3& p, double& best, std::uint32_t& bestEnd);

    const std::vector<StrokeEnds>& strokes_;
    double minX_ = 0;
    double minY_ = 0;
    double width_ = 0;
    double height_ = 0;
    double cell_ = 1;
    std::size_t columns_ = 1;
    std::size_t rows_ = 1;
    // Cell c holds ends_[first_[c] .. first_[c] + live_[c]); used ends are dropped from a cell
    // when it is next searched.
    std::vector<std::uint32_t> first_;
    std::vector<std::uint32_t> live_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint8_t> used_;
    std::size_t strokesLeft_ = 0;
    std::size_t filledFor_ = 0; // strokes left when the cells were last sized
};

} // namespace vexo
