// Locale-free number text: every number written to or read from a file, the settings store or a
// text box goes through these routines, so no output depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Formats `value` with a digit pattern: "0" is a forced digit, "#" an optional one, "." the
// decimal point (always written as a point). The value is first taken to its 15-significant-digit
// decimal form, then rounded half away from zero to the pattern's largest number of decimals.
// "0.0" becomes "0" and a trailing point is dropped; a negative value that rounds to zero loses its
// sign. An empty pattern gives the plain decimal form with up to 15 significant digits and never an
// exponent. Throws std::domain_error for infinity and NaN: such a value must never reach a file.
std::string FormatNumber(double value, std::string_view pattern);

// A digit pattern read once, for writers that format many numbers with the same pattern.
struct DigitPattern {
    int MinIntegerDigits = 0;
    int ForcedDecimals = 0;
    int MaxDecimals = 0;
    bool HasPoint = false;
    bool Plain = false; // the empty pattern: up to 15 significant digits
};
DigitPattern ReadDigitPattern(std::string_view pattern);

// Appends exactly what FormatNumber writes, without building intermediate strings.
void AppendNumber(std::string& out, double value, const DigitPattern& pattern);

// The leading-number rule: blanks, tabs and line feeds are skipped wherever they stand; an optional
// sign, digits, at most one point and an optional exponent (E or D) are read up to the first
// character that cannot continue the number; nothing readable gives 0. "&H" reads hexadecimal
// (a value up to &HFFFF is a 16-bit whole number, e.g. "&HFFFF" is -1; a trailing "&" makes it a
// 32-bit one). Throws std::overflow_error("Overflow") when the number does not fit a double (or, in
// hexadecimal, 32 bits).
double ParseNumber(std::string_view text);

// A plain decimal number and nothing else: an optional sign, at most 15 digits and at most one
// point (no blanks, no exponent); nothing for any other text. For values typed where a slip must
// be refused rather than read as its leading number.
std::optional<double> ParsePlainDecimal(std::string_view text);

// Rounds to the nearest whole number, a half to the even one (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Plain decimal text of a whole number ("-12").
std::string FormatInteger(long long value);

// The integer print form of settings and project files: a blank before a value that is not
// negative and a blank after every value (" 0 ", "-1 ", " 12 ").
std::string FormatPrintForm(long long value);

// Upper-case hexadecimal without leading zeros ("1F", "0").
std::string FormatHex(std::uint32_t value);

// Round half to even, then convert; std::overflow_error("Overflow") when out of range or NaN.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

} // namespace vexo
