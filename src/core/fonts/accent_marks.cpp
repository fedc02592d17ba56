/*
 * Measures a stroke font on its own glyphs and draws accent marks fitted to it. MeasureFace takes
 * the x-height from "x", the cap height from "H" and the slant from the steep strokes of "H", "I"
 * and "l". It also keeps the period and "~" as the font's dot and tilde, or falls back to drawn
 * ones. DrawAccentMark then draws each mark from that FaceMeasure, doubling single-line marks
 * through InFaceWeight when the period has more than one run.
 */
#include "core/fonts/accent_marks.h"

#include <cmath>
#include <numbers>

namespace vexo {

namespace {

constexpr double TildeWidth = 7;
// How far the second line of a doubled stroke lies from the first: about the distance between
// the two lines of the double-stroke fonts' own strokes.
constexpr double HeavyOffsetX = 0.6;
constexpr double HeavyOffsetY = 0.4;

// Null both when the code has no glyph and when its glyph has no strokes, so callers treat the two
// alike and may take bounds of what they get.
const GeometryList* StrokesOf(const StrokeGlyphs& glyphs, char c) {
    const std::optional<StrokeGlyph>& glyph = glyphs[static_cast<unsigned char>(c)];
    return glyph && !glyph->Strokes.empty() ? &glyph->Strokes : nullptr;
}

// Length-weighted lean of the steep lines (more than twice as tall as wide).
double MeasureSlant(const StrokeGlyphs& glyphs) {
    double sum = 0;
    double weight = 0;
    for (char c : {'H', 'I', 'l'}) {
        const GeometryList* strokes = StrokesOf(glyphs, c);
        if (strokes == nullptr) {
            continue;
        }
        for (const GeoElement& e : *strokes) {
            const double dx = e.EndPt.X - e.StartPt.X;
            const double dy = e.EndPt.Y - e.StartPt.Y;
            // Only lines more than twice as tall as wide count, so crossbars do not add. dx/dy
            // keeps its sign whichever end a stroke starts at. For example, (0,0) to (2,10) adds
            // about 10.2 × 0.2 to the sum and 10.2 to the weight.
            if (std::abs(dy) > 2 * std::abs(dx)) {
                const double length = std::hypot(dx, dy);
                sum += length * dx / dy;
                weight += length;
            }
        }
    }
    // A font with none of these letters, or no steep line in them, stays upright.
    return weight > 0 ? sum / weight : 0;
}

// A 16-sided polygon starting at its lowest point (0, centreY − radius), so Circle(2, 2) rests on
// y = 0.
GeometryList Circle(double radius, double centreY) {
    constexpr int Sides = 16;
    GeometryList lines;
    Point3 previous{0, centreY - radius, 0};
    for (int i = 1; i <= Sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / Sides;
        const Point3 p{radius * std::sin(angle), centreY - radius * std::cos(angle), 0};
        lines.push_back({ElementKind::Line, previous, p, {}});
        previous = p;
    }
    return lines;
}

} // namespace

FaceMeasure MeasureFace(const StrokeGlyphs& glyphs) {
    FaceMeasure face;
    if (const GeometryList* x = StrokesOf(glyphs, 'x')) {
        face.XHeight = BoundsOf(*x)->MaxY;
    }
    if (const GeometryList* h = StrokesOf(glyphs, 'H')) {
        face.CapHeight = BoundsOf(*h)->MaxY;
    }
    face.Slant = MeasureSlant(glyphs);
    if (const GeometryList* period = StrokesOf(glyphs, '.')) {
        const StrokeBounds box = *BoundsOf(*period);
        // Moves the period's box centre to the origin: a box over x 1..3 and y 0..2 is shifted by
        // (−2, −1).
        face.Dot = Transformed(
            *period, {.Dx = -(box.MinX + box.MaxX) / 2, .Dy = -(box.MinY + box.MaxY) / 2});
        face.Heavy = CountRuns(*period) > 1;
    } else {
        face.Dot = Circle(0.75, 0);
    }
    if (const GeometryList* tilde = StrokesOf(glyphs, '~')) {
        const StrokeBounds box = *BoundsOf(*tilde);
        // A tilde 14 units wide gets scale 0.5. A zero-width one keeps scale 1. The shift by
        // −scale × MinY puts its bottom on y = 0 after scaling.
        const double scale = box.MaxX > box.MinX ? TildeWidth / (box.MaxX - box.MinX) : 1;
        face.Tilde = Transformed(*tilde, {.ScaleX = scale,
                                          .ScaleY = scale,
                                          .Dx = -scale * (box.MinX + box.MaxX) / 2,
                                          .Dy = -scale * box.MinY});
    } else {
        face.Tilde = Polyline({{-3.5, 0.5, 0}, {-2, 1.8, 0}, {2, 0.2, 0}, {3.5, 1.5, 0}});
    }
    return face;
}

GeometryList InFaceWeight(const GeometryList& strokes, const FaceMeasure& face) {
    if (!face.Heavy) {
        return strokes;
    }
    GeometryList doubled = strokes;
    // The copy is offset by (0.6, 0.4) to give the second line of the stroke.
    AppendStrokes(doubled, Transformed(strokes, {.Dx = HeavyOffsetX, .Dy = HeavyOffsetY}));
    return doubled;
}

GeometryList DrawAccentMark(AccentMark mark, const FaceMeasure& face) {
    switch (mark) {
    case AccentMark::Grave:
        return InFaceWeight(Polyline({{-1.5, 3.5, 0}, {1.5, 0, 0}}), face);
    case AccentMark::Acute:
        return InFaceWeight(Polyline({{1.5, 3.5, 0}, {-1.5, 0, 0}}), face);
    case AccentMark::Circumflex:
        return InFaceWeight(Polyline({{-3, 0, 0}, {0, 3, 0}, {3, 0, 0}}), face);
    case AccentMark::Caron:
        return InFaceWeight(Polyline({{-3, 3, 0}, {0, 0, 0}, {3, 3, 0}}), face);
    case AccentMark::Ring:
        return InFaceWeight(Circle(2, 2), face);
    case AccentMark::Tilde:
        // Returned as measured, not passed through InFaceWeight.
        return face.Tilde;
    case AccentMark::Diaeresis: {
        // A period 1.5 wide gives half = max(2.5, 1.65) = 2.5, so the two dots are centred at x =
        // ±2.5, each lifted so its bottom sits on y = 0.
        const StrokeBounds dot = BoundsOf(face.Dot).value_or(StrokeBounds{});
        // Two dots apart by at least a dot's width, whatever size the font's period has.
        const double half = std::max(2.5, 1.1 * (dot.MaxX - dot.MinX));
        GeometryList dots = Transformed(face.Dot, {.Dx = -half, .Dy = -dot.MinY});
        AppendStrokes(dots, Transformed(face.Dot, {.Dx = half, .Dy = -dot.MinY}));
        return dots;
    }
    }
    // Reached only for a value outside the listed marks; it draws nothing.
    return {};
}

} // namespace vexo
