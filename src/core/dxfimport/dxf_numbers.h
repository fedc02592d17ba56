// Numbers of DXF group pairs. They follow the program's leading-number rule; the plain forms that
// fill nearly every DXF line ("  10", "-12.5") take a fast path with the same result.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexo {

// The leading number of a trimmed value; throws std::overflow_error("Overflow") like ParseNumber.
double DxfNumber(std::string_view text);

// The number rounded half to even into 32 bits; throws std::overflow_error("Overflow").
std::int32_t DxfInteger(std::string_view text);

// True when `text` equals `upper` ignoring ASCII letter case (`upper` is upper case).
bool EqualsUpper(std::string_view text, std::string_view upper);

} // namespace vexo
