// G-code settings files (.stg): one set of G-code options with header and footer, 18 lines of
// "Key = value", and the rules a set of options must satisfy before a program is generated.
#pragma once

#include <optional>
#include <string>

#include "core/common/write_result.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// Writes the options to path, replacing any file there only when the whole file was written.
WriteResult SaveGCodeSettings(const std::string& path, const GCodeSettings& settings);

enum class SettingsLoad {
    Loaded, // settings replaced by the file's
    NoFile, // nothing at path: settings unchanged
    Failed, // unreadable, or a value out of range: settings unchanged
};

struct [[nodiscard]] SettingsLoadResult {
    SettingsLoad Outcome = SettingsLoad::NoFile;
    int KeysRead = 0;        // lines with a known key
    std::string Description; // why it failed, or that there is no file
};

// Replaces settings by the file's: keys missing from the file take the file defaults, except the
// header and footer, which stay as they are, and NCFileExt, which no file holds. A failure
// changes nothing.
SettingsLoadResult LoadGCodeSettings(const std::string& path, GCodeSettings& settings);

// The message of the first rule the options break, or nothing when they are valid.
std::optional<std::string> ValidateGCodeSettings(const GCodeSettings& settings);

} // namespace vexo
