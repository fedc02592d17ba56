// How far a long command-line run has got, on standard error: nothing during its first second,
// then about one line a second ("vexograph: 41000 of 100000 records"), so a run of 100,000
// records shows it is alive without flooding a log.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "core/common/progress.h"

namespace vexo {

class ProgressLine final : public Progress {
public:
    // Seconds on a steady clock; the run starts when the line is made.
    using Clock = std::function<double()>;

    explicit ProgressLine(std::FILE* stream, Clock clock = SteadySeconds);

    // What the following reports count ("records", "files written").
    void Counting(std::string noun) { noun_ = std::move(noun); }

    // Prints when a second has passed since the start and since the last line; always goes on.
    bool Report(std::uint64_t done, std::uint64_t total) override;

    static double SteadySeconds();

private:
    std::FILE* stream_;
    Clock clock_;
    std::string noun_ = "done";
    double lastLine_; // the start, then the time of the last line
};

} // namespace vexo
