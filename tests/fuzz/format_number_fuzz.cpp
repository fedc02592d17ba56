// Fuzz target: the number writer with any double (its eight bytes first) and any pattern (the
// rest).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/common/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0;
    if (size < sizeof value) {
        return 0;
    }
    std::memcpy(&value, data, sizeof value);
    const std::string_view pattern(reinterpret_cast<const char*>(data + sizeof value),
                                   size - sizeof value);
    std::string text;
    try {
        text = vexo::FormatNumber(value, pattern);
    } catch (const std::domain_error&) {
        if (std::isfinite(value)) {
            __builtin_trap(); // only infinity and NaN are refused
        }
        return 0;
    }
    // A number is written with digits, a sign and a point only (a pattern without a forced digit
    // may write nothing at all).
    if (text.find_first_not_of("-0123456789.") != std::string::npos || text.ends_with('.')) {
        __builtin_trap();
    }
    return 0;
}
