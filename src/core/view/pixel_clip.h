// Lines in pixel positions cut to a rectangle around the device, so that a painter never meets a
// coordinate far beyond it (rasterisers hold coordinates in fixed point and overflow).
#pragma once

#include <optional>

#include "core/view/view_transform.h"

namespace vexo {

// A rectangle of pixel positions, its edges included.
struct PixelRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    // False for a position with a coordinate that is not a number.
    bool Contains(ViewPoint p) const {
        return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom;
    }
};

struct PixelLine {
    ViewPoint A;
    ViewPoint B;
    friend bool operator==(const PixelLine&, const PixelLine&) = default;
};

// The part of the line inside the rectangle, in the line's direction; nothing when no part lies
// inside or a coordinate is not finite.
std::optional<PixelLine> ClipLine(PixelLine line, const PixelRect& rect);

} // namespace vexo
