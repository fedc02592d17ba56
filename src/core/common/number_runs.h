// Reads numbers out of free text the way the settings and project files do: each number is the
// next run of the characters "0123456789+-.", whatever stands between the runs.
#pragma once

#include <cstddef>
#include <string_view>

namespace vexo {

class NumberRuns {
public:
    explicit NumberRuns(std::string_view text) : text_(text) {}
    // The next run read with ParseNumber; 0 when no run is left. Throws as ParseNumber does.
    double Next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace vexo
