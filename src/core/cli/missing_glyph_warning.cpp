#include "core/cli/missing_glyph_warning.h"

#include "core/common/cp1252.h"
#include "core/common/number_format.h"

namespace vexo {

namespace {

std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return FormatInteger(static_cast<long long>(count)) + " " + (count == 1 ? one : many);
}

// A path as the terminal shows it: file-system names are UTF-8 here, but a project file may hold
// a path written on another system in Windows-1252.
std::string ShownPath(const std::string& path) {
    return IsUtf8(path) ? path : Cp1252ToUtf8(path);
}

std::string FontName(const FontMissingGlyphs& font) {
    return font.Font.empty() ? std::string("(no font)") : ShownPath(font.Font);
}

// "3 characters in 2 text objects are"
std::string CountedCharacters(const FontMissingGlyphs& font) {
    return Plural(font.Missing.Total, "character", "characters") + " in " +
           Plural(font.Objects, "text object", "text objects") +
           (font.Missing.Total == 1 ? " is" : " are");
}

} // namespace

std::string MissingGlyphWarning(const FontMissingGlyphs& font) {
    return "warning: " + FontName(font) + ": " + CountedCharacters(font) +
           " not in the font and left blank: " + Cp1252ToUtf8(MissingGlyphList(font.Missing));
}

std::string MissingGlyphFault(const FontMissingGlyphs& font) {
    return CountedCharacters(font) + " not in the font " + FontName(font) + ": " +
           Cp1252ToUtf8(MissingGlyphList(font.Missing));
}

std::string MissingFontWarning(const std::string& project, const MissingFontUse& font) {
    return "warning: " + project + ": the font " + ShownPath(font.Named) + " is missing; " +
           Plural(font.Objects, "text object is", "text objects are") + " set in " +
           ShownPath(font.UsedInstead) + " instead";
}

std::string MissingFontFault(const MissingFontUse& font) {
    return "the font " + ShownPath(font.Named) +
           " is missing (--strict sets no other font in its place)";
}

} // namespace vexo
