// Fuzz target: reading arbitrary bytes as G-code must end without a crash, make at most one move
// per line, and every move must have finite ends and centre. Read whole and in small chunks, the
// result must be the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/output/gcode_reader.h"

namespace {

bool Finite(const vexo::Point3& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool incremental = size > 0 && (data[0] & 1) != 0;
    const bool centreAbsolute = size > 0 && (data[0] & 2) != 0;
    const vexo::GCodeReadModes modes{incremental, centreAbsolute, {}};
    const vexo::GCodeReadResult whole = vexo::ReadGCodeMoves(bytes, modes);
    std::size_t lines = 1;
    for (const char c : bytes) {
        lines += c == '\n' || c == '\r' ? 1 : 0;
    }
    if (whole.Moves.size() + whole.SkippedLines > lines) {
        std::abort();
    }
    for (const vexo::ToolpathMove& move : whole.Moves) {
        if (!Finite(move.Path.StartPt) || !Finite(move.Path.EndPt) || !Finite(move.Path.CenterPt) ||
            !std::isfinite(move.Feed)) {
            std::abort();
        }
    }
    std::vector<vexo::ToolpathMove> chunked;
    vexo::GCodeReader reader(modes,
                             [&chunked](const vexo::ToolpathMove& m) { chunked.push_back(m); });
    for (std::size_t at = 0; at < size; at += 3) {
        reader.Read(bytes.substr(at, 3));
    }
    reader.Finish();
    if (chunked != whole.Moves || reader.SkippedLines() != whole.SkippedLines) {
        std::abort();
    }
    return 0;
}
