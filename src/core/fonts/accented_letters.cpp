#include "core/fonts/accented_letters.h"

#include <algorithm>

#include "core/fonts/accent_marks.h"

namespace vexo {

namespace {

// Font units; the fonts this serves have capitals 21 and small letters about 14 units tall.
constexpr double CapitalGap = 1.5;        // between a capital and its mark
constexpr double SmallGap = 2;            // between a small letter and its mark
constexpr double CapitalMarkHeight = .75; // marks over capitals are flatter, to keep lines apart
constexpr double RingOnApexGap = 0.5;     // the ring of Å sits close on the apex
constexpr double JoinOverlap = 0.5; // Æ æ Œ œ: how far the second letter reaches into the first

struct MarkedLetter {
    unsigned char Code;
    char Base;
    AccentMark Mark;
};

constexpr MarkedLetter MarkedLetters[] = {
    {0x8A, 'S', AccentMark::Caron},      {0x8E, 'Z', AccentMark::Caron},
    {0x9A, 's', AccentMark::Caron},      {0x9E, 'z', AccentMark::Caron},
    {0x9F, 'Y', AccentMark::Diaeresis},  {0xC0, 'A', AccentMark::Grave},
    {0xC1, 'A', AccentMark::Acute},      {0xC2, 'A', AccentMark::Circumflex},
    {0xC3, 'A', AccentMark::Tilde},      {0xC4, 'A', AccentMark::Diaeresis},
    {0xC5, 'A', AccentMark::Ring},       {0xC8, 'E', AccentMark::Grave},
    {0xC9, 'E', AccentMark::Acute},      {0xCA, 'E', AccentMark::Circumflex},
    {0xCB, 'E', AccentMark::Diaeresis},  {0xCC, 'I', AccentMark::Grave},
    {0xCD, 'I', AccentMark::Acute},      {0xCE, 'I', AccentMark::Circumflex},
    {0xCF, 'I', AccentMark::Diaeresis},  {0xD1, 'N', AccentMark::Tilde},
    {0xD2, 'O', AccentMark::Grave},      {0xD3, 'O', AccentMark::Acute},
    {0xD4, 'O', AccentMark::Circumflex}, {0xD5, 'O', AccentMark::Tilde},
    {0xD6, 'O', AccentMark::Diaeresis},  {0xD9, 'U', AccentMark::Grave},
    {0xDA, 'U', AccentMark::Acute},      {0xDB, 'U', AccentMark::Circumflex},
    {0xDC, 'U', AccentMark::Diaeresis},  {0xDD, 'Y', AccentMark::Acute},
    {0xE0, 'a', AccentMark::Grave},      {0xE1, 'a', AccentMark::Acute},
    {0xE2, 'a', AccentMark::Circumflex}, {0xE3, 'a', AccentMark::Tilde},
    {0xE4, 'a', AccentMark::Diaeresis},  {0xE5, 'a', AccentMark::Ring},
    {0xE8, 'e', AccentMark::Grave},      {0xE9, 'e', AccentMark::Acute},
    {0xEA, 'e', AccentMark::Circumflex}, {0xEB, 'e', AccentMark::Diaeresis},
    {0xEC, 'i', AccentMark::Grave},      {0xED, 'i', AccentMark::Acute},
    {0xEE, 'i', AccentMark::Circumflex}, {0xEF, 'i', AccentMark::Diaeresis},
    {0xF1, 'n', AccentMark::Tilde},      {0xF2, 'o', AccentMark::Grave},
    {0xF3, 'o', AccentMark::Acute},      {0xF4, 'o', AccentMark::Circumflex},
    {0xF5, 'o', AccentMark::Tilde},      {0xF6, 'o', AccentMark::Diaeresis},
    {0xF9, 'u', AccentMark::Grave},      {0xFA, 'u', AccentMark::Acute},
    {0xFB, 'u', AccentMark::Circumflex}, {0xFC, 'u', AccentMark::Diaeresis},
    {0xFD, 'y', AccentMark::Acute},      {0xFF, 'y', AccentMark::Diaeresis},
};

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

const StrokeGlyph* Drawn(const StrokeGlyphs& glyphs, char c) {
    const std::optional<StrokeGlyph>& glyph = glyphs[static_cast<unsigned char>(c)];
    return glyph && !glyph->Strokes.empty() ? &*glyph : nullptr;
}

// Where a mark goes: the middle of the upper half of the letter (so that tails, descenders and
// the joining strokes of script fonts do not pull it aside), at the height Y of that middle.
struct MarkPlace {
    double X = 0;
    double Y = 0;
    double Top = 0;
};

MarkPlace PlaceOverUpperHalf(const GeometryList& strokes) {
    const StrokeBounds box = *BoundsOf(strokes);
    const double low = box.MaxY / 2;
    std::vector<double> xs = CrossingsAt(strokes, low);
    for (const GeoElement& e : strokes) {
        for (const Point3& p : {e.StartPt, e.EndPt}) {
            if (p.Y >= low) {
                xs.push_back(p.X);
            }
        }
    }
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    return {(*minX + *maxX) / 2, (low + box.MaxY) / 2, box.MaxY};
}

StrokeGlyph WithMark(const StrokeGlyph& base, char baseChar, AccentMark mark,
                     const FaceMeasure& face) {
    GeometryList strokes = base.Strokes;
    if (baseChar == 'i') {
        strokes = WithoutRunsAbove(strokes, face.XHeight + 0.5); // its dot makes way
    }
    const bool capital = IsCapital(baseChar);
    const MarkPlace place = PlaceOverUpperHalf(strokes);
    GeometryList drawn = DrawAccentMark(mark, face);
    if (capital && mark != AccentMark::Diaeresis && mark != AccentMark::Ring) {
        drawn = Transformed(drawn, {.ScaleY = CapitalMarkHeight});
    }
    double gap = capital ? CapitalGap : SmallGap;
    if (mark == AccentMark::Ring) {
        gap = baseChar == 'A' ? RingOnApexGap : CapitalGap;
    }
    const double bottom = place.Top + gap;
    // Along the slant from the middle of the letter up to the mark.
    const double x = place.X + face.Slant * (bottom - place.Y);
    AppendStrokes(strokes, Transformed(drawn, {.Shear = face.Slant, .Dx = x, .Dy = bottom}));
    return {base.Advance, std::move(strokes)};
}

StrokeGlyph WithCedilla(const StrokeGlyph& base, const FaceMeasure& face) {
    const StrokeBounds box = *BoundsOf(base.Strokes);
    // Hung from the middle of the lowest points.
    double sum = 0;
    int count = 0;
    for (const GeoElement& e : base.Strokes) {
        for (const Point3& p : {e.StartPt, e.EndPt}) {
            if (p.Y <= box.MinY + 0.01) {
                sum += p.X;
                ++count;
            }
        }
    }
    const GeometryList hook = Polyline({{0, 0, 0},
                                        {-0.5, -2, 0},
                                        {1, -2.5, 0},
                                        {1.8, -3.3, 0},
                                        {1.5, -4.3, 0},
                                        {0, -4.8, 0},
                                        {-1.5, -4.4, 0}});
    GeometryList strokes = base.Strokes;
    AppendStrokes(strokes, Transformed(InFaceWeight(hook, face),
                                       {.Shear = face.Slant, .Dx = sum / count, .Dy = box.MinY}));
    return {base.Advance, std::move(strokes)};
}

StrokeGlyph WithSlash(const StrokeGlyph& base, const FaceMeasure& face) {
    const StrokeBounds box = *BoundsOf(base.Strokes);
    GeometryList strokes = base.Strokes;
    AppendStrokes(strokes, InFaceWeight(Polyline({{box.MinX - 0.5, box.MinY - 1, 0},
                                                  {box.MaxX + 0.5, box.MaxY + 1, 0}}),
                                        face));
    return {base.Advance, std::move(strokes)};
}

std::optional<StrokeGlyph> BarredD(const StrokeGlyph& d, const FaceMeasure& face) {
    const double y = face.CapHeight * 0.48;
    const std::vector<double> xs = CrossingsAt(d.Strokes, y);
    if (xs.empty()) {
        return std::nullopt;
    }
    GeometryList strokes = d.Strokes;
    AppendStrokes(strokes,
                  InFaceWeight(Polyline({{xs.front() - 2.5, y, 0}, {xs.front() + 4, y, 0}}), face));
    return StrokeGlyph{d.Advance, std::move(strokes)};
}

// The second letter joined onto the first where their sides meet at half the letter height.
std::optional<StrokeGlyph> Joined(const StrokeGlyph& first, const StrokeGlyph& second,
                                  double height) {
    const std::vector<double> right = CrossingsAt(first.Strokes, height / 2);
    const std::vector<double> left = CrossingsAt(second.Strokes, height / 2);
    if (right.empty() || left.empty()) {
        return std::nullopt;
    }
    const double offset = right.back() - left.front() - JoinOverlap;
    GeometryList strokes = first.Strokes;
    AppendStrokes(strokes, Transformed(second.Strokes, {.Dx = offset}));
    return StrokeGlyph{offset + second.Advance, std::move(strokes)};
}

// þ: the "p" with the stem of the "l" over it, the two stems on one line.
std::optional<StrokeGlyph> SmallThorn(const StrokeGlyph& l, const StrokeGlyph& p,
                                      const FaceMeasure& face) {
    const std::vector<double> lStem = CrossingsAt(l.Strokes, face.XHeight / 2);
    const std::vector<double> pStem = CrossingsAt(p.Strokes, face.XHeight / 2);
    if (lStem.empty() || pStem.empty()) {
        return std::nullopt;
    }
    GeometryList strokes = p.Strokes;
    AppendStrokes(strokes, Transformed(l.Strokes, {.Dx = pStem.front() - lStem.front()}));
    return StrokeGlyph{p.Advance, std::move(strokes)};
}

// Þ: the þ brought to the capital height (its bowl then sits in the middle) and made wider,
// upright while it is scaled so that its slant stays the font's.
StrokeGlyph CapitalThorn(const StrokeGlyph& thorn, const FaceMeasure& face) {
    constexpr double Widen = 1.15;
    const GeometryList upright = Transformed(thorn.Strokes, {.Shear = -face.Slant});
    const StrokeBounds box = *BoundsOf(upright);
    const double scaleY = face.CapHeight / (box.MaxY - box.MinY);
    const GeometryList scaled =
        Transformed(upright, {.ScaleX = Widen, .ScaleY = scaleY, .Dy = -box.MinY * scaleY});
    return {thorn.Advance * Widen, Transformed(scaled, {.Shear = face.Slant})};
}

// ð: the "o" with a rising, left-curving stroke from its right side and a bar across it.
std::optional<StrokeGlyph> Eth(const StrokeGlyph& o, const FaceMeasure& face) {
    const double xh = face.XHeight;
    const double ascent = face.CapHeight - xh;
    const std::vector<double> xs = CrossingsAt(o.Strokes, xh / 2);
    if (xs.size() < 2) {
        return std::nullopt;
    }
    const double right = xs.back();
    const double w = right - xs.front();
    const double cx = (xs.front() + right) / 2;
    GeometryList marks = Polyline({{right - 0.1 * w, 0.7 * xh, 0},
                                   {right - 0.2 * w, 0.95 * xh, 0},
                                   {cx + 0.1 * w, xh + 0.3 * ascent, 0},
                                   {cx - 0.25 * w, 0.98 * face.CapHeight, 0}});
    AppendStrokes(marks, Polyline({{cx - 0.3 * w, xh + 0.35 * ascent, 0},
                                   {cx + 0.35 * w, xh + 0.65 * ascent, 0}}));
    GeometryList strokes = o.Strokes;
    // Drawn upright about the middle of the "o", then leaned like the font.
    AppendStrokes(
        strokes,
        InFaceWeight(Transformed(marks, {.Shear = face.Slant, .Dx = -face.Slant * xh / 2}), face));
    return StrokeGlyph{o.Advance, std::move(strokes)};
}

// ß: a stem that rises into a small upper bowl and a larger lower one, as wide as the font's
// small letters allow and as tall as its capitals, with the side bearings of its "s".
StrokeGlyph SharpS(const StrokeGlyph& s, const FaceMeasure& face) {
    constexpr double Width = 10.5; // at an x-height of 14
    const GeometryList shape = Polyline({{1, 0, 0},
                                         {1, 16, 0},
                                         {1.5, 18.5, 0},
                                         {3, 20.5, 0},
                                         {5, 21, 0},
                                         {7, 20.5, 0},
                                         {8.5, 19, 0},
                                         {9, 17, 0},
                                         {8.5, 15, 0},
                                         {7, 13.5, 0},
                                         {5, 13, 0},
                                         {7.5, 12.5, 0},
                                         {9.5, 11, 0},
                                         {10.5, 8.5, 0},
                                         {10.5, 5, 0},
                                         {9.5, 2, 0},
                                         {7.5, 0.3, 0},
                                         {5.5, 0, 0},
                                         {3.5, 0.5, 0}});
    const StrokeBounds box = *BoundsOf(s.Strokes);
    const double scaleX = face.XHeight / 14;
    const GeometryList placed = Transformed(
        shape,
        {.ScaleX = scaleX, .ScaleY = face.CapHeight / 21, .Shear = face.Slant, .Dx = box.MinX});
    return {box.MinX + Width * scaleX + (s.Advance - box.MaxX), InFaceWeight(placed, face)};
}

StrokeGlyph Multiplication(const StrokeGlyph& plus, const FaceMeasure& face) {
    const StrokeBounds box = *BoundsOf(plus.Strokes);
    const double cx = (box.MinX + box.MaxX) / 2;
    const double cy = (box.MinY + box.MaxY) / 2;
    const double h = 0.35 * std::min(box.MaxX - box.MinX, box.MaxY - box.MinY);
    GeometryList cross = Polyline({{cx - h, cy - h, 0}, {cx + h, cy + h, 0}});
    AppendStrokes(cross, Polyline({{cx - h, cy + h, 0}, {cx + h, cy - h, 0}}));
    return {plus.Advance, InFaceWeight(cross, face)};
}

StrokeGlyph Division(const StrokeGlyph& minus, const FaceMeasure& face) {
    const StrokeBounds box = *BoundsOf(minus.Strokes);
    const double cx = (box.MinX + box.MaxX) / 2;
    const double cy = (box.MinY + box.MaxY) / 2;
    constexpr double DotDistance = 4;
    GeometryList strokes = minus.Strokes;
    AppendStrokes(strokes, Transformed(face.Dot, {.Dx = cx, .Dy = cy + DotDistance}));
    AppendStrokes(strokes, Transformed(face.Dot, {.Dx = cx, .Dy = cy - DotDistance}));
    return {minus.Advance, std::move(strokes)};
}

void Add(StrokeGlyphs& glyphs, unsigned char code, std::optional<StrokeGlyph> glyph) {
    if (!glyphs[code] && glyph) {
        glyphs[code] = std::move(glyph);
    }
}

} // namespace

void AddAccentedLetters(StrokeGlyphs& glyphs) {
    const FaceMeasure face = MeasureFace(glyphs);
    // Composed from the font's own glyphs only, before any composed letter is added.
    const StrokeGlyphs own = glyphs;
    const auto drawn = [&own](char c) { return Drawn(own, c); };
    for (const MarkedLetter& letter : MarkedLetters) {
        if (const StrokeGlyph* base = drawn(letter.Base)) {
            Add(glyphs, letter.Code, WithMark(*base, letter.Base, letter.Mark, face));
        }
    }
    const auto join = [&](unsigned char code, char a, char b) {
        if (drawn(a) && drawn(b)) {
            Add(glyphs, code,
                Joined(*drawn(a), *drawn(b), IsCapital(a) ? face.CapHeight : face.XHeight));
        }
    };
    join(0xC6, 'A', 'E'); // Æ
    join(0xE6, 'a', 'e'); // æ
    join(0x8C, 'O', 'E'); // Œ
    join(0x9C, 'o', 'e'); // œ
    for (const auto& [code, base] : {std::pair<unsigned char, char>{0xC7, 'C'}, {0xE7, 'c'}}) {
        if (drawn(base)) {
            Add(glyphs, code, WithCedilla(*drawn(base), face)); // Ç ç
        }
    }
    for (const auto& [code, base] : {std::pair<unsigned char, char>{0xD8, 'O'}, {0xF8, 'o'}}) {
        if (drawn(base)) {
            Add(glyphs, code, WithSlash(*drawn(base), face)); // Ø ø
        }
    }
    if (drawn('D')) {
        Add(glyphs, 0xD0, BarredD(*drawn('D'), face)); // Ð
    }
    if (drawn('o')) {
        Add(glyphs, 0xF0, Eth(*drawn('o'), face)); // ð
    }
    if (drawn('l') && drawn('p')) {
        if (std::optional<StrokeGlyph> thorn = SmallThorn(*drawn('l'), *drawn('p'), face)) {
            Add(glyphs, 0xDE, CapitalThorn(*thorn, face)); // Þ
            Add(glyphs, 0xFE, std::move(thorn));           // þ
        }
    }
    if (drawn('s')) {
        Add(glyphs, 0xDF, SharpS(*drawn('s'), face)); // ß
    }
    if (drawn('+')) {
        Add(glyphs, 0xD7, Multiplication(*drawn('+'), face)); // ×
    }
    if (drawn('-')) {
        Add(glyphs, 0xF7, Division(*drawn('-'), face)); // ÷
    }
}

} // namespace vexo
