// G-code settings files (.stg): one set of G-code options with header and footer, 18 lines of
// "Key = value", and the rules a set of options must satisfy before a program is generated.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// Writes the options to path, replacing any file there only when the whole file was written.
// Generator when a number cannot be written, Output when the file cannot.
[[nodiscard]] Status SaveGCodeSettings(const std::string& path, const GCodeSettings& settings);

// Replaces settings by the file's and gives the number of lines with a known key. Keys missing
// from the file take the file defaults, except the header and footer, which stay as they are,
// and NCFileExt, which no file holds. Fails with NotFound when nothing is at path, with Input when
// the file cannot be read or holds a value out of range; a failure changes nothing.
[[nodiscard]] Result<int> LoadGCodeSettings(const std::string& path, GCodeSettings& settings);

// LoadGCodeSettings for a file chosen to take the options from: a file without a single known key
// fails too, with Unsupported and the description "no G-code settings in the file", since it
// would otherwise reset every option to the file defaults. A failure changes nothing.
[[nodiscard]] Status LoadGCodeSettingsFile(const std::string& path, GCodeSettings& settings);

// The same for a file's bytes already in memory.
[[nodiscard]] Result<int> LoadGCodeSettingsBytes(std::string_view bytes, GCodeSettings& settings);

// Input with the message of the first rule the options break as its description; success when
// they are valid.
[[nodiscard]] Status ValidateGCodeSettings(const GCodeSettings& settings);

} // namespace vexo
