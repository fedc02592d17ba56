// Runs the real executable as a child for the command-line benchmarks and reports the child's own
// processor time, which hardly grows when other work shares the machine (unlike the real time).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo::bench {

// What one run of a child cost.
struct ChildUsage {
    double CpuSeconds = 0;  // user and system
    double RealSeconds = 0; // from start to exit
    long PeakKilobytes = 0; // largest resident set
};

// words[0] is the program's path. Nothing when it cannot start or does not exit with status 0.
std::optional<ChildUsage> RunChild(std::vector<std::string> words,
                                   std::vector<std::string> environment);

// The processor time of RunChild.
std::optional<double> ChildCpuSeconds(std::vector<std::string> words,
                                      std::vector<std::string> environment);

} // namespace vexo::bench
