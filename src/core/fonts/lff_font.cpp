#include "core/fonts/lff_font.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/common/text_file.h"
#include "core/geometry/bulge_arc.h"

namespace vexo {
namespace {

constexpr int MaxReferenceDepth = 4;
constexpr std::size_t MaxGlyphElements = 100000;
constexpr std::uint32_t MaxCodePoint = 0x10FFFF;
constexpr double MaxCoordinate = 1e6; // far beyond any glyph; keeps every result finite

std::optional<std::uint32_t> ReadHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value <= MaxCodePoint ? std::optional<std::uint32_t>(value) : std::nullopt;
}

// A number field: the leading-number rule, refused when nothing numeric starts it or the value is
// out of range.
std::optional<double> ReadCoordinate(std::string_view field) {
    field = TrimSpaces(field);
    if (field.empty() || field.find_first_of("0123456789") == std::string_view::npos) {
        return std::nullopt;
    }
    try {
        const double value = ParseNumber(field);
        if (!std::isfinite(value) || std::fabs(value) > MaxCoordinate) {
            return std::nullopt;
        }
        return value;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// One polyline line into strokes; false when a vertex is malformed.
bool ReadPolyline(std::string_view line, GeometryList& strokes) {
    std::optional<Point3> previous;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t end = line.find(';', pos);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        std::string_view vertex = TrimSpaces(line.substr(pos, end - pos));
        pos = end + 1;
        if (vertex.empty()) {
            continue; // a trailing ";"
        }
        // Fields "x,y[,Abulge]"; an older form puts the bulge first: "Abulge,x,y".
        std::vector<std::string_view> fields;
        std::size_t fieldPos = 0;
        while (fieldPos <= vertex.size() && fields.size() < 4) {
            std::size_t comma = vertex.find(',', fieldPos);
            if (comma == std::string_view::npos) {
                comma = vertex.size();
            }
            fields.push_back(TrimSpaces(vertex.substr(fieldPos, comma - fieldPos)));
            fieldPos = comma + 1;
        }
        double bulge = 0;
        if (!fields.empty() && !fields.front().empty() && fields.front().front() == 'A') {
            const std::optional<double> b = ReadCoordinate(fields.front().substr(1));
            if (!b) {
                return false;
            }
            bulge = *b;
            fields.erase(fields.begin());
        } else if (fields.size() == 3 && !fields[2].empty() && fields[2].front() == 'A') {
            const std::optional<double> b = ReadCoordinate(fields[2].substr(1));
            if (!b) {
                return false;
            }
            bulge = *b;
            fields.pop_back();
        }
        if (fields.size() != 2) {
            return false;
        }
        const std::optional<double> x = ReadCoordinate(fields[0]);
        const std::optional<double> y = ReadCoordinate(fields[1]);
        if (!x || !y) {
            return false;
        }
        const Point3 point{*x, *y, 0};
        if (previous && !(point == *previous)) {
            strokes.push_back(bulge == 0 ? GeoElement{ElementKind::Line, *previous, point, {}}
                                         : BulgeArc(*previous, point, bulge));
        }
        previous = point;
        if (strokes.size() > MaxGlyphElements) {
            return false;
        }
    }
    return true;
}

// "# Key: value" header comments.
void ReadHeaderComment(std::string_view line, LffFont& font) {
    line = TrimSpaces(line.substr(1));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::string key = ToUpperAscii(TrimSpaces(line.substr(0, colon)));
    const std::optional<double> value = ReadCoordinate(line.substr(colon + 1));
    if (key == "LETTERSPACING" && value) {
        font.LetterSpacing = *value;
    } else if (key == "WORDSPACING" && value) {
        font.WordSpacing = *value;
    }
}

Status LineFault(std::string_view what, int lineNumber) {
    return Status::Fail(StatusKind::Input,
                        std::string(what) + " in line " + FormatInteger(lineNumber));
}

// visits counts the glyphs copied, so that references to empty glyphs cannot multiply into an
// endless walk either.
bool AppendResolved(const LffFont& font, std::uint32_t code, int depth, std::size_t& visits,
                    GeometryList& out) {
    const auto glyph = font.Glyphs.find(code);
    if (glyph == font.Glyphs.end() || depth > MaxReferenceDepth || ++visits > MaxGlyphElements) {
        return false;
    }
    out.insert(out.end(), glyph->second.Strokes.begin(), glyph->second.Strokes.end());
    if (out.size() > MaxGlyphElements) {
        return false;
    }
    for (const std::uint32_t reference : glyph->second.References) {
        if (!AppendResolved(font, reference, depth + 1, visits, out)) {
            return false;
        }
    }
    return true;
}

} // namespace

LffFont ParseLffFont(std::string_view text) {
    LffFont font;
    LineReader lines(BytesInMemory{text});
    std::string_view line;
    int lineNumber = 0;
    LffGlyph* current = nullptr;
    while (lines.Next(line)) {
        ++lineNumber;
        const std::string_view trimmed = TrimSpaces(line);
        if (trimmed.empty()) {
            current = nullptr; // a blank line ends a glyph
            continue;
        }
        if (trimmed.front() == '#') {
            ReadHeaderComment(trimmed, font);
            continue;
        }
        if (trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            const std::optional<std::uint32_t> code = close == std::string_view::npos
                                                          ? std::nullopt
                                                          : ReadHex(trimmed.substr(1, close - 1));
            if (!code) {
                font.Stopped = LineFault("Invalid glyph header", lineNumber);
                return font;
            }
            current = &font.Glyphs[*code];
            *current = LffGlyph{}; // a later definition replaces an earlier one
            continue;
        }
        if (current == nullptr) {
            font.Stopped = LineFault("Strokes outside a glyph", lineNumber);
            return font;
        }
        if (trimmed.front() == 'C') {
            const std::optional<std::uint32_t> code = ReadHex(trimmed.substr(1));
            if (!code || current->References.size() >= MaxGlyphElements) {
                font.Stopped = LineFault("Invalid glyph reference", lineNumber);
                return font;
            }
            current->References.push_back(*code);
            continue;
        }
        if (!ReadPolyline(trimmed, current->Strokes)) {
            font.Stopped = LineFault("Invalid vertex", lineNumber);
            return font;
        }
    }
    return font;
}

std::optional<GeometryList> ResolveLffGlyph(const LffFont& font, std::uint32_t code) {
    GeometryList strokes;
    std::size_t visits = 0;
    if (!AppendResolved(font, code, 0, visits, strokes)) {
        return std::nullopt;
    }
    return strokes;
}

} // namespace vexo
