#include "core/output/toolpath_stats.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/geometry/geometry_ops.h"
#include "core/output/cut_passes.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_reader.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

// The passes of a program: its pass depths as the writer steps them, or a laser's passes over the
// same path.
Result<long> PassCount(const GCodeSettings& s) {
    if (!WritesZPasses(s)) {
        return static_cast<long>(PathPasses(s));
    }
    if (CheckPasses(s.ZTopOfMaterial, s.ZStep, s.ZDepth) != PassFault::None) {
        return Status::Fail(StatusKind::Generator, "The Z step never reaches the depth");
    }
    long passes = 1;
    double depth = FirstPassDepth(s.ZTopOfMaterial, s.ZStep, s.ZDepth);
    while (depth > s.ZDepth) {
        const double next = NextPassDepth(depth, s.ZStep, s.ZDepth);
        if (!(next < depth)) {
            return Status::Fail(StatusKind::Generator, "The Z step never reaches the depth");
        }
        depth = next;
        ++passes;
    }
    return passes;
}

// Generates the body for the settings and hands every move it makes to `take`.
Result<ToolpathStats> WalkProgram(const std::vector<TextObject>& objects,
                                  const GCodeSettings& settings,
                                  const std::function<void(const ToolpathMove&)>& take) {
    const Result<long> passes = PassCount(settings);
    if (!passes) {
        return passes.Error();
    }
    ToolpathMeter meter;
    GCodeReader reader(GCodeReadModesFor(settings), [&](const ToolpathMove& move) {
        meter.Add(move);
        take(move);
    });
    const Status generated = GeometryToGCode(
        objects, settings, [&reader](std::string_view bytes) { reader.Read(bytes); });
    if (!generated) {
        return generated;
    }
    reader.Finish();
    ToolpathStats stats = meter.Stats();
    stats.Passes = passes.Value();
    return stats;
}

} // namespace

double MoveLength(const ToolpathMove& move) {
    const GeoElement& p = move.Path;
    const double dz = p.EndPt.Z - p.StartPt.Z;
    const double along =
        IsLine(p) ? Distance(p.StartPt, p.EndPt) : Distance(p.CenterPt, p.StartPt) * ArcSweep(p);
    return std::hypot(along, dz);
}

void ToolpathStats::Add(const ToolpathStats& other) {
    CutLength += other.CutLength;
    PlungeLength += other.PlungeLength;
    RapidLength += other.RapidLength;
    Minutes += other.Minutes;
    PenUps += other.PenUps;
    Passes += other.Passes;
}

void ToolpathMeter::Add(const ToolpathMove& move) {
    const double length = MoveLength(move);
    if (move.Kind == MoveKind::Rapid) {
        stats_.RapidLength += length;
        raised_ = true;
        return;
    }
    if (raised_) {
        ++stats_.PenUps;
        raised_ = false;
    }
    const GeoElement& p = move.Path;
    if (IsLine(p) && p.StartPt.X == p.EndPt.X && p.StartPt.Y == p.EndPt.Y) {
        stats_.PlungeLength += length;
    } else {
        stats_.CutLength += length;
    }
    if (move.Feed > 0) {
        stats_.Minutes += length / move.Feed;
    }
}

Result<ToolpathStats> MeasureToolpath(const std::vector<TextObject>& objects,
                                      const GCodeSettings& settings) {
    return WalkProgram(objects, settings, [](const ToolpathMove&) {});
}

Result<Toolpath> ProgramToolpath(const std::vector<TextObject>& objects,
                                 const GCodeSettings& settings, std::size_t maxMoves,
                                 const std::atomic<bool>* cancel) {
    Toolpath toolpath;
    const Result<ToolpathStats> stats =
        WalkProgram(objects, settings, [&toolpath, maxMoves, cancel](const ToolpathMove& move) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
                // Caught by the generator, which then reports a failure.
                throw std::runtime_error("Cancelled");
            }
            if (toolpath.Moves.size() < maxMoves) {
                toolpath.Moves.push_back(move);
            } else {
                toolpath.Truncated = true;
            }
        });
    if (!stats) {
        return stats.Error();
    }
    toolpath.Stats = stats.Value();
    return toolpath;
}

} // namespace vexo
