// What the G-code writer, the toolpath figures and the travel order must agree on: where the tool
// lifts between elements, and the depths of a multi-pass walk (three-axis output with the Z step
// on), from one step below the top of the material down to the depth itself.
#pragma once

#include <algorithm>
#include <cmath>

namespace vexo {

// Elements whose ends are at most this far apart are cut without lifting the tool.
inline constexpr double PenUpDistance = 0.003;

// A multi-pass walk with more passes than this is refused rather than run for ages.
inline constexpr long MaxPasses = 1000000;

// Why the passes from top down to depth in steps of step cannot be walked.
enum class PassFault {
    None,
    StepNotPositive,
    NotFinite,
    TooManyPasses, // more than MaxPasses
};

inline PassFault CheckPasses(double top, double step, double depth) {
    if (!(step > 0)) {
        return PassFault::StepNotPositive;
    }
    if (!std::isfinite(top) || !std::isfinite(step) || !std::isfinite(depth)) {
        return PassFault::NotFinite;
    }
    if ((top - step - depth) / step > static_cast<double>(MaxPasses)) {
        return PassFault::TooManyPasses;
    }
    return PassFault::None;
}

// The first pass: one step below the top, never below the depth.
inline double FirstPassDepth(double top, double step, double depth) {
    return std::max(top - step, depth);
}

// The pass after one at previous: a step deeper, never below the depth. A step too small to change
// the depth at this magnitude gives previous again, which would repeat the pass forever.
inline double NextPassDepth(double previous, double step, double depth) {
    return std::max(previous - step, depth);
}

} // namespace vexo
