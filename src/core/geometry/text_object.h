// One text item of a project with its properties and the geometry last built for it.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/geometry_types.h"

namespace vexo {

// Flags are held as 16-bit -1 (on) and 0 (off); any non-zero value reads as on.
using Flag16 = std::int16_t;
inline constexpr Flag16 FlagOn = -1;
inline constexpr Flag16 FlagOff = 0;

// How a text object is mirrored. A closed set as far as the layout is concerned, but project files
// may hold any number here: a number outside the set is kept as read, so that saving writes it
// back unchanged, and everything that draws or lays out text treats it as None.
enum class TextMirror : std::int32_t {
    None = 0,
    X = 1, // left-right
    Y = 2, // up-down
};

struct TextObject {
    std::int32_t Align = 3;  // 1-9: rows top/middle/bottom, columns left/centre/right
    double Angle = 0;        // degrees, counter-clockwise
    Flag16 ArcCCW = FlagOff; // arc text runs counter-clockwise
    std::string Font;        // full path of the CHR font file
    // The font path a project file gave when no font of that name was found and Font holds the
    // default font drawn in its place; empty otherwise. Project files are written with this path,
    // so saving keeps the user's font for a machine that has it; choosing a font clears it.
    std::string MissingFont;
    GeometryList Elements; // rebuilt by the layout; never stored in a project file
    // Box outlines where characters the font lacks stand: rebuilt by the layout and drawn on the
    // canvas only, never engraved, exported or printed.
    GeometryList MissingGlyphMarks;
    double Height = 1; // character height in drawing units (21 font units)
    TextMirror Mirror = TextMirror::None;
    Flag16 OnArc = FlagOff;          // the text runs along an arc
    double Radius = 1;               // arc radius in drawing units
    Flag16 Selected = FlagOff;       // selected in the editor
    std::int32_t Spacing = 50;       // character spacing slider; 50 is neutral
    std::int32_t Scaling = 50;       // width scaling slider; 50 is neutral
    std::int32_t vSpacing = 50;      // line spacing slider; 50 is the default
    std::string Text = "New Text 1"; // lines separated by CR LF; Windows-1252 bytes
    double XLocation = 0;            // insertion point (straight text) or arc centre (arc text)
    double YLocation = 0;

    friend bool operator==(const TextObject&, const TextObject&) = default;
};

} // namespace vexo
