// Fuzz target: the number reader on arbitrary bytes. The first byte picks a pattern for writing the
// number that the rest reads as; what is written must read back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/common/number_format.h"

namespace {

constexpr std::string_view Patterns[] = {"",
                                         "#####0.0###",
                                         "###0.0##",
                                         "####0.00000",
                                         "##0.000",
                                         "###0.0###",
                                         "0",
                                         "#.##",
                                         "00000.00",
                                         ".",
                                         "#####0.0"
                                         "##########"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view pattern = Patterns[data[0] % std::size(Patterns)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    double value = 0;
    try {
        value = vexo::ParseNumber(text);
    } catch (const std::overflow_error&) {
        return 0;
    }
    if (!std::isfinite(value)) {
        __builtin_trap(); // the reader never gives infinity or NaN
    }
    const std::string formatted = vexo::FormatNumber(value, pattern);
    // What the writer wrote reads back as a number again.
    (void)vexo::ParseNumber(formatted);
    return 0;
}
