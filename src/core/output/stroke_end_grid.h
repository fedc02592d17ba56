// The nearest unused stroke end to a point, for the shorter-travel stroke order: the ends of the
// strokes sorted into square cells that are searched in growing rings around the point.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexo {

// A point in the XY plane, where the air moves between strokes are measured.
struct PlanePoint {
    double X = 0;
    double Y = 0;
};

inline double SquaredApart(const PlanePoint& p, const PlanePoint& q) {
    const double dx = q.X - p.X;
    const double dy = q.Y - p.Y;
    return dx * dx + dy * dy;
}
// The same distance as Distance() gives for points with these X and Y.
inline double Apart(const PlanePoint& p, const PlanePoint& q) {
    return std::sqrt(SquaredApart(p, q));
}

// Where a stroke (a run of elements cut without lifting) starts and finishes.
struct StrokeEnds {
    PlanePoint Start;
    PlanePoint Finish;
};

// A stroke to cut next, and whether it is cut from its finish back to its start.
struct StrokeStep {
    std::uint32_t Stroke = 0;
    bool Backwards = false;
};

class StrokeEndGrid {
public:
    // `from` is where the search begins; the grid covers it and every end.
    StrokeEndGrid(const std::vector<StrokeEnds>& strokes, const PlanePoint& from);

    // Takes the unused stroke whose start or finish is nearest to p (the lower end number on a
    // tie, an end numbered 2 × stroke + 1 for a finish); at least one must be left. p must lie
    // within the box of `from` and the ends.
    StrokeStep TakeNearest(const PlanePoint& p);

private:
    void Fill(std::size_t ends);
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    // The nearest end found so far, and a square beyond which an end is surely farther.
    struct Nearest {
        double Distance;
        double Beyond;
        std::uint32_t End;
    };
    void Search(std::size_t cell, const PlanePoint& p, Nearest& nearest);

    const std::vector<StrokeEnds>& strokes_;
    double minX_ = 0;
    double minY_ = 0;
    double width_ = 0;
    double height_ = 0;
    double cell_ = 1;
    std::size_t columns_ = 1;
    std::size_t rows_ = 1;
    // Cell c holds ends_[cells_[c].First .. cells_[c].First + cells_[c].Live); used ends are
    // dropped from a cell when it is next searched.
    struct Cell {
        std::uint32_t First = 0;
        std::uint32_t Live = 0;
    };
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> ends_;
    std::vector<std::uint8_t> used_;
    std::size_t strokesLeft_ = 0;
    std::size_t filledFor_ = 0; // strokes left when the cells were last sized
};

} // namespace vexo
