#include "core/fonts/char_writer.h"

#include <stdexcept>

#include "core/common/number_format.h"

namespace vexo {
namespace {

// Coordinates carry one to four decimals; a whole number loses its ".0" so "5.0" is written "5".
std::string FormatCoordinate(double value) {
    std::string text = FormatNumber(value, "###0.0###");
    if (text.size() >= 2 && text.ends_with(".0")) {
        text.resize(text.size() - 2);
    }
    return text;
}

std::string FormatPoint(const Point3& p) {
    return FormatCoordinate(p.X) + "," + FormatCoordinate(p.Y);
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
    // The first element always starts with a move: the reader's current point starts at (0, 0).
    bool first = true;
    Point3 previousEnd;
    for (const GeoElement& e : geometry) {
        if (first || e.StartPt.X != previousEnd.X || e.StartPt.Y != previousEnd.Y) {
            line += "; S" + FormatPoint(e.StartPt);
        }
        line += ' ';
        if (IsLine(e)) {
            line += "L" + FormatPoint(e.EndPt);
        } else {
            line += e.Kind == KindArcCW ? "AC" : "AW";
            line += FormatPoint(e.EndPt) + " " + FormatPoint(e.CenterPt);
        }
        previousEnd = e.EndPt;
        first = false;
    }
    return line;
}

} // namespace vexo
