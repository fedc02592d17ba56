// The lines a user puts into a program (the header, the footer, the cutting codes) read as GRBL
// 1.1 reads them, so that a line GRBL would refuse is refused before anything is written, with the
// line and the reason, and never edited silently. The rules follow GRBL's own parser: its line
// filter (blanks and comments dropped, at most 79 characters kept), its words and their values,
// its modal groups and the checks it makes without knowing where the machine stands. What GRBL
// acts on the moment it receives it (real-time characters, bytes above 127) and what cannot be
// checked before the job runs (arcs, probing) are refused too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/output/grbl_arcs.h"

namespace vexo {

struct GrblCodeFault {
    int Line = 0;       // from 1, in the code's own lines
    std::string Text;   // the line as written
    std::string Reason; // why, and what to change; one or more sentences
};

// The modes one code leaves for the lines after it.
// GRBL keeps its modes from one job to the next, so a program's first lines cannot rely on any.
struct GrblCodeState {
    std::optional<bool> Inches; // the last G20 (true) or G21 (false)
    double Feed = 0;            // the last F word; 0 when none is known
    int Motion = -1;            // the motion mode: 0 or 1 (G0, G1), 80 for G80; -1 unknown
};

struct GrblCodeOptions {
    // GRBL laser: the program switches the laser itself (M4 at the start) and has no Z moves.
    bool Laser = false;
    // The code's last line has no line break, so the next line of the body (a motion line with
    // X, Y, I, J, R and F words) is read as part of it.
    bool RunsOn = false;
};

// The first line of the code (lines end at CR or LF) that GRBL would refuse; state carries the
// modes from one code to the next and is updated by the lines read.
std::optional<GrblCodeFault> CheckGrblCode(std::string_view code, const GrblCodeOptions& options,
                                           GrblCodeState& state);

// The characters GRBL keeps of a line (blanks, control characters, comments and "/" aside).
std::size_t GrblKeptLength(std::string_view line);

// The unit modes a body after this header may be read in.
GrblUnits GrblUnitsAfter(std::string_view header);

} // namespace vexo
