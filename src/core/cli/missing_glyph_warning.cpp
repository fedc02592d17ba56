#include "core/cli/missing_glyph_warning.h"

#include "core/common/cp1252.h"
#include "core/common/number_format.h"

namespace vexo {

namespace {

bool ShownAsCodePoint(unsigned code) {
    switch (code) {
    case 0x7F: // delete
    case 0x81: // unassigned in Windows-1252
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
    case 0xA0: // no-break space: invisible between quotes
    case 0xAD: // soft hyphen
        return true;
    default:
        return code < 0x20;
    }
}

std::string CharacterName(unsigned code) {
    if (ShownAsCodePoint(code)) {
        return CodePointName(code);
    }
    return "\"" + Cp1252ToUtf8(std::string(1, static_cast<char>(code))) + "\"";
}

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return FormatInteger(static_cast<long long>(count)) + " " + (count == 1 ? one : many);
}

} // namespace

std::string MissingGlyphWarning(const FontMissingGlyphs& font) {
    std::string line = "warning: " + (font.Font.empty() ? std::string("(no font)") : font.Font);
    line += ": " + Plural(font.Missing.Total, "character", "characters") + " in " +
            Plural(font.Objects, "text object", "text objects") +
            (font.Missing.Total == 1 ? " is" : " are") + " not in the font and left blank:";
    const char* separator = " ";
    for (unsigned code = 0; code < font.Missing.Counts.size(); ++code) {
        if (const std::uint32_t count = font.Missing.Counts[code]; count != 0) {
            line += separator + CharacterName(code) + " (" +
                    FormatInteger(static_cast<long long>(count)) + ")";
            separator = ", ";
        }
    }
    return line;
}

} // namespace vexo
