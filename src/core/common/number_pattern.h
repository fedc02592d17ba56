// The coordinate pattern of a number of decimal places, shared by G-code output and the files
// that take their pattern from the G-code settings.
#pragma once

#include <string>

namespace vexo {

// Keeps an absurd stored number of decimals from building an enormous pattern.
inline constexpr int MaxNumberPatternDecimals = 99;

// "#####0.0" followed by (n - 1) "#" when n > 1 (n at most MaxNumberPatternDecimals).
std::string NumberPatternFor(int decimalPlaces);

} // namespace vexo
