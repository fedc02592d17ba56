// Text layout: characters placed one after another along a straight baseline or around a circle,
// lines stacked below each other, then aligned, mirrored and turned. Angles in degrees are
// counter-clockwise with Y up. The order of the arithmetic is fixed on purpose: a project must
// look the same, to the last digit, every time and everywhere it is laid out.
#include "core/layout/text_layout.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/common/app_info.h"
#include "core/fonts/missing_glyphs.h"
#include "core/geometry/geometry_ops.h"
#include "core/layout/work_transforms.h"

namespace vexo {
namespace {

enum class Row { Top, Middle, Bottom };
enum class Column { Left, Centre, Right };

// Codes 1-3 are the left column from top to bottom, 4-6 the middle, 7-9 the right. A value outside
// 1-9 (only a project file can hold one) is treated as 3, bottom left.
Row AlignRow(std::int32_t align) {
    switch (align) {
    case 1:
    case 4:
    case 7:
        return Row::Top;
    case 2:
    case 5:
    case 8:
        return Row::Middle;
    default:
        return Row::Bottom;
    }
}

Column AlignColumn(std::int32_t align) {
    if (align >= 4 && align <= 6) {
        return Column::Centre;
    }
    if (align >= 7 && align <= 9) {
        return Column::Right;
    }
    return Column::Left;
}

// Character spacing factor: 0 -> 0.1, 50 -> 1.00000009, 100 -> 1.9.
double SpacingFactor(std::int32_t spacing) {
    return static_cast<double>(spacing) / 55.55555 + 0.1;
}

// Width factor: 50 -> exactly 1.
double WidthFactor(std::int32_t scaling) {
    return static_cast<double>(scaling) / 50;
}

// Line spacing factor: lines are this many heights apart (50 -> 1.5).
double LineSpacingFactor(std::int32_t vSpacing) {
    return static_cast<double>(vSpacing) / 50 + 0.5;
}

// The radius on which the character origins run: the row names the part of the text (top,
// middle, baseline) that lies on the given circle. `outward` is +1 where the tops point to the
// centre (counter-clockwise text), -1 where they point away.
double ArcWorkingRadius(const LineLayout& line, double outward) {
    switch (AlignRow(line.Align)) {
    case Row::Top:
        return line.Radius + outward * line.Height;
    case Row::Middle:
        return line.Radius + outward * (line.Height / 2);
    case Row::Bottom:
        break;
    }
    return line.Radius;
}

// The final turn of arc text: the left column starts at the angle, the centre column is turned by
// half the signed total angle, the right column by all of it.
double ArcColumnTurn(const LineLayout& line, double signedTotal) {
    switch (AlignColumn(line.Align)) {
    case Column::Left:
        break;
    case Column::Centre:
        return line.Angle + signedTotal / 2;
    case Column::Right:
        return line.Angle + signedTotal;
    }
    return line.Angle;
}

double CentreAngleDegrees(double radius, double chord) {
    return TriangleAngle(radius, radius, chord) / DegToRad;
}

LineLayout ObjectLineLayout(const TextObject& obj) {
    return {obj.Height, obj.XLocation, obj.YLocation, obj.OnArc != 0, obj.ArcCCW != 0, obj.Radius,
            obj.Angle,  obj.Align,     obj.Spacing,   obj.Scaling,    obj.Mirror};
}

// Where the line `distance` below the first line of a block stands. Counter-clockwise arc lines
// go outward, clockwise ones inward; straight lines go perpendicular to the text direction.
void MoveToLine(LineLayout& line, const LineLayout& whole, double distance) {
    if (whole.OnArc) {
        line.Radius = whole.ArcCCW ? whole.Radius + distance : whole.Radius - distance;
    } else {
        const double a = (whole.Angle + 270) * DegToRad;
        line.X = whole.X + distance * std::cos(a);
        line.Y = whole.Y + distance * std::sin(a);
    }
}

// A block is aligned by the extents of its strokes as laid out, before the up-down mirror; the
// marks move with the strokes.
void AlignBlock(GeometryList& work, GeometryList& marks, const LineLayout& whole) {
    Point3 min;
    Point3 max;
    GeometryExtents(work, min, max);
    for (GeometryList* list : {&work, &marks}) {
        if (whole.Mirror == TextMirror::Y) {
            MirrorY(*list, whole.Y);
        }
        switch (whole.Align) {
        case 2:
        case 8:
            TranslateWork(*list, {0, whole.Y - (max.Y + min.Y) / 2, 0});
            break;
        case 5:
            TranslateWork(*list, {whole.X - (max.X + min.X) / 2, whole.Y - (max.Y + min.Y) / 2, 0});
            break;
        case 3:
        case 6:
        case 9:
            TranslateWork(*list, {0, whole.Y - min.Y, 0});
            break;
        default:
            break;
        }
    }
}

// Mirrors placed arc text about its centre (still at the origin).
void MirrorArcText(GeometryList& work, TextMirror mirror) {
    if (mirror == TextMirror::X) {
        MirrorX(work);
    } else if (mirror == TextMirror::Y) {
        MirrorY(work, 0);
    }
}

// The outline of the box that stands for a character the font lacks, relative to the character's
// origin: a narrow box over the baseline, centred on the origin because such a character takes no
// room of its own.
void AppendMissingGlyphBox(GeometryList& marks, const Point3& origin, double height) {
    const double halfWidth = 0.1 * height;
    const double top = 0.6 * height;
    const Point3 corners[] = {{origin.X - halfWidth, origin.Y, 0},
                              {origin.X + halfWidth, origin.Y, 0},
                              {origin.X + halfWidth, origin.Y + top, 0},
                              {origin.X - halfWidth, origin.Y + top, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        marks.push_back({ElementKind::Line, corners[i], corners[(i + 1) % 4], {}});
    }
}

// Clears the busy flag however a layout ends.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

} // namespace

TextLayout::TextLayout(StrokeFont& font, MessageSink& messages)
    : font_(font), messages_(messages) {}

bool RebuildElements(TextLayout& layout, TextObject& obj, Progress& progress) {
    if (!layout.BuildTextGeometry(obj, progress)) {
        return false;
    }
    obj.Elements = layout.WorkGeometry();
    obj.MissingGlyphMarks = layout.MissingGlyphMarks();
    return true;
}

bool RebuildElements(TextLayout& layout, TextObject& obj) {
    NoProgress unwatched;
    return RebuildElements(layout, obj, unwatched);
}

void TextLayout::LoadChar(std::string_view text, std::size_t index, double height) {
    CharToGeometry(font_, glyphs_, text.substr(index, 1), height, char_, messages_);
}

void TextLayout::LoadObjectFont(const std::string& path) {
    if (path != font_.Path) {
        font_.Path = path;
        // A font that cannot be read leaves an empty table: its text lays out as nothing.
        static_cast<void>(LoadFont(font_, font_.Path));
    }
}

bool TextLayout::BuildTextGeometry(const TextObject& obj) {
    NoProgress unwatched;
    return BuildTextGeometry(obj, unwatched);
}

bool TextLayout::BuildTextGeometry(const TextObject& obj, Progress& progress) {
    if (busy_) {
        return false;
    }
    BusyScope scope(busy_);
    // Copies: whoever answers the progress may edit or move obj while the lines are laid out.
    const std::string text = obj.Text;
    const std::int32_t vSpacing = obj.vSpacing;
    const LineLayout whole = ObjectLineLayout(obj);
    LoadObjectFont(obj.Font);
    if (text.find('\r') == std::string::npos) {
        StringToGeometry(text, whole);
    } else {
        LayOutBlock(text, whole, vSpacing, progress);
        AlignBlock(work_, marks_, whole);
    }
    return true;
}

// Lays the lines (split at CR, LF ignored) out one below the other into WorkGeometry.
void TextLayout::LayOutBlock(std::string_view text, const LineLayout& whole, std::int32_t vSpacing,
                             Progress& progress) {
    const double g = LineSpacingFactor(vSpacing);
    LineLayout line = whole;
    // mirror Y applies to the whole block
    line.Mirror = whole.Mirror == TextMirror::Y ? TextMirror::None : whole.Mirror;
    lines_.clear(); // the block is gathered here, reusing the buffer of the last layout
    GeometryList marks;
    int count = 0;
    std::string current;
    // Lays the current line out and answers whether to go on.
    auto emitLine = [&](std::size_t charsDone) {
        StringToGeometry(current, line);
        lines_.insert(lines_.end(), work_.begin(), work_.end());
        marks.insert(marks.end(), marks_.begin(), marks_.end());
        ++count;
        MoveToLine(line, whole, count * g * whole.Height);
        current.clear();
        return progress.Report(charsDone, text.size());
    };
    bool goOn = true;
    for (std::size_t i = 0; i < text.size() && goOn; ++i) {
        const char c = text[i];
        if (c == '\r') {
            goOn = emitLine(i + 1);
        } else if (c != '\n') {
            current += c;
        }
    }
    if (!current.empty()) {
        (void)emitLine(text.size()); // the last line: nothing is left to stop
    }
    work_.swap(lines_);
    marks_.swap(marks);
}

void TextLayout::StringToGeometry(std::string_view text, const LineLayout& line) {
    work_.clear();
    marks_.clear();
    const double m = SpacingFactor(line.Spacing);
    const double f = WidthFactor(line.Scaling);
    try {
        if (line.OnArc) {
            ArcText(text, line, m, f);
        } else {
            StraightText(text, line, m, f);
        }
    } catch (const std::exception& e) {
        messages_.Warning(AppTitle(), ErrorMessageText("StringToGeometry", " ", e.what()));
    }
}

std::vector<CharExtent> TextLayout::LineExtents(const TextObject& obj, std::string_view line) {
    LoadObjectFont(obj.Font);
    const double m = SpacingFactor(obj.Spacing);
    const double f = WidthFactor(obj.Scaling);
    std::vector<CharExtent> extents;
    extents.reserve(line.size());
    double cursor = 0; // advanced as the layout advances, scaled in width at the end
    for (const char c : line) {
        const double advance =
            PlacedCharAdvance(font_, glyphs_, static_cast<unsigned char>(c), obj.Height);
        extents.push_back({f * cursor, f * (cursor + advance)});
        cursor = cursor + m * advance;
    }
    return extents;
}

void TextLayout::StraightText(std::string_view text, const LineLayout& line, double m, double f) {
    Point3 cursor;
    double w = 0; // the box width: spacing after every character but the last
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character read, placed at the cursor without turning, and appended.
        AppendPlacedChar(font_, glyphs_, text.substr(i, 1), line.Height, cursor, work_,
                         char_.CharAdvance, messages_);
        if (LacksGlyph(font_, text[i])) {
            AppendMissingGlyphBox(marks_, cursor, line.Height);
        }
        if (i + 1 == text.size()) {
            w = cursor.X + char_.CharAdvance;
        }
        cursor.X = cursor.X + m * char_.CharAdvance;
    }
    w = f * w;
    // The marks take every transform the strokes take, each in the same order.
    for (GeometryList* list : {&work_, &marks_}) {
        WidthScale(*list, f);
        // A mirrored text stays in its box [0, w] x [0, height].
        if (line.Mirror == TextMirror::X) {
            MirrorX(*list);
            TranslateWork(*list, {w, 0, 0});
        } else if (line.Mirror == TextMirror::Y) {
            MirrorY(*list, 0);
            TranslateWork(*list, {0, line.Height, 0});
        }
    }

    Point3 offset;
    switch (AlignColumn(line.Align)) {
    case Column::Left:
        break;
    case Column::Centre:
        offset.X = -w / 2;
        break;
    case Column::Right:
        offset.X = -w;
        break;
    }
    switch (AlignRow(line.Align)) {
    case Row::Top:
        offset.Y = -line.Height;
        break;
    case Row::Middle:
        offset.Y = -line.Height / 2;
        break;
    case Row::Bottom:
        break;
    }
    for (GeometryList* list : {&work_, &marks_}) {
        TranslateWork(*list, {offset.X + line.X, offset.Y + line.Y, 0});
        RotateWork(*list, {line.X, line.Y, 0}, line.Angle);
    }
}

// Arc text. Counter-clockwise text (turn +1) stands with its tops toward the centre, as along the
// bottom of a circle read from left to right; clockwise text (turn -1) with its tops away from
// it, as along the top. The characters advance around the centre in the sense of turn; v is the
// angle (degrees) of the current character's middle. Width scaling applies to clockwise text
// only, to the whole placed arc about the arc centre.
void TextLayout::ArcText(std::string_view text, const LineLayout& line, double m, double f) {
    const double turn = line.ArcCCW ? 1 : -1;
    // Both senses move a character's point back by half its advance along the direction r:
    // counter-clockwise text adds the turned-around direction r - 180, clockwise text subtracts
    // r. The two differ in the last digit, and every project keeps its digits.
    const double back = line.ArcCCW ? 180 : 0;
    const double radius = ArcWorkingRadius(line, turn);
    double v = 0;
    double total = 0; // spaced advance angles of characters 2 to n
    LoadChar(text, 0, line.Height);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const double r = v + turn * 90;
        // The point on the circle moved back by half the advance along the baseline.
        const Point3 p{radius * std::cos(v * DegToRad) +
                           turn * (char_.CharAdvance / 2 * std::cos((r - back) * DegToRad)),
                       radius * std::sin(v * DegToRad) +
                           turn * (char_.CharAdvance / 2 * std::sin((r - back) * DegToRad)),
                       0};
        PlaceChar(char_.CharGeometry, p, r);
        work_.insert(work_.end(), char_.CharGeometry.begin(), char_.CharGeometry.end());
        if (LacksGlyph(font_, text[i])) {
            GeometryList box;
            AppendMissingGlyphBox(box, {}, line.Height);
            PlaceChar(box, p, r);
            marks_.insert(marks_.end(), box.begin(), box.end());
        }
        const double spaced = CentreAngleDegrees(radius, m * char_.CharAdvance);
        v = VectorAngle(p.X, p.Y) / DegToRad + turn * spaced;
        if (i > 0) {
            total = total + spaced;
        }
        if (i + 1 < text.size()) {
            LoadChar(text, i + 1, line.Height);
            v = v + turn * CentreAngleDegrees(radius, 0.5 * char_.CharAdvance);
        }
    }
    for (GeometryList* list : {&work_, &marks_}) {
        RotateWork(*list, {}, ArcColumnTurn(line, -turn * total));
        if (!line.ArcCCW) {
            WidthScale(*list, f);
        }
        MirrorArcText(*list, line.Mirror);
        TranslateWork(*list, {line.X, line.Y, 0});
    }
}

} // namespace vexo
