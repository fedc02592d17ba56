#include "core/batch/batch_numbers.h"

#include <charconv>
#include <system_error>

#include "core/common/number_format.h"

namespace vexo {

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t least,
                                             std::int64_t most) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDistance(std::string_view text) {
    return ParsePlainDecimal(text);
}

} // namespace vexo
