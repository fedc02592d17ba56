#include "core/common/number_runs.h"

#include "core/common/number_format.h"

namespace vexo {

namespace {
constexpr std::string_view NumberChars = "0123456789+-.";
} // namespace

double NumberRuns::Next() {
    const std::size_t begin = text_.find_first_of(NumberChars, pos_);
    if (begin == std::string_view::npos) {
        pos_ = text_.size();
        return 0; // a missing number reads as 0
    }
    std::size_t end = text_.find_first_not_of(NumberChars, begin);
    if (end == std::string_view::npos) {
        end = text_.size();
    }
    pos_ = end;
    return ParseNumber(text_.substr(begin, end - begin));
}

} // namespace vexo
