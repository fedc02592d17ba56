#include "core/cli/missing_glyph_warning.h"

#include "core/common/cp1252.h"
#include "core/common/number_format.h"

namespace vexo {

namespace {

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return FormatInteger(static_cast<long long>(count)) + " " + (count == 1 ? one : many);
}

} // namespace

std::string MissingGlyphWarning(const FontMissingGlyphs& font) {
    std::string line = "warning: " + (font.Font.empty() ? std::string("(no font)") : font.Font);
    line += ": " + Plural(font.Missing.Total, "character", "characters") + " in " +
            Plural(font.Objects, "text object", "text objects") +
            (font.Missing.Total == 1 ? " is" : " are") + " not in the font and left blank: ";
    return line + Cp1252ToUtf8(MissingGlyphList(font.Missing));
}

} // namespace vexo
