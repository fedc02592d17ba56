// Runs the real executable as a child for the command-line benchmarks and reports the child's own
// processor time, which hardly grows when other work shares the machine (unlike the real time).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexo::bench {

// words[0] is the program's path. Nothing when it cannot start or does not exit with status 0.
std::optional<double> ChildCpuSeconds(std::vector<std::string> words,
                                      std::vector<std::string> environment);

} // namespace vexo::bench
