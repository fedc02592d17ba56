#include "core/fonts/char_writer.h"

#include <stdexcept>

#include "core/common/number_format.h"

namespace vexo {
namespace {

// Coordinates carry one to four decimals; a whole number loses its ".0" so "5.0" is written "5".
void AppendCoordinate(std::string& line, double value, const DigitPattern& pattern) {
    const std::size_t start = line.size();
    AppendNumber(line, value, pattern);
    if (line.size() - start >= 2 && line.ends_with(".0")) {
        line.resize(line.size() - 2);
    }
}

void AppendPoint(std::string& line, const Point3& p, const DigitPattern& pattern) {
    AppendCoordinate(line, p.X, pattern);
    line += ',';
    AppendCoordinate(line, p.Y, pattern);
}

std::string HexCode(int code) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.push_back(Digits[(code >> 4) & 0xF]);
    text.push_back(Digits[code & 0xF]);
    return text;
}

} // namespace

std::string WriteCharLine(int code, const GeometryList& geometry, double charAdvance) {
    if (code < 0 || code > 255) {
        throw std::invalid_argument("Character code out of range");
    }
    std::string line = "NCHR_" + HexCode(code) + " " + FormatNumber(charAdvance, "##0.000");
    if (geometry.empty()) {
        return line + ";";
    }
    const DigitPattern coordinates = ReadDigitPattern("###0.0###");
    // The first element always starts with a move: the reader's current point starts at (0, 0).
    bool first = true;
    Point3 previousEnd;
    for (const GeoElement& e : geometry) {
        if (first || e.StartPt.X != previousEnd.X || e.StartPt.Y != previousEnd.Y) {
            line += "; S";
            AppendPoint(line, e.StartPt, coordinates);
        }
        line += ' ';
        if (IsLine(e)) {
            line += 'L';
            AppendPoint(line, e.EndPt, coordinates);
        } else {
            line += e.Kind == ElementKind::ArcCW ? "AC" : "AW";
            AppendPoint(line, e.EndPt, coordinates);
            line += ' ';
            AppendPoint(line, e.CenterPt, coordinates);
        }
        previousEnd = e.EndPt;
        first = false;
    }
    return line;
}

} // namespace vexo
