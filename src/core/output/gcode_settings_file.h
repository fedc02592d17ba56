// G-code settings files (.stg): one set of G-code options with header and footer, 18 lines of
// "Key = value", and the rules a set of options must satisfy before a program is generated.
#pragma once

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/output/gcode_settings.h"
#include "core/output/gcode_settings_keys.h"

namespace vexo {

// Which keys a settings file holds: as the editor saves it (keys added to the format later only
// when set, so files stay as they were before the key existed), or every key, for a file to
// change by hand.
enum class SettingsFileKeys { AsSaved, Every };

// The settings file's text: the title line and "Key = value" lines, CR LF line ends. Throws
// std::domain_error for a number that is not finite.
std::string GCodeSettingsFileText(const GCodeSettings& settings,
                                  SettingsFileKeys keys = SettingsFileKeys::AsSaved);

// Writes the options to path, replacing any file there only when the whole file was written.
// Generator when a number cannot be written, Output when the file cannot.
[[nodiscard]] Status SaveGCodeSettings(const std::string& path, const GCodeSettings& settings,
                                       SettingsFileKeys keys = SettingsFileKeys::AsSaved);

// Sets one option from the text after "Key = " as settings files are read: numbers by the first
// run of number characters, flags on when that number is not 0, codes with "^M" for line breaks.
// Throws std::overflow_error for a whole number out of the 16-bit range.
void ApplyGCodeSettingsValue(const GCodeSettingsKey& key, std::string_view value,
                             GCodeSettings& settings);

// Replaces settings by the file's and gives the number of lines with a known key. Keys missing
// from the file take the file defaults, except the header and footer, which stay as they are,
// and NCFileExt, which no file holds. Fails with NotFound when nothing is at path, with Input when
// the file cannot be read or holds a value out of range; a failure changes nothing.
[[nodiscard]] Result<int> LoadGCodeSettings(const std::string& path, GCodeSettings& settings);

// LoadGCodeSettings for a file chosen to take the options from: a file without a single known key
// fails too, with Unsupported and a description that starts "no G-code settings in the file", since
// it would otherwise reset every option to the file defaults. A failure changes nothing.
[[nodiscard]] Status LoadGCodeSettingsFile(const std::string& path, GCodeSettings& settings);

// The same for a file's bytes already in memory.
[[nodiscard]] Result<int> LoadGCodeSettingsBytes(std::string_view bytes, GCodeSettings& settings);

// Input with the message of the first rule the options break as its description; success when
// they are valid.
[[nodiscard]] Status ValidateGCodeSettings(const GCodeSettings& settings);

} // namespace vexo
