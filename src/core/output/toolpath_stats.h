// What a G-code program makes the machine do: the moves GeometryToGCode's body makes, read back
// from the body itself, and the figures measured on them (how far the tool cuts, plunges and
// travels in the air, and roughly how long that takes). The editor's toolpath preview and
// --stats measure with the same routine, so their figures never disagree.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "core/common/result.h"
#include "core/geometry/text_object.h"
#include "core/geometry/toolpath_move.h"
#include "core/output/gcode_settings.h"

namespace vexo {

struct ToolpathStats {
    double CutLength = 0;    // feed moves that go along X or Y, at every pass depth
    double PlungeLength = 0; // feed moves along Z alone
    double RapidLength = 0;  // moves at rapid speed: between strokes, lifts and approaches
    // Each feed move at the feed rate in force, in the feed rates' time unit (minutes). Rapid
    // moves are left out: their speed is the machine's, not the program's.
    double Minutes = 0;
    long PenUps = 0; // runs of rapid moves that end in a feed move
    long Passes = 0;

    // Adds the figures of another program, as for the programs of a batch.
    void Add(const ToolpathStats& other);
};

// Adds up the figures of moves given one by one, in program order.
class ToolpathMeter {
public:
    void Add(const ToolpathMove& move);
    const ToolpathStats& Stats() const { return stats_; }

private:
    ToolpathStats stats_;
    bool raised_ = false; // a rapid move since the last feed move
};

// The length of a move's path (arcs along the arc, helices along the helix).
double MoveLength(const ToolpathMove& move);

// The figures of the program that GeometryToGCode writes for these settings (with the stroke order
// it uses), read from the origin at Z 0. Fails, like the generator, on settings whose passes would
// never reach the depth.
Result<ToolpathStats> MeasureToolpath(const std::vector<TextObject>& objects,
                                      const GCodeSettings& settings);

// The program's moves with their figures. Beyond maxMoves the moves are no longer kept (the
// figures still count them) and Truncated is set, so a huge program cannot exhaust memory. Setting
// cancel (from another thread) ends the walk early with a failure.
struct Toolpath {
    std::vector<ToolpathMove> Moves;
    ToolpathStats Stats;
    bool Truncated = false;
};
Result<Toolpath> ProgramToolpath(const std::vector<TextObject>& objects,
                                 const GCodeSettings& settings, std::size_t maxMoves,
                                 const std::atomic<bool>* cancel = nullptr);

} // namespace vexo
