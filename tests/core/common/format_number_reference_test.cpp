// FormatNumber takes a fast road for most values; this compares it with a plain implementation
// of the rule (15-digit decimal form, then half away from zero on the digit string) over values
// chosen to sit on and beside the ties where the two roads could part.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "core/common/number_format.h"

namespace vexo {
namespace {

std::string ReferenceFormat(double value, int minInteger, int forced, int maxDecimals) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                             std::chars_format::scientific, 14)
                   .ptr;
    std::string text(buffer, end);
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    int exponent = 0;
    std::string_view exp(text.data() + e + 1, text.size() - e - 1);
    if (exp.front() == '+') {
        exp.remove_prefix(1);
    }
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    int point = value == 0 ? 1 : exponent + 1;
    // Shift into a whole number of units of the last kept decimal, as a digit string.
    const int kept = point + maxDecimals;
    std::string units;
    if (kept > 0) {
        for (int i = 0; i < kept; ++i) {
            units +=
                i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
        }
        const bool up =
            kept < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(kept)] >= '5';
        if (up) {
            int i = static_cast<int>(units.size()) - 1;
            while (i >= 0 && units[static_cast<std::size_t>(i)] == '9') {
                units[static_cast<std::size_t>(i--)] = '0';
            }
            if (i < 0) {
                units.insert(units.begin(), '1');
            } else {
                ++units[static_cast<std::size_t>(i)];
            }
        }
    } else if (kept == 0 && digits[0] >= '5') {
        units = "1";
    }
    while (static_cast<int>(units.size()) < maxDecimals + 1) {
        units.insert(units.begin(), '0');
    }
    std::string integer = units.substr(0, units.size() - static_cast<std::size_t>(maxDecimals));
    std::string fraction = units.substr(integer.size());
    while (integer.size() > 1 && integer.front() == '0') {
        integer.erase(integer.begin());
    }
    if (integer == "0" && minInteger == 0) {
        integer.clear();
    }
    while (static_cast<int>(fraction.size()) > forced && fraction.back() == '0') {
        fraction.pop_back();
    }
    const bool zero = units.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero ? "-" : "") + integer;
    if (!fraction.empty()) {
        out += "." + fraction;
    }
    return out == "0.0" ? "0" : out;
}

TEST(FormatNumberReference, FastRoadAgreesWithTheDecimalRule) {
    struct Pattern {
        const char* Text;
        int MinInteger, Forced, MaxDecimals;
    };
    const Pattern patterns[] = {{"#####0.0###", 1, 1, 4},  {"##0.000", 1, 3, 3},
                                {"####0.00000", 1, 5, 5},  {"#####0.0", 1, 1, 1},
                                {"#####0.0####", 1, 1, 5}, {"###0.0###", 1, 1, 4},
                                {"#####0", 1, 0, 0},       {"#####0.0#############", 1, 1, 14}};
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-6, 14);
    for (const Pattern& p : patterns) {
        for (int i = 0; i < 20000; ++i) {
            const double scale = std::pow(10.0, magnitude(random));
            double value = (unit(random) - 0.5) * scale;
            if (i % 2 == 1) {
                // A tie at the pattern's last decimal, nudged by a few units in the last place.
                const double step = std::pow(10.0, -p.MaxDecimals);
                value = (std::floor(value / step) + 0.5) * step;
                for (int k = i % 7; k > 3; --k) {
                    value = std::nextafter(value, k % 2 ? 1e300 : -1e300);
                }
            }
            ASSERT_EQ(FormatNumber(value, p.Text),
                      ReferenceFormat(value, p.MinInteger, p.Forced, p.MaxDecimals))
                << "value " << value << " pattern " << p.Text;
        }
    }
}

} // namespace
} // namespace vexo
