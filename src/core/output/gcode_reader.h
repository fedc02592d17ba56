// Reads back the G-code subset that the program writer emits (G00-G03 with X Y Z I J R F, the
// distance modes G90/G91 and the arc-centre modes G90.1/G91.1) as the moves a controller makes.
// It survives any input: comments and codes it does not know are skipped, a line it cannot
// understand is skipped whole and counted, and only the current line is held while streaming.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/toolpath_move.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// The machine state a program is read from. The writer's bodies carry no mode words, so their
// modes come from the settings they were written with (GCodeReadModesFor).
struct GCodeReadModes {
    bool Incremental = false;    // G91: X Y Z are increments from the position
    bool CentreAbsolute = false; // G90.1: I J are the centre itself, else relative to the start
    Point3 Start;                // where the tool is before the first line
};

// The modes of GeometryToGCode's body for these settings, from the origin at Z 0 (the position an
// incremental program assumes).
GCodeReadModes GCodeReadModesFor(const GCodeSettings& settings);

class GCodeReader {
public:
    using MoveSink = std::function<void(const ToolpathMove&)>;

    GCodeReader(GCodeReadModes modes, MoveSink sink);

    // Reads the bytes, in chunks of any size; a line is read once its end (CR or LF) arrives.
    void Read(std::string_view bytes);
    // Reads a last line that has no line end.
    void Finish();

    // Lines that were not understood (a word without a number, an expression, an unknown G code,
    // a number out of range, a line longer than MaxLineBytes) and so moved nothing.
    std::size_t SkippedLines() const { return skipped_; }

    static constexpr std::size_t MaxLineBytes = 1 << 16;

private:
    void ReadLine(std::string_view line);

    MoveSink sink_;
    bool incremental_;
    bool centreAbsolute_;
    Point3 position_;
    int motion_ = -1; // 0 to 3 for G00 to G03; -1 before any motion word
    double feed_ = 0;
    std::string line_;
    bool overlong_ = false;
    std::size_t skipped_ = 0;
};

struct GCodeReadResult {
    std::vector<ToolpathMove> Moves;
    std::size_t SkippedLines = 0;
};

// A whole program text.
GCodeReadResult ReadGCodeMoves(std::string_view program, const GCodeReadModes& modes);

} // namespace vexo
