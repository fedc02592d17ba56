#include "core/fonts/missing_glyphs.h"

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
    return "\"" + std::string(1, static_cast<char>(code)) + "\"";
}

} // namespace

void MissingGlyphs::Add(const MissingGlyphs& other) {
    for (std::size_t code = 0; code < Counts.size(); ++code) {
        Counts[code] += other.Counts[code];
    }
    Total += other.Total;
}

MissingGlyphs FindMissingGlyphs(const StrokeFont& font, std::string_view text) {
    MissingGlyphs missing;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (LacksGlyph(font, c)) {
            ++missing.Counts[code];
            ++missing.Total;
        }
    }
    return missing;
}

std::string MissingGlyphList(const MissingGlyphs& missing) {
    std::string list;
    for (unsigned code = 0; code < missing.Counts.size(); ++code) {
        if (const std::uint32_t count = missing.Counts[code]; count != 0) {
            if (!list.empty()) {
                list += ", ";
            }
            list += CharacterName(code) + " (" + FormatInteger(static_cast<long long>(count)) + ")";
        }
    }
    return list;
}

std::string MissingGlyphNotice(std::string_view fontName, const MissingGlyphs& missing) {
    if (!missing.Any()) {
        return {};
    }
    const bool one = missing.Total == 1;
    return FormatInteger(static_cast<long long>(missing.Total)) +
           (one ? " character is" : " characters are") + " not in the font " +
           std::string(fontName) + " and left blank: " + MissingGlyphList(missing);
}

} // namespace vexo
