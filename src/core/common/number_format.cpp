#include "core/common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vexo {
namespace {

constexpr int SignificantDigits = 15;

struct DecimalDigits {
    std::string Digits; // SignificantDigits digits, first one non-zero unless the value is 0
    int PointPosition;  // number of digits before the decimal point (may be <= 0 or > digits)
};

DecimalDigits ToDecimalDigits(double magnitude) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                std::chars_format::scientific, SignificantDigits - 1);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // text is "d.ddddddddddddddde[+-]xx"
    DecimalDigits out;
    const auto ePos = text.find('e');
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.') {
            out.Digits.push_back(text[i]);
        }
    }
    int exponent = 0;
    std::string_view expText = text.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    out.PointPosition = exponent + 1;
    if (magnitude == 0.0) {
        out.PointPosition = 1;
    }
    return out;
}

struct PatternShape {
    int MinIntegerDigits = 0;
    int ForcedDecimals = 0;
    int MaxDecimals = 0;
    bool HasPoint = false;
};

PatternShape ReadPattern(std::string_view pattern) {
    PatternShape shape;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') {
            afterPoint = true;
            shape.HasPoint = true;
        } else if (c == '0') {
            if (afterPoint) {
                ++shape.ForcedDecimals;
                ++shape.MaxDecimals;
            } else {
                ++shape.MinIntegerDigits;
            }
        } else if (c == '#' && afterPoint) {
            ++shape.MaxDecimals;
        }
    }
    return shape;
}

// The digit at decimal position `index` (0 = first digit of `digits`), zero outside the digits.
char DigitAt(const DecimalDigits& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.Digits.size())) {
        return '0';
    }
    return d.Digits[static_cast<std::size_t>(index)];
}

// Rounds half away from zero so that `decimals` digits remain after the point.
void RoundDigits(DecimalDigits& d, int decimals) {
    const int kept = d.PointPosition + decimals; // digits of `Digits` that survive
    if (kept >= static_cast<int>(d.Digits.size())) {
        return;
    }
    if (kept < 0) {
        d.Digits.assign(d.Digits.size(), '0');
        return;
    }
    const bool roundUp = d.Digits[static_cast<std::size_t>(kept)] >= '5';
    d.Digits.resize(static_cast<std::size_t>(kept));
    if (roundUp) {
        int i = kept - 1;
        while (i >= 0 && d.Digits[static_cast<std::size_t>(i)] == '9') {
            d.Digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[static_cast<std::size_t>(i)];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.PointPosition;
        }
    }
    if (d.Digits.empty()) {
        // Everything rounded away below the first digit: keep the point position meaningful.
        d.Digits = "0";
        d.PointPosition = 1;
    }
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        throw std::domain_error("A number that is not finite cannot be written");
    }
    DecimalDigits d = ToDecimalDigits(std::fabs(value));
    PatternShape shape = ReadPattern(pattern);
    if (pattern.empty()) {
        shape.HasPoint = true;
        shape.MinIntegerDigits = 1;
        shape.MaxDecimals = std::max(0, SignificantDigits - d.PointPosition);
    }
    RoundDigits(d, shape.MaxDecimals);

    std::string integerPart;
    for (int i = 0; i < d.PointPosition; ++i) {
        char c = DigitAt(d, i);
        if (integerPart.empty() && c == '0') {
            continue;
        }
        integerPart.push_back(c);
    }
    if (static_cast<int>(integerPart.size()) < shape.MinIntegerDigits) {
        integerPart.insert(0, static_cast<std::size_t>(shape.MinIntegerDigits) - integerPart.size(),
                           '0');
    }
    std::string fraction;
    for (int i = 0; i < shape.MaxDecimals; ++i) {
        fraction.push_back(DigitAt(d, d.PointPosition + i));
    }
    while (static_cast<int>(fraction.size()) > shape.ForcedDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }

    bool anyNonZero = false;
    for (char c : integerPart + fraction) {
        anyNonZero = anyNonZero || c != '0';
    }
    std::string out;
    if (value < 0 && anyNonZero) {
        out.push_back('-');
    }
    out += integerPart;
    if (shape.HasPoint && !fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    if (out == "0.0") {
        out = "0";
    }
    return out;
}

namespace {

bool IsSkippedBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("Overflow");
}

double ParseHex(std::string_view text, std::size_t i) {
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (IsSkippedBlank(text[i])) {
            continue;
        }
        int digit = HexValue(text[i]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) {
            ThrowOverflow();
        }
    }
    const bool longSuffix = i < text.size() && text[i] == '&';
    if (!longSuffix && value <= 0xFFFFull) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

double ParseNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && IsSkippedBlank(text[i])) {
            ++i;
        }
    };
    skipBlanks();
    if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        return ParseHex(text, i + 2);
    }
    std::string mantissa;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') {
            mantissa.push_back('-');
        }
        ++i;
    }
    bool sawPoint = false;
    bool sawDigit = false;
    // Digits before the point ignoring leading zeros, and zeros right after the point while there
    // are none: together with the exponent they tell overflow from underflow.
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    bool sawNonZero = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (IsSkippedBlank(c)) {
            continue;
        }
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            if (!sawPoint && (integerDigits > 0 || c != '0')) {
                ++integerDigits;
            }
            if (sawPoint && !sawNonZero && c == '0') {
                ++leadingFractionZeros;
            }
            sawNonZero = sawNonZero || c != '0';
            mantissa.push_back(c);
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            mantissa.push_back('.');
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return 0.0;
    }
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        skipBlanks();
        bool negative = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) {
            negative = text[i] == '-';
            ++i;
        }
        for (; i < n; ++i) {
            char c = text[i];
            if (IsSkippedBlank(c)) {
                continue;
            }
            if (c < '0' || c > '9') {
                break;
            }
            // Saturate: anything this large already over- or underflows a double.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (c - '0');
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    std::string number = mantissa;
    number += 'e';
    char exponentText[24];
    auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
    number.append(exponentText, written.ptr);
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        bool allZero = true;
        for (char c : mantissa) {
            allZero = allZero && (c == '0' || c == '.' || c == '-');
        }
        const long long magnitude =
            integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
        if (allZero || magnitude <= 0) {
            return 0.0; // underflow reads as zero
        }
        ThrowOverflow();
    }
    if (result.ec != std::errc() || !std::isfinite(value)) {
        ThrowOverflow();
    }
    return value;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

std::string FormatInteger(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {
template <typename Int> Int ToInteger(double value) {
    double rounded = RoundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        ThrowOverflow();
    }
    return static_cast<Int>(rounded);
}
} // namespace

std::int16_t ToInt16(double value) {
    return ToInteger<std::int16_t>(value);
}
std::int32_t ToInt32(double value) {
    return ToInteger<std::int32_t>(value);
}

} // namespace vexo
