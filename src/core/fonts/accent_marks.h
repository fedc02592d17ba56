// The marks that accented letters are composed of, drawn once per stroke font and fitted to it:
// its dots and tilde are its own period and "~", the other marks are drawn here, slanted like the
// font's upright strokes and doubled where the font draws its dots with more than one stroke.
#pragma once

#include "core/fonts/glyph_strokes.h"

namespace vexo {

enum class AccentMark { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Caron };

// What the marks and composed letters are fitted to, measured on the font's own glyphs.
struct FaceMeasure {
    double XHeight = 14;   // the top of "x"
    double CapHeight = 21; // the top of "H"
    // The lean of the upright strokes of "H", "I" and "l" (dx per unit of height; 0 upright,
    // positive leaning right).
    double Slant = 0;
    bool Heavy = false; // the period is drawn with more than one stroke
    GeometryList Dot;   // the period, centred on the origin
    GeometryList Tilde; // the "~", 7 units wide, centred on x = 0 with its bottom at y = 0
};

// Measures the glyphs of 32-126; what the font lacks keeps the values above (a missing "~"
// gives a drawn one, a missing period a drawn dot).
FaceMeasure MeasureFace(const StrokeGlyphs& glyphs);

// The mark upright, centred on x = 0 with its lowest point at y = 0, in the font's weight.
GeometryList DrawAccentMark(AccentMark mark, const FaceMeasure& face);

// The strokes again, doubled for a heavy font: marks drawn here are single lines, which would
// look thin beside the double strokes of such fonts.
GeometryList InFaceWeight(const GeometryList& strokes, const FaceMeasure& face);

} // namespace vexo
