#include "core/common/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vexo {
namespace {

constexpr int SignificantDigits = 15;

// The value's magnitude as SignificantDigits decimal digits, with room for one carry digit.
struct DecimalDigits {
    char Digits[SignificantDigits + 1];
    int Count = 0;         // digits in use; the first is non-zero unless the value is 0
    int PointPosition = 1; // digits before the decimal point (may be <= 0 or > Count)

    char At(int index) const { return index < 0 || index >= Count ? '0' : Digits[index]; }
};

// Reads "d.ddde[+-]xx" into digits and point position.
DecimalDigits ReadScientific(const char* text, const char* end, double magnitude) {
    DecimalDigits out;
    const char* c = text;
    for (; c < end && *c != 'e'; ++c) {
        if (*c != '.' && out.Count < SignificantDigits) {
            out.Digits[out.Count++] = *c;
        }
    }
    // The exponent: a sign and two or three digits.
    int exponent = 0;
    const char* e = c + 1;
    const bool negativeExponent = e < end && *e == '-';
    if (e < end && (*e == '+' || *e == '-')) {
        ++e;
    }
    for (; e < end; ++e) {
        exponent = exponent * 10 + (*e - '0');
    }
    if (negativeExponent) {
        exponent = -exponent;
    }
    out.PointPosition = magnitude == 0.0 ? 1 : exponent + 1;
    return out;
}

DecimalDigits ToDecimalDigits(double magnitude) {
    char text[48];
    auto rounded = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                 SignificantDigits - 1);
    return ReadScientific(text, rounded.ptr, magnitude);
}

// Rounds half away from zero so that `decimals` digits remain after the point.
void RoundDigits(DecimalDigits& d, int decimals) {
    const int kept = d.PointPosition + decimals; // digits that survive
    if (kept >= d.Count) {
        return;
    }
    if (kept < 0) {
        std::fill(d.Digits, d.Digits + d.Count, '0');
        return;
    }
    const bool roundUp = d.Digits[kept] >= '5';
    d.Count = kept;
    if (roundUp) {
        int i = kept - 1;
        while (i >= 0 && d.Digits[i] == '9') {
            d.Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Digits[i];
        } else {
            std::copy_backward(d.Digits, d.Digits + d.Count, d.Digits + d.Count + 1);
            d.Digits[0] = '1';
            ++d.Count;
            ++d.PointPosition;
        }
    }
    if (d.Count == 0) {
        // Everything rounded away below the first digit: keep the point position meaningful.
        d.Digits[0] = '0';
        d.Count = 1;
        d.PointPosition = 1;
    }
}

} // namespace

DigitPattern ReadDigitPattern(std::string_view pattern) {
    DigitPattern shape;
    if (pattern.empty()) {
        shape.Plain = true;
        shape.HasPoint = true;
        shape.MinIntegerDigits = 1;
        return shape;
    }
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

namespace {

// Writes the rounded digits as the pattern shapes them, from o on; returns the end. The caller
// provides room for sign, integer digits, point and decimals.
char* WriteDigits(char* o, bool negative, const DecimalDigits& d, int maxDecimals,
                  const DigitPattern& shape) {
    char* const begin = o;
    // After rounding every digit in use is written, so the sign depends on them alone.
    if (negative && std::any_of(d.Digits, d.Digits + d.Count, [](char c) { return c != '0'; })) {
        *o++ = '-';
    }
    char* const integerBegin = o;
    for (int i = 0; i < d.PointPosition; ++i) {
        const char c = d.At(i);
        if (o != integerBegin || c != '0') {
            *o++ = c;
        }
    }
    const auto integerDigits = static_cast<int>(o - integerBegin);
    if (integerDigits < shape.MinIntegerDigits) {
        const int missing = shape.MinIntegerDigits - integerDigits;
        std::copy_backward(integerBegin, o, o + missing);
        std::fill(integerBegin, integerBegin + missing, '0');
        o += missing;
    }
    int decimals = maxDecimals;
    while (decimals > shape.ForcedDecimals && d.At(d.PointPosition + decimals - 1) == '0') {
        --decimals;
    }
    if (shape.HasPoint && decimals > 0) {
        *o++ = '.';
        for (int i = 0; i < decimals; ++i) {
            *o++ = d.At(d.PointPosition + i);
        }
    }
    if (o - begin == 3 && begin[0] == '0' && begin[1] == '.' && begin[2] == '0') {
        o = begin + 1;
    }
    return o;
}

} // namespace

namespace {

constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr std::uint64_t WholePowersOfTen[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000};

// Writes the value straight from its binary form, without the 15-digit decimal form, where that
// provably gives the same digits: the scaled value is far below 2^53 and its fraction is farther
// from one half than the 15-digit form (half a unit of the 15th digit) and the scaling (one
// rounding) can move it. Near a tie it returns false and the caller takes the exact decimal road.
// Coordinates almost always take this road, which keeps G-code generation fast.
bool TryAppendDirectly(std::string& out, double value, const DigitPattern& shape) {
    const int decimals = shape.MaxDecimals;
    if (shape.Plain || decimals < 0 || decimals > 15 || shape.MinIntegerDigits > 20) {
        return false;
    }
    const double scaled = std::fabs(value) * PowersOfTen[decimals];
    if (!(scaled < 1e14)) {
        return false;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-14 + 1e-15) {
        return false;
    }
    const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1u : 0u);
    const std::uint64_t unit = WholePowersOfTen[decimals];
    const std::uint64_t integer = rounded / unit;
    std::uint64_t fractionDigits = rounded % unit;
    int written = decimals;
    while (written > shape.ForcedDecimals && fractionDigits % 10 == 0) {
        fractionDigits /= 10;
        --written;
    }

    char text[64];
    char* o = text;
    if (value < 0 && rounded != 0) {
        *o++ = '-';
    }
    char digits[24];
    char* digitsEnd =
        integer != 0 ? std::to_chars(digits, digits + sizeof digits, integer).ptr : digits;
    for (auto pad = static_cast<int>(digitsEnd - digits); pad < shape.MinIntegerDigits; ++pad) {
        *o++ = '0';
    }
    o = std::copy(digits, digitsEnd, o);
    if (shape.HasPoint && written > 0) {
        *o++ = '.';
        for (int i = written - 1; i >= 0; --i) {
            o[i] = static_cast<char>('0' + fractionDigits % 10);
            fractionDigits /= 10;
        }
        o += written;
    }
    if (o - text == 3 && text[0] == '0' && text[1] == '.' && text[2] == '0') {
        o = text + 1;
    }
    out.append(text, o);
    return true;
}

} // namespace

void AppendNumber(std::string& out, double value, const DigitPattern& shape) {
    if (!std::isfinite(value)) {
        throw std::domain_error("A number that is not finite cannot be written");
    }
    if (TryAppendDirectly(out, value, shape)) {
        return;
    }
    DecimalDigits d = ToDecimalDigits(std::fabs(value));
    const int maxDecimals =
        shape.Plain ? std::max(0, SignificantDigits - d.PointPosition) : shape.MaxDecimals;
    RoundDigits(d, maxDecimals);
    const auto room = static_cast<std::size_t>(
        3 + std::max({d.PointPosition, shape.MinIntegerDigits, 0}) + std::max(maxDecimals, 0));
    char local[96];
    if (room <= sizeof local) {
        out.append(local, WriteDigits(local, value < 0, d, maxDecimals, shape));
        return;
    }
    std::string large(room, '\0');
    large.resize(static_cast<std::size_t>(
        WriteDigits(large.data(), value < 0, d, maxDecimals, shape) - large.data()));
    out += large;
}

std::string FormatNumber(double value, std::string_view pattern) {
    std::string out;
    AppendNumber(out, value, ReadDigitPattern(pattern));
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

// What the decimal reader collected: the sign, digits and point as from_chars reads them, and
// what tells an overflow from an underflow when from_chars refuses the value.
struct DecimalText {
    std::string Number;
    bool SawDigit = false;
    bool SawNonZero = false;
    // Digits before the point ignoring leading zeros, and zeros right after the point while there
    // are no other digits: together with the exponent they give the value's magnitude.
    long long IntegerDigits = 0;
    long long LeadingFractionZeros = 0;
};

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsSkippedBlank(text[i])) {
        ++i;
    }
    return i;
}

// Reads an optional sign, then digits with at most one point, from i on; returns where it stopped.
std::size_t ReadMantissa(std::string_view text, std::size_t i, DecimalText& out) {
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') {
            out.Number.push_back('-');
        }
        ++i;
    }
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSkippedBlank(c)) {
            continue;
        }
        if (c >= '0' && c <= '9') {
            out.SawDigit = true;
            if (!sawPoint && (out.IntegerDigits > 0 || c != '0')) {
                ++out.IntegerDigits;
            }
            if (sawPoint && !out.SawNonZero && c == '0') {
                ++out.LeadingFractionZeros;
            }
            out.SawNonZero = out.SawNonZero || c != '0';
            out.Number.push_back(c);
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
            out.Number.push_back('.');
        } else {
            break;
        }
    }
    return i;
}

// Reads an exponent ("E", "e", "D" or "d", an optional sign, digits) at i; 0 when there is none.
long long ReadExponent(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    if (i >= n || (text[i] != 'E' && text[i] != 'e' && text[i] != 'D' && text[i] != 'd')) {
        return 0;
    }
    i = SkipBlanks(text, i + 1);
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long exponent = 0;
    for (; i < n; ++i) {
        const char c = text[i];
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
    return negative ? -exponent : exponent;
}

// The value of the collected digits times ten to the exponent; an underflow reads as zero.
double ConvertDecimal(DecimalText& decimal, long long exponent) {
    std::string& number = decimal.Number;
    number += 'e';
    char exponentText[24];
    auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
    number.append(exponentText, written.ptr);
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const long long magnitude = decimal.IntegerDigits > 0
                                        ? decimal.IntegerDigits + exponent
                                        : exponent - decimal.LeadingFractionZeros;
        if (!decimal.SawNonZero || magnitude <= 0) {
            return 0.0;
        }
        ThrowOverflow();
    }
    if (result.ec != std::errc() || !std::isfinite(value)) {
        ThrowOverflow();
    }
    return value;
}

} // namespace

double ParseNumber(std::string_view text) {
    const std::size_t start = SkipBlanks(text, 0);
    if (start + 1 < text.size() && text[start] == '&' &&
        (text[start + 1] == 'H' || text[start + 1] == 'h')) {
        return ParseHex(text, start + 2);
    }
    DecimalText decimal;
    const std::size_t end = ReadMantissa(text, start, decimal);
    if (!decimal.SawDigit) {
        return 0.0;
    }
    return ConvertDecimal(decimal, ReadExponent(text, end));
}

std::optional<double> ParsePlainDecimal(std::string_view text) {
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] != '.' || ++points > 1) {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > 15) {
        return std::nullopt;
    }
    return ParseNumber(text);
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

std::string FormatInteger(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatPrintForm(long long value) {
    return (value < 0 ? "" : " ") + FormatInteger(value) + " ";
}

std::string FormatHex(std::uint32_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    char buffer[8];
    char* begin = buffer + sizeof buffer;
    do {
        *--begin = Digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    return std::string(begin, buffer + sizeof buffer);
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
