/*
 * Parses the values of DXF group pairs. Plain decimal text is read directly with std::from_chars,
 * and any other form falls back to ParseNumber. EqualsUpper compares names against upper-case
 * constants.
 */
#include "core/dxfimport/dxf_numbers.h"

#include <charconv>

#include "core/common/number_format.h"

namespace vexo {

namespace {
// A sign, digits and at most one point, nothing else: the form from_chars reads exactly as the
// leading-number rule does. Anything else (blanks, exponents, hexadecimal, junk) takes the
// general routine.
bool IsPlainDecimal(std::string_view text, bool allowPoint) {
    // An optional leading minus only; a leading plus is not plain, so it takes the general
    // routine.
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A lone "-" or "." holds no digit, so it is refused.
    return digit;
}
} // namespace

double DxfNumber(std::string_view text) {
    if (text.size() <= 40 && IsPlainDecimal(text, true)) {
        double value = 0;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
            return value;
        }
    }
    return ParseNumber(text);
}

std::int32_t DxfInteger(std::string_view text) {
    // Nine characters cannot overflow 32 bits (999999999 < 2^31). A point sends "3.5" to
    // ParseNumber for its rounding.
    if (text.size() <= 9 && IsPlainDecimal(text, false)) {
        std::int32_t value = 0;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
            return value;
        }
    }
    // ToInt32 is left to round the parsed double and to throw when it is out of range.
    return ToInt32(ParseNumber(text));
}

bool EqualsUpper(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only `text` is folded, so `upper` must already be upper case to match.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != upper[i]) {
            return false;
        }
    }
    return true;
}

} // namespace vexo
