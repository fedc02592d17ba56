#include "core/common/number_format.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

#include "support/temp_dir.h"

namespace vexo {
namespace {

struct FormatCase {
    double Value;
    const char* Pattern;
    const char* Expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.Value << " with \"" << c.Pattern << '"';
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.Value, c.Pattern), c.Expected)
        << "value " << c.Value << " pattern " << c.Pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTest,
    testing::Values(
        FormatCase{1.5, "#####0.0###", "1.5"}, // optional decimals dropped
        FormatCase{0, "#####0.0###", "0"},     // "0.0" becomes "0"
        FormatCase{0, "#####0.0", "0"},
        FormatCase{-0.00001, "#####0.0###", "0"}, // negative rounding to zero loses its sign
        FormatCase{2, "####0.00000", "2.00000"},  // forced decimals kept
        FormatCase{0.02, "####0.00000", "0.02000"}, FormatCase{-0.05, "####0.00000", "-0.05000"},
        FormatCase{1, "###0.0##", "1.0"}, // one forced decimal
        FormatCase{16, "##0.000", "16.000"},
        FormatCase{0.125, "##0.00", "0.13"}, // half away from zero, not to even
        FormatCase{-0.125, "##0.00", "-0.13"},
        FormatCase{2.675, "##0.00", "2.68"}, // decided on the 15-digit decimal form
        FormatCase{1.00005, "#####0.0###", "1.0001"},
        FormatCase{9.99995, "#####0.0###", "10.0"}, // carry into a new integer digit
        FormatCase{0.123456, "###0.0###", "0.1235"},
        FormatCase{123456789.25, "#####0.0", "123456789.3"},         // no digit grouping
        FormatCase{5, "#####0", "5"}, FormatCase{5, "#####0.", "5"}, // trailing point dropped
        FormatCase{0.5, "#.#", ".5"},                                // no forced integer digit
        FormatCase{1e20, "#####0.0", "100000000000000000000.0"},
        FormatCase{0.1, "", "0.1"}, // plain form: 15 significant digits
        FormatCase{1.0 / 3.0, "", "0.333333333333333"}, FormatCase{-2.5, "", "-2.5"},
        FormatCase{1e-5, "", "0.00001"}, // never an exponent
        FormatCase{1e20, "", "100000000000000000000"}, FormatCase{0, "", "0"}));

TEST(FormatNumber, RefusesNonFiniteValues) {
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::infinity(), "#0.0"), std::domain_error);
    EXPECT_THROW(FormatNumber(-std::numeric_limits<double>::infinity(), ""), std::domain_error);
    EXPECT_THROW(FormatNumber(std::nan(""), "#0.0"), std::domain_error);
}

TEST(FormatNumber, IgnoresTheProcessLocale) {
    // Qt sets the process locale from the environment; a comma locale must not leak into files.
    // The locale is compiled into a temporary folder so the test needs no system-wide locales.
    test::TempDir dir;
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        GTEST_SKIP() << "localedef cannot build a comma-decimal locale here";
    }
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatNumber(1.25, "#####0.0###"), "1.25");
    EXPECT_EQ(FormatNumber(-2.5, ""), "-2.5");
    EXPECT_DOUBLE_EQ(ParseNumber("1.25"), 1.25);
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

struct ParseCase {
    const char* Text;
    double Expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, Parses) {
    const ParseCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ParseNumber(c.Text), c.Expected) << "text \"" << c.Text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTest,
    testing::Values(ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"12.5", 12.5},
                    ParseCase{"  -3.25xyz", -3.25},
                    ParseCase{"1 2 3", 123}, // blanks skipped wherever they stand
                    ParseCase{"\t4\n5", 45}, // tabs and line feeds too
                    ParseCase{"- 7", -7}, ParseCase{"+7", 7}, ParseCase{".5", 0.5},
                    ParseCase{"-.5", -0.5}, ParseCase{"1.2.3", 1.2}, // one point only
                    ParseCase{"3-4", 3}, // stops at a character that cannot continue
                    ParseCase{"--5", 0}, ParseCase{"1.5E3", 1500}, ParseCase{"1.5e-2", 0.015},
                    ParseCase{"2D2", 200},      // D exponent
                    ParseCase{"1E", 1},         // exponent without digits
                    ParseCase{"1 E - 2", 0.01}, // blanks inside the exponent too
                    ParseCase{" &HFF", 255}, ParseCase{"& HFF", 0},
                    ParseCase{"1e-400", 0}, // underflow reads as zero
                    ParseCase{"2,5", 2},    // a comma ends the number
                    ParseCase{"&HFF", 255}, ParseCase{"&hff", 255},
                    ParseCase{"&HFFFF", -1}, // a 16-bit whole number
                    ParseCase{"&H8000", -32768}, ParseCase{"&HFFFF&", 65535},
                    ParseCase{"&HFF0000&", 16711680}, ParseCase{"&H10000", 65536},
                    ParseCase{"&HFFFFFFFF", -1}, ParseCase{"&H", 0}, ParseCase{"&HG", 0}));

TEST(ParseNumber, OverflowIsAnErrorNeverInfinity) {
    EXPECT_THROW(ParseNumber("1e400"), std::overflow_error);
    EXPECT_THROW(ParseNumber("-1e99999999999999999999"), std::overflow_error);
    EXPECT_THROW(ParseNumber(std::string(400, '9')), std::overflow_error);
    EXPECT_THROW(ParseNumber("&H100000000"), std::overflow_error);
    EXPECT_DOUBLE_EQ(ParseNumber("0e99999999999"), 0);
    // Zeros after the point make a large exponent small again: underflow, not overflow.
    EXPECT_DOUBLE_EQ(ParseNumber("0." + std::string(500, '0') + "1e100"), 0);
    EXPECT_THROW(ParseNumber("0." + std::string(10, '0') + "1e400"), std::overflow_error);
}

TEST(RoundingHelpers, HalvesGoToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(12.5), 12);
    EXPECT_EQ(RoundHalfEven(13.5), 14);
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768), -32768);
    EXPECT_THROW(ToInt16(32767.5), std::overflow_error); // rounds to 32768
    EXPECT_THROW(ToInt16(std::nan("")), std::overflow_error);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    EXPECT_THROW(ToInt32(2147483648.0), std::overflow_error);
    EXPECT_EQ(FormatInteger(-12), "-12");
    EXPECT_EQ(FormatPrintForm(0), " 0 ");
    EXPECT_EQ(FormatPrintForm(-1), "-1 ");
    EXPECT_EQ(FormatPrintForm(12), " 12 ");
    EXPECT_EQ(FormatHex(0), "0");
    EXPECT_EQ(FormatHex(0x1F), "1F");
    EXPECT_EQ(FormatHex(0xFFFFFFFF), "FFFFFFFF");
}

} // namespace
} // namespace vexo
