#include "core/view/pixel_clip.h"

#include <cmath>

namespace vexo {

namespace {

bool Finite(ViewPoint p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

// Cohen-Sutherland's outcode: which edges the position lies beyond.
int Outside(ViewPoint p, const PixelRect& rect) {
    return (p.X < rect.Left ? 1 : 0) | (p.X > rect.Right ? 2 : 0) | (p.Y < rect.Top ? 4 : 0) |
           (p.Y > rect.Bottom ? 8 : 0);
}

} // namespace

std::optional<PixelLine> ClipLine(PixelLine line, const PixelRect& rect) {
    ViewPoint& a = line.A;
    ViewPoint& b = line.B;
    if (!Finite(a) || !Finite(b)) {
        return std::nullopt;
    }
    // Each end outside is moved onto the edge it lies beyond, measured from the other end, so
    // that a line a billion times longer than the rectangle keeps its position.
    int codeA = Outside(a, rect);
    int codeB = Outside(b, rect);
    for (int round = 0; round < 8 && (codeA | codeB) != 0; ++round) {
        if ((codeA & codeB) != 0) {
            return std::nullopt; // wholly beyond one edge
        }
        const bool moveA = codeA != 0;
        ViewPoint& p = moveA ? a : b;
        const ViewPoint& other = moveA ? b : a;
        const int outside = moveA ? codeA : codeB;
        const double dx = p.X - other.X;
        const double dy = p.Y - other.Y;
        if ((outside & 3) != 0) {
            const double x = (outside & 1) != 0 ? rect.Left : rect.Right;
            p = {x, other.Y + (x - other.X) * (dy / dx)};
        } else {
            const double y = (outside & 4) != 0 ? rect.Top : rect.Bottom;
            p = {other.X + (y - other.Y) * (dx / dy), y};
        }
        (moveA ? codeA : codeB) = Outside(p, rect);
    }
    if ((codeA | codeB) != 0 || !Finite(a) || !Finite(b)) {
        return std::nullopt;
    }
    return line;
}

} // namespace vexo
