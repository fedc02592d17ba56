// One G-code option set by name, as the command line's --set "KEY=VALUE" gives it: the key of
// settings files and a value checked against the key's kind and range, so a slip is refused
// before anything is written instead of being read as its leading number.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/output/gcode_settings.h"
#include "core/output/gcode_settings_keys.h"

namespace vexo {

struct GCodeSettingAssignment {
    const GCodeSettingsKey* Key = nullptr;
    std::string FileValue; // the value as a settings file's line holds it (Windows-1252, "^M")
};

// Reads "KEY=VALUE": the key as settings files name it (any letter case, blanks around it
// ignored), the value in UTF-8 as typed, blanks around it ignored. Numbers are plain decimals
// within the key's range; flags -1, 0, 1, on, off, yes, no, true or false; texts take real line
// breaks or "^M". A failure (Input) is one sentence naming the key or value and what is allowed;
// a character Windows-1252 cannot hold is named by its code point ("U+0141").
Result<GCodeSettingAssignment> ParseGCodeSettingAssignment(std::string_view text);

// Sets the option in settings.
void ApplyGCodeSettingAssignment(const GCodeSettingAssignment& assignment, GCodeSettings& settings);

} // namespace vexo
