// Prints the moves that the toolpath preview reads from a G-code body, one per line, for the
// interoperability test that compares them with LinuxCNC's interpreter:
//   R x y z                      a rapid move to (x, y, z)
//   F x y z                      a straight feed move
//   A x y z cx cy cw|ccw         an arc around (cx, cy)
// Usage: toolpath_moves BODY.nc INCREMENTAL(0|1) CENTRE_ABSOLUTE(0|1)
#include <cstdio>
#include <optional>
#include <string>

#include "core/common/number_format.h"
#include "core/common/text_file.h"
#include "core/output/gcode_reader.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: toolpath_moves BODY.nc INCREMENTAL CENTRE_ABSOLUTE\n", stderr);
        return 1;
    }
    const std::optional<std::string> body = vexo::ReadFileBytes(argv[1]);
    if (!body) {
        std::fputs("cannot read the body\n", stderr);
        return 1;
    }
    const vexo::GCodeReadModes modes{std::string(argv[2]) == "1", std::string(argv[3]) == "1", {}};
    const vexo::GCodeReadResult read = vexo::ReadGCodeMoves(*body, modes);
    auto number = [](double v) { return vexo::FormatNumber(v, ""); };
    std::string out;
    for (const vexo::ToolpathMove& m : read.Moves) {
        const vexo::GeoElement& p = m.Path;
        const bool arc = vexo::IsArc(p);
        out += m.Kind == vexo::MoveKind::Rapid ? "R" : arc ? "A" : "F";
        out += " " + number(p.EndPt.X) + " " + number(p.EndPt.Y) + " " + number(p.EndPt.Z);
        if (arc) {
            out += " " + number(p.CenterPt.X) + " " + number(p.CenterPt.Y) +
                   (p.Kind == vexo::ElementKind::ArcCW ? " cw" : " ccw");
        }
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return read.SkippedLines == 0 ? 0 : 2;
}
