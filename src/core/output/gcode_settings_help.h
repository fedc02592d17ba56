// The G-code options described for people: what values a key takes, in what unit, and its
// defaults, in the words the command line's help, its error lines and the manual share.
#pragma once

#include <optional>
#include <string>

#include "core/output/gcode_settings_keys.h"

namespace vexo {

// "drawing units", "drawing units per minute"; empty for a value without a unit.
std::string UnitName(GCodeUnit unit);

// The range of values the key takes, without the kind: "-10000 to 10000", "above 0, up to
// 100000", "-1 (on) or 0 (off)", "text, ^M for each line break".
std::string RangeText(const GCodeSettingsKey& key);

// The values the key takes, e.g. "a number from -10000 to 10000",
// "a number above 0, up to 100000", "-1 (on) or 0 (off)".
std::string AllowedValues(const GCodeSettingsKey& key);

// AllowedValues with the unit, e.g. "a number from -10000 to 10000 (drawing units)".
std::string AllowedValuesWithUnit(const GCodeSettingsKey& key);

// The value of an empty settings store (a new installation), as a settings file writes it but
// without blanks: "2", "-1", "" for an empty text.
std::string StoreDefaultText(const GCodeSettingsKey& key);

// What a settings file that lacks the key gives: the value as StoreDefaultText writes it, or
// nothing for the header and footer, which such a file leaves as they were.
std::optional<std::string> FileDefaultText(const GCodeSettingsKey& key);

// Every key a settings file holds, one line each with its default, values and unit under a line
// of column names, for --help; lines end in LF.
std::string GCodeSettingsKeysHelp();

} // namespace vexo
