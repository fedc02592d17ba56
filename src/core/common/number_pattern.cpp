#include "core/common/number_pattern.h"

#include <algorithm>

namespace vexo {

std::string NumberPatternFor(int decimalPlaces) {
    std::string pattern = "#####0.0";
    const int places = std::min(decimalPlaces, MaxNumberPatternDecimals);
    if (places > 1) {
        pattern.append(static_cast<std::size_t>(places - 1), '#');
    }
    return pattern;
}

} // namespace vexo
