// The characters of a text that a stroke font does not define: the layout draws nothing for them
// and gives them no advance, so the user is told instead of finding blanks on the plate.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fonts/stroke_font.h"

namespace vexo {

struct MissingGlyphs {
    std::array<std::uint32_t, 256> Counts{}; // occurrences per character code
    std::uint64_t Total = 0;

    bool Any() const { return Total != 0; }
    // Adds other's counts to these.
    void Add(const MissingGlyphs& other);
};

// Whether c is a character of a text that font does not define; CR and LF only separate lines.
inline bool LacksGlyph(const StrokeFont& font, char c) {
    return c != '\r' && c != '\n' && font.Definitions[static_cast<unsigned char>(c)].empty();
}

// Counts the characters of text whose definition in font is empty. CR and LF only separate
// lines and are never counted.
MissingGlyphs FindMissingGlyphs(const StrokeFont& font, std::string_view text);

// The characters with their counts, in code order and in Windows-1252, e.g. "é" (2), U+0009 (1).
// Printable characters stand in double quotes; control characters and codes that Windows-1252
// leaves unassigned or invisible are written as U+ and four hexadecimal digits.
std::string MissingGlyphList(const MissingGlyphs& missing);

// What the editor says about one text object, in Windows-1252: "2 characters are not in the font
// ROMANS.CHR and left blank: "ä" (1), "€" (1)"; empty when nothing is missing.
std::string MissingGlyphNotice(std::string_view fontName, const MissingGlyphs& missing);

} // namespace vexo
