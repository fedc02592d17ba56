// The numbers a batch run is given, as typed on the command line, into the Batch dialog or as the
// start of a {serial} field: all take exactly the same forms, so a value one refuses the others
// refuse too.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vexo {

// The largest serial START or STEP, and the most columns or rows of a sheet.
inline constexpr std::int64_t LargestSerialNumber = 999'999'999'999'999;
inline constexpr std::int64_t MostSheetColumns = 10'000;

// An optional "+", then digits (a "-" for negative numbers); nothing when anything else is typed
// or the number lies outside least..most.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t least,
                                             std::int64_t most);

// A distance: optional sign, at most 15 digits and at most one point, nothing else.
std::optional<double> ParseDistance(std::string_view text);

} // namespace vexo
