// Compares the toolpath two G-code programs make, as the project's G-code reader interprets them:
// the program of a machine profile against the program written without one (the reference).
// Every rapid of the reference must be a rapid of the profile's program to the same point, and
// every feed move of the reference must be followed by the profile's program from the same start
// to the same end point, by one move or by several (an arc split in two, or cut along its chords),
// along a path that nowhere leaves the reference's by more than the tolerance T (half a unit of the
// last decimal) where the words are the same. A move written with other words (another centre,
// split in two, or chords) may be two units farther, plus the difference of the reference arc's
// start and end radii (its path is only defined within it: controllers cut a spiral between
// them). In incremental output an end point may lie a unit away where earlier moves were written
// differently (positions are sums of the written values, so a half-unit tie can round either
// way); such moves are counted, not measured. Prints the feed moves, how many were written
// differently and how many shifted, the largest distances of both kinds in units of the last
// decimal, the largest share of the allowance and where it was.
//
// Usage: toolpath_compare [--incremental] [--reference-centres-absolute] [--centres-absolute]
//                         [--passes N] [--skip-head N] [--skip-tail N] T REFERENCE.nc PROFILE.nc
//   --passes N: the profile's program goes over the reference's path N times (a laser's passes).
//   --skip-head/--skip-tail N: lines of the profile's program (its header and footer) to leave
//   out; the modes are those of the options.
// Exit status: 0 within the tolerance, 1 beyond it or when the moves do not correspond, 2 on bad
// usage or a line either program's reader skipped.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/common/number_format.h"
#include "core/common/text_file.h"
#include "core/geometry/geometry_ops.h"
#include "core/output/gcode_reader.h"

namespace {

using vexo::GeoElement;
using vexo::MoveKind;
using vexo::Point3;
using vexo::ToolpathMove;

// A move written with other words (a centre up to 1.5 units from the drawn one, as every fall-back
// may choose, an arc split in two or chords with their points rounded) may lie this many times
// the tolerance (half a unit) farther: two units.
constexpr double ReplacedAllowance = 4;
// Points sampled along a move to measure it against the other program's path.
constexpr int SamplesPerMove = 64;
constexpr std::size_t MaxSamples = 200000;

double Distance3(const Point3& a, const Point3& b) {
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) +
                     (a.Z - b.Z) * (a.Z - b.Z));
}

bool SamePoint(const Point3& a, const Point3& b, double eps) {
    return std::fabs(a.X - b.X) <= eps && std::fabs(a.Y - b.Y) <= eps &&
           std::fabs(a.Z - b.Z) <= eps;
}

// An arc whose start and end radii differ is cut as a spiral between them, as LinuxCNC does.
double RadiusAt(const GeoElement& p, double t) {
    const double r1 = vexo::Distance(p.CenterPt, p.StartPt);
    return r1 + (vexo::Distance(p.CenterPt, p.EndPt) - r1) * t;
}

// The point at fraction t (0 to 1) along a move.
Point3 PointAlong(const GeoElement& p, double t) {
    const double z = p.StartPt.Z + (p.EndPt.Z - p.StartPt.Z) * t;
    if (vexo::IsLine(p)) {
        return {p.StartPt.X + (p.EndPt.X - p.StartPt.X) * t,
                p.StartPt.Y + (p.EndPt.Y - p.StartPt.Y) * t, z};
    }
    const double sweep = vexo::ArcSweep(p);
    const double from = vexo::AngleToPoint(p.CenterPt, p.StartPt);
    const double angle = from + (p.Kind == vexo::ElementKind::ArcCW ? -sweep : sweep) * t;
    const double r = RadiusAt(p, t);
    return {p.CenterPt.X + r * std::cos(angle), p.CenterPt.Y + r * std::sin(angle), z};
}

double DistanceToMove(const GeoElement& p, const Point3& q) {
    if (vexo::IsLine(p)) {
        const double dx = p.EndPt.X - p.StartPt.X;
        const double dy = p.EndPt.Y - p.StartPt.Y;
        const double dz = p.EndPt.Z - p.StartPt.Z;
        const double length2 = dx * dx + dy * dy + dz * dz;
        double t = 0;
        if (length2 > 0) {
            t = ((q.X - p.StartPt.X) * dx + (q.Y - p.StartPt.Y) * dy + (q.Z - p.StartPt.Z) * dz) /
                length2;
        }
        return Distance3(q, PointAlong(p, std::clamp(t, 0.0, 1.0)));
    }
    // How far round from the start q lies, in the arc's direction.
    const double sweep = vexo::ArcSweep(p);
    double turned = vexo::AngleToPoint(p.CenterPt, q) - vexo::AngleToPoint(p.CenterPt, p.StartPt);
    if (p.Kind == vexo::ElementKind::ArcCW) {
        turned = -turned;
    }
    turned = std::fmod(turned + 2 * vexo::FullTurn, vexo::FullTurn);
    const double ends = std::min(Distance3(q, p.StartPt), Distance3(q, p.EndPt));
    if (!(sweep > 0) || turned > sweep) {
        return ends;
    }
    const double t = turned / sweep;
    const double flat = std::fabs(vexo::Distance(p.CenterPt, {q.X, q.Y, 0}) - RadiusAt(p, t));
    const double dz = q.Z - (p.StartPt.Z + (p.EndPt.Z - p.StartPt.Z) * t);
    return std::min(ends, std::sqrt(flat * flat + dz * dz));
}

struct Comparison {
    long Moves = 0;             // feed moves of the reference
    long Replaced = 0;          // written with other words: another centre, split, or chords
    long Shifted = 0;           // ending a unit away (incremental output), so not measured
    double Largest = 0;         // the largest distance in units of what is allowed
    double LargestSame = 0;     // over the moves written with the same words
    double LargestReplaced = 0; // over the others
    std::string Where;
    std::string Fault;
};

std::string Text(const Point3& p) {
    return "(" + vexo::FormatNumber(p.X, "0.0#######") + ", " +
           vexo::FormatNumber(p.Y, "0.0#######") + ", " + vexo::FormatNumber(p.Z, "0.0#######") +
           ")";
}

// The largest distance between a reference move and the profile's moves that replace it.
double Deviation(const GeoElement& a, const std::vector<const GeoElement*>& run) {
    double largest = 0;
    for (const GeoElement* b : run) {
        for (int k = 0; k <= SamplesPerMove; ++k) {
            largest =
                std::max(largest, DistanceToMove(a, PointAlong(*b, 1.0 * k / SamplesPerMove)));
        }
    }
    const std::size_t samples =
        std::min(MaxSamples, std::max<std::size_t>(SamplesPerMove, 4 * run.size()));
    std::size_t at = 0;
    for (std::size_t k = 0; k <= samples; ++k) {
        const Point3 q = PointAlong(a, 1.0 * static_cast<double>(k) / static_cast<double>(samples));
        // Both paths run the same way, so the nearest replacing move only ever moves on.
        double best = DistanceToMove(*run[at], q);
        for (std::size_t next = at + 1; next < run.size() && next <= at + 8; ++next) {
            const double d = DistanceToMove(*run[next], q);
            if (d < best) {
                best = d;
                at = next;
            }
        }
        largest = std::max(largest, best);
    }
    return largest;
}

// How far the reference's own move is from being one path: the difference of an arc's radii.
double Ambiguity(const GeoElement& p) {
    if (!vexo::IsArc(p)) {
        return 0;
    }
    return std::fabs(vexo::Distance(p.CenterPt, p.StartPt) - vexo::Distance(p.CenterPt, p.EndPt));
}

// slack: how far the profile's end points may lie from the reference's. An incremental program's
// positions are sums of what it wrote, so after moves written differently an end point that lies
// exactly half a unit between two written values may round either way: one unit.
Comparison Compare(const std::vector<ToolpathMove>& reference, int passes,
                   const std::vector<ToolpathMove>& profile, double tolerance, double slack) {
    Comparison c;
    std::size_t j = 0;
    const double eps = 1e-9;
    for (int pass = 0; pass < passes; ++pass) {
        for (const ToolpathMove& a : reference) {
            const double scale = 1 + std::max({std::fabs(a.Path.EndPt.X), std::fabs(a.Path.EndPt.Y),
                                               std::fabs(a.Path.EndPt.Z)});
            if (j >= profile.size()) {
                c.Fault = "the profile's program ends before the move to " + Text(a.Path.EndPt);
                return c;
            }
            if (a.Kind == MoveKind::Rapid) {
                const ToolpathMove& b = profile[j++];
                if (b.Kind != MoveKind::Rapid ||
                    !SamePoint(b.Path.EndPt, a.Path.EndPt, slack + eps * scale)) {
                    c.Fault = "a rapid to " + Text(a.Path.EndPt) + " is a " +
                              (b.Kind == MoveKind::Rapid ? "rapid" : "feed move") + " to " +
                              Text(b.Path.EndPt);
                    return c;
                }
                continue;
            }
            // The profile's moves up to the first end point at the reference's end (the next
            // one being no nearer).
            std::vector<const GeoElement*> run;
            while (j < profile.size() && profile[j].Kind == MoveKind::Feed) {
                run.push_back(&profile[j].Path);
                ++j;
                const Point3& end = run.back()->EndPt;
                if (SamePoint(end, a.Path.EndPt, eps * scale)) {
                    break;
                }
                if (SamePoint(end, a.Path.EndPt, slack + eps * scale) &&
                    (j == profile.size() || profile[j].Kind != MoveKind::Feed ||
                     Distance3(profile[j].Path.EndPt, a.Path.EndPt) >=
                         Distance3(end, a.Path.EndPt))) {
                    break;
                }
            }
            if (run.empty() || !SamePoint(run.back()->EndPt, a.Path.EndPt, slack + eps * scale)) {
                c.Fault = "the feed move from " + Text(a.Path.StartPt) + " to " +
                          Text(a.Path.EndPt) + " (pass " + vexo::FormatInteger(pass + 1) +
                          ") is not followed to its end point; the profile's program goes to " +
                          (run.empty() ? std::string("nothing") : Text(run.back()->EndPt));
                return c;
            }
            if (!SamePoint(run.back()->EndPt, a.Path.EndPt, eps * scale) ||
                !SamePoint(run.front()->StartPt, a.Path.StartPt, eps * scale)) {
                // A half-unit tie rounded the other way at one of its ends: a different move.
                ++c.Moves;
                ++c.Shifted;
                continue;
            }
            const GeoElement& first = *run.front();
            const bool same =
                run.size() == 1 && first.Kind == a.Path.Kind &&
                SamePoint(first.EndPt, a.Path.EndPt, eps * scale) &&
                (vexo::IsLine(first) || SamePoint(first.CenterPt, a.Path.CenterPt, eps * scale));
            const double d = Deviation(a.Path, run);
            ++c.Moves;
            double allowed = tolerance + eps * scale;
            if (same) {
                c.LargestSame = std::max(c.LargestSame, d);
            } else {
                ++c.Replaced;
                c.LargestReplaced = std::max(c.LargestReplaced, d);
                allowed += ReplacedAllowance * tolerance + Ambiguity(a.Path);
            }
            if (d / allowed > c.Largest) {
                c.Largest = d / allowed;
                c.Where = "the feed move from " + Text(a.Path.StartPt) + " to " +
                          Text(a.Path.EndPt) + (vexo::IsArc(a.Path) ? " (an arc)" : "") +
                          ", replaced by " +
                          vexo::FormatInteger(static_cast<long long>(run.size())) +
                          " move(s), is " + vexo::FormatNumber(d, "0.0#########") + " away";
            }
        }
    }
    if (j != profile.size()) {
        c.Fault = "the profile's program makes " +
                  vexo::FormatInteger(static_cast<long long>(profile.size() - j)) +
                  " moves more, the first to " + Text(profile[j].Path.EndPt);
    }
    return c;
}

// The program's lines without the first `head` and the last `tail` ones.
std::string WithoutLines(const std::string& text, long head, long tail) {
    std::vector<std::size_t> starts{0};
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && k + 1 < text.size()) {
            starts.push_back(k + 1);
        }
    }
    const auto lines = static_cast<long>(starts.size());
    if (head + tail >= lines) {
        return {};
    }
    const std::size_t begin = starts[static_cast<std::size_t>(head)];
    const std::size_t end =
        tail == 0 ? text.size() : starts[static_cast<std::size_t>(lines - tail)];
    return text.substr(begin, end - begin);
}

std::optional<std::vector<ToolpathMove>> Read(const char* path, const vexo::GCodeReadModes& modes,
                                              long head, long tail) {
    const std::optional<std::string> text = vexo::ReadFileBytes(path);
    if (!text) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return std::nullopt;
    }
    vexo::GCodeReadResult read = vexo::ReadGCodeMoves(WithoutLines(*text, head, tail), modes);
    if (read.SkippedLines != 0) {
        std::fprintf(stderr, "%s: %zu lines not understood\n", path, read.SkippedLines);
        return std::nullopt;
    }
    return std::move(read.Moves);
}

} // namespace

int main(int argc, char** argv) {
    bool incremental = false;
    bool referenceAbsolute = false;
    bool profileAbsolute = false;
    long passes = 1;
    long head = 0;
    long tail = 0;
    std::vector<std::string> rest;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        auto number = [&]() {
            return k + 1 < argc ? static_cast<long>(vexo::ParseNumber(argv[++k])) : -1L;
        };
        if (arg == "--incremental") {
            incremental = true;
        } else if (arg == "--reference-centres-absolute") {
            referenceAbsolute = true;
        } else if (arg == "--centres-absolute") {
            profileAbsolute = true;
        } else if (arg == "--passes") {
            passes = number();
        } else if (arg == "--skip-head") {
            head = number();
        } else if (arg == "--skip-tail") {
            tail = number();
        } else {
            rest.push_back(arg);
        }
    }
    if (rest.size() != 3 || passes < 1 || head < 0 || tail < 0) {
        std::fputs("usage: toolpath_compare [--incremental] [--reference-centres-absolute] "
                   "[--centres-absolute] [--passes N] [--skip-head N] [--skip-tail N] TOLERANCE "
                   "REFERENCE.nc PROFILE.nc\n",
                   stderr);
        return 2;
    }
    const double tolerance = vexo::ParseNumber(rest[0]);
    const auto reference = Read(rest[1].c_str(), {incremental, referenceAbsolute, {}}, 0, 0);
    const auto profile = Read(rest[2].c_str(), {incremental, profileAbsolute, {}}, head, tail);
    if (!reference || !profile) {
        return 2;
    }
    const Comparison c = Compare(*reference, static_cast<int>(passes), *profile, tolerance,
                                 incremental ? 2 * tolerance * (1 + 1e-9) : 0);
    if (!c.Fault.empty()) {
        std::printf("moves differ: %s\n", c.Fault.c_str());
        return 1;
    }
    // Distances in units of the last decimal (twice the tolerance).
    std::printf("moves %ld replaced %ld shifted %ld same %s replaced %s ratio %s%s%s\n", c.Moves,
                c.Replaced, c.Shifted,
                vexo::FormatNumber(c.LargestSame / (2 * tolerance), "0.0###").c_str(),
                vexo::FormatNumber(c.LargestReplaced / (2 * tolerance), "0.0###").c_str(),
                vexo::FormatNumber(c.Largest, "0.0###").c_str(), c.Where.empty() ? "" : ": ",
                c.Where.c_str());
    return c.Largest <= 1 ? 0 : 1;
}
