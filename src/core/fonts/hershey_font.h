// Reading the Hershey vector fonts in their ".jhf" text form, so the program can ship stroke fonts
// converted from them.
//
// A glyph record is: columns 1-5 a glyph number, columns 6-8 the number of coordinate pairs
// (including the first pair), then that many pairs of characters, each coordinate being the
// character's code minus the code of "R". The first pair gives the left and right bounds; " R"
// lifts the pen. A long record continues on the next line(s). Hershey's y axis points down, with
// the baseline at y = 9 and the cap height at y = -12: 21 units, exactly the CHR font unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/geometry/geometry_types.h"

namespace vexo {

struct HersheyGlyph {
    double Advance = 0;   // right bound minus left bound
    GeometryList Strokes; // straight lines in CHR font units: origin at the left bound on the
                          // baseline, Y up
};

struct HersheyFont {
    std::vector<HersheyGlyph> Glyphs; // in file order
    Status Stopped; // why reading stopped (Input); success when the whole text was read
};

// Reads every glyph record of a ".jhf" text. A malformed record stops reading with Stopped set;
// the glyphs before it are kept.
HersheyFont ParseHersheyFont(std::string_view text);

} // namespace vexo
