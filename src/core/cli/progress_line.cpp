#include "core/cli/progress_line.h"

#include <chrono>

#include "core/common/number_format.h"

namespace vexo {

namespace {
constexpr double Interval = 1.0; // seconds
} // namespace

double ProgressLine::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ProgressLine::ProgressLine(std::FILE* stream, Clock clock)
    : stream_(stream), clock_(std::move(clock)), lastLine_(clock_()) {}

bool ProgressLine::Report(std::uint64_t done, std::uint64_t total) {
    const double now = clock_();
    if (now - lastLine_ < Interval) {
        return true;
    }
    lastLine_ = now;
    std::string line = "vexograph: " + FormatInteger(static_cast<long long>(done));
    if (total != 0) {
        line += " of " + FormatInteger(static_cast<long long>(total));
    }
    line += " " + noun_ + "\n";
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
    return true;
}

} // namespace vexo
