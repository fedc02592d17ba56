/*
 * Turns one typed "KEY=VALUE" into a settings-file key and the value exactly as a settings file's
 * line would hold it, then sets it through ApplyGCodeSettingsValue, the same path a loaded file
 * takes. The value is checked by the key's kind: numbers as plain decimals within the key's range,
 * flags from a fixed word list, texts converted from UTF-8 to Windows-1252 with line breaks as
 * "^M", profiles by name. Every refusal is an Input status. ParseGCodeSettingAssignment must
 * succeed before ApplyGCodeSettingAssignment, which dereferences the key it found.
 */
#include "core/output/gcode_setting_assignment.h"

#include <optional>

#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/gcode_settings_help.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

Status Refused(std::string reason) {
    return Status::Fail(StatusKind::Input, std::move(reason));
}

// Keys with an empty FileKey are left out, matching what FindGCodeSettingsFileKey can be asked
// for; the rest are joined with ", " in table order.
std::string KeyList() {
    std::string list;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        if (!key.FileKey.empty()) {
            list += list.empty() ? "" : ", ";
            list += key.FileKey;
        }
    }
    return list;
}

// AboveLeast makes the lower bound exclusive: with Least 0, a value of 0 is refused when
// AboveLeast is set and accepted otherwise; Most is always inclusive.
bool InRange(const GCodeSettingsKey& key, double value) {
    return (key.AboveLeast ? value > key.Least : value >= key.Least) && value <= key.Most;
}

// Compared after upper-casing, so "Yes" and "yes" both give "-1"; the results "-1" and "0" are
// what ScanFlag later reads as on and off. Anything else, such as "2", gives nothing and the
// caller refuses it.
std::optional<std::string> FlagValue(std::string_view typed) {
    const std::string word = ToUpperAscii(typed);
    for (const char* on : {"-1", "1", "ON", "YES", "TRUE"}) {
        if (word == on) {
            return "-1";
        }
    }
    for (const char* off : {"0", "OFF", "NO", "FALSE"}) {
        if (word == off) {
            return "0";
        }
    }
    return std::nullopt;
}

// UTF-8 as typed to a settings file's value: Windows-1252 bytes, every line break as "^M".
Result<std::string> CodeValue(const GCodeSettingsKey& key, std::string_view typed) {
    std::string value;
    std::size_t i = 0;
    while (i < typed.size()) {
        if (typed[i] == '\r' || typed[i] == '\n') {
            value += "^M";
            // A CR LF pair counts as one break: "a\r\nb" becomes "a^Mb", not "a^M^Mb"; a lone CR
            // or LF also gives one "^M".
            i += typed.compare(i, 2, "\r\n") == 0 ? 2 : 1;
            continue;
        }
        // Advances i past the code point; one invalid UTF-8 sequence refuses the whole value.
        const std::optional<char32_t> cp = NextUtf8CodePoint(typed, i);
        if (!cp) {
            return Refused("the value of " + std::string(key.FileKey) + " is not UTF-8 text");
        }
        const std::optional<char> byte = Cp1252ByteOf(*cp);
        // Control characters other than tab, and DEL, are refused even where Windows-1252 has a
        // byte for them.
        if (!byte || (*cp < 0x20 && *cp != '\t') || *cp == 0x7F) {
            return Refused(std::string(key.FileKey) + " cannot hold the character " +
                           CodePointName(*cp) + ": settings files hold Windows-1252 text");
        }
        value += *byte;
    }
    return value;
}

} // namespace

Result<GCodeSettingAssignment> ParseGCodeSettingAssignment(std::string_view text) {
    // Splits at the first '=', so the value itself may contain '='.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return Refused("expected KEY=VALUE, for example \"Feedrate=30\"");
    }
    const std::string name = TrimBlanks(text.substr(0, equals));
    const GCodeSettingsKey* key = FindGCodeSettingsFileKey(name);
    if (key == nullptr) {
        return Refused("unknown G-code settings key \"" + name + "\"; the keys are " + KeyList());
    }
    const std::string typed = TrimBlanks(text.substr(equals + 1));
    const auto notAllowed = [key] {
        return Refused(std::string(key->FileKey) + " takes " + AllowedValuesWithUnit(*key));
    };
    GCodeSettingAssignment assignment{key, {}};
    switch (key->Value) {
    case GCodeValue::Integer:
    case GCodeValue::Number: {
        const std::optional<double> value = ParsePlainDecimal(typed);
        // For Integer keys the rounding test refuses fractions: "2.5" is refused, while "3.0" is
        // accepted and stored as "3".
        if (!value || !InRange(*key, *value) ||
            (key->Value == GCodeValue::Integer && RoundHalfEven(*value) != *value)) {
            return notAllowed();
        }
        // The same decimal form that saving a settings file writes for numbers.
        assignment.FileValue = FormatNumber(*value, "");
        break;
    }
    case GCodeValue::Flag: {
        std::optional<std::string> value = FlagValue(typed);
        if (!value) {
            return notAllowed();
        }
        assignment.FileValue = std::move(*value);
        break;
    }
    case GCodeValue::Text:
    case GCodeValue::Code:
    case GCodeValue::Block: {
        Result<std::string> value = CodeValue(*key, typed);
        if (!value) {
            // CodeValue's refusal already names the key and the character, so it is passed on
            // unchanged.
            return value.Error();
        }
        assignment.FileValue = std::move(value).Value();
        break;
    }
    case GCodeValue::Profile: {
        const std::optional<MachineProfile> profile = ParseProfileName(typed);
        if (!profile) {
            return notAllowed();
        }
        // Stored by ProfileName rather than as typed, so the file form is always the profile's own
        // name.
        assignment.FileValue = std::string(ProfileName(*profile));
        break;
    }
    }
    return assignment;
}

void ApplyGCodeSettingAssignment(const GCodeSettingAssignment& assignment,
                                 GCodeSettings& settings) {
    // Key must be non-null, which holds only for an assignment that ParseGCodeSettingAssignment
    // returned.
    ApplyGCodeSettingsValue(*assignment.Key, assignment.FileValue, settings);
}

} // namespace vexo
