/*
 * Reads and writes the G-code settings file: a title line, then one "KEY = value" line per option
 * with CR LF endings. Both directions are driven by the GCodeSettingsKeys table, whose member
 * pointers (Small, Number, Text, Choice) pick the GCodeSettings field each key sets, with
 * FileValue and ApplyGCodeSettingsValue as the write and read forms. Loading starts from
 * FileDefaults of the current settings, applies each known line and commits only when the whole
 * file was read without an error. ValidateGCodeSettings checks that the options agree with each
 * other before anything is exported.
 */
#include "core/output/gcode_settings_file.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "core/common/atomic_file_writer.h"
#include "core/common/number_format.h"
#include "core/common/number_runs.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/common/text_file.h"
#include "core/output/gcode_settings_keys.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

// Loading skips lines without '=', so the title is written but never checked.
constexpr std::string_view Title = "[VEXOGRAPH G-CODE EXPORT SETTINGS]";

// General decimal text, up to 15 significant digits, never an exponent.
std::string NumberText(double value) {
    return FormatNumber(value, "");
}

// A flag in print form: "-1 " on, " 0 " off.
std::string FlagText(Flag16 flag) {
    return FormatPrintForm(flag != FlagOff ? -1 : 0);
}

// The number scanner of settings files: the first run of number characters, read as a number.
double ScanNumber(std::string_view value) {
    return NumberRuns(value).Next();
}

Flag16 ScanFlag(std::string_view value) {
    // Any nonzero number is on, so "1", "-1" and "5" all read as FlagOn.
    return ScanNumber(value) != 0 ? FlagOn : FlagOff;
}

std::string CodeValue(std::string_view value) {
    // "^M" becomes a real line break and the text ends in CR LF, the form GHeader and the cutting
    // codes are kept in.
    return EnsureTrailingCRLF(DecodeCaretM(value));
}

// The defaults of keys that a settings file lacks (not those of an empty settings store).
GCodeSettings FileDefaults(const GCodeSettings& current) {
    // Example: a file holding only "Feedrate = 30" resets every other number, integer, flag and
    // profile key to its FileDefault and clears the Code texts, but keeps Text and Block values
    // and any field without a file key from current.
    GCodeSettings d = current;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        if (key.FileKey.empty()) {
            continue;
        }
        switch (key.Value) {
        case GCodeValue::Integer:
        case GCodeValue::Flag:
            d.*key.Small = static_cast<std::int16_t>(key.FileDefault);
            break;
        case GCodeValue::Number:
            d.*key.Number = key.FileDefault;
            break;
        case GCodeValue::Code:
            (d.*key.Text).clear();
            break;
        case GCodeValue::Profile:
            d.*key.Choice = static_cast<MachineProfile>(key.FileDefault);
            break;
        case GCodeValue::Text:
        case GCodeValue::Block:
            break;
        }
    }
    return d;
}

MachineProfile ScanProfile(std::string_view value) {
    if (const auto profile = ParseProfileName(value)) {
        return *profile;
    }
    std::string known;
    for (const MachineProfile profile : MachineProfiles) {
        known += known.empty() ? "" : ", ";
        known += '"';
        known += ProfileName(profile);
        known += '"';
    }
    // LoadFromLines catches this and fails the whole load with an Input status naming the path.
    throw std::invalid_argument("unknown machine profile \"" + std::string(value) +
                                "\" (known: " + known + ")");
}

// Applies one "KEY = value" pair; false for a key this file format does not know.
bool ApplyKey(std::string_view key, std::string_view value, GCodeSettings& s) {
    const GCodeSettingsKey* known = FindGCodeSettingsFileKey(key);
    // Unknown keys are skipped by the caller and not counted as read.
    if (known == nullptr) {
        return false;
    }
    ApplyGCodeSettingsValue(*known, value, s);
    return true;
}

// The text after "Key = " on a settings file's line.
std::string FileValue(const GCodeSettingsKey& key, const GCodeSettings& s) {
    // The inverse of ApplyGCodeSettingsValue: Code and Block texts are written with "^M" for line
    // breaks, Text as it stands.
    switch (key.Value) {
    case GCodeValue::Integer:
        return FormatInteger(s.*key.Small);
    case GCodeValue::Flag:
        return FlagText(s.*key.Small);
    case GCodeValue::Number:
        return NumberText(s.*key.Number);
    case GCodeValue::Text:
        return s.*key.Text;
    case GCodeValue::Code:
    case GCodeValue::Block:
        return EncodeCaretM(s.*key.Text);
    case GCodeValue::Profile:
        return std::string(ProfileName(s.*key.Choice));
    }
    return {};
}

} // namespace

// The one scanner for both settings files and --set assignments: numbers take the first run of
// number characters, Integer values are narrowed by ToInt16, and an unknown profile name throws.
void ApplyGCodeSettingsValue(const GCodeSettingsKey& key, std::string_view value,
                             GCodeSettings& s) {
    switch (key.Value) {
    case GCodeValue::Integer:
        s.*key.Small = ToInt16(ScanNumber(value));
        break;
    case GCodeValue::Flag:
        s.*key.Small = ScanFlag(value);
        break;
    case GCodeValue::Number:
        s.*key.Number = ScanNumber(value);
        break;
    case GCodeValue::Text:
        s.*key.Text = std::string(value);
        break;
    case GCodeValue::Code:
    case GCodeValue::Block:
        s.*key.Text = CodeValue(value);
        break;
    case GCodeValue::Profile:
        s.*key.Choice = ScanProfile(value);
        break;
    }
}

std::string GCodeSettingsFileText(const GCodeSettings& s, SettingsFileKeys keys) {
    std::string text;
    text += Title;
    text += CRLF;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        // With AsSaved, OnlyWhenSet keys that still hold their file default are left out;
        // otherwise every key with a file key is written, in table order.
        if (key.FileKey.empty() ||
            (keys == SettingsFileKeys::AsSaved && key.OnlyWhenSet && HoldsFileDefault(key, s))) {
            continue;
        }
        text += key.FileKey;
        text += " = ";
        text += FileValue(key, s);
        text += CRLF;
    }
    return text;
}

Status SaveGCodeSettings(const std::string& path, const GCodeSettings& s, SettingsFileKeys keys) {
    std::string text;
    try {
        // Formatting may throw; this becomes a Generator status before any file is touched.
        text = GCodeSettingsFileText(s, keys);
    } catch (const std::exception& error) {
        return Status::Fail(StatusKind::Generator, error.what(), path);
    }
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        return Status::Fail(StatusKind::Output, error, path);
    }
    return Status::Success();
}

namespace {

Result<int> LoadFromLines(LineReader& reader, const std::string& path, GCodeSettings& settings) {
    int keysRead = 0;
    // The work is done on a copy, so settings stays as it was on any failure and is replaced only
    // after the whole file has been read.
    GCodeSettings loaded = FileDefaults(settings);
    std::string line;
    try {
        while (reader.Next(line)) {
            const std::size_t equals = line.find('=');
            // Titles, blank lines and captions have no '='; a line starting with '=' has no key.
            if (equals == std::string::npos || equals == 0) {
                continue;
            }
            // Only the key is upper-cased for lookup; the value keeps its case and is only
            // trimmed.
            const std::string key =
                TrimBlanks(ToUpperAscii(std::string_view(line).substr(0, equals)));
            const std::string value = TrimBlanks(std::string_view(line).substr(equals + 1));
            // A key that appears twice is applied twice, the later line winning, and counted
            // twice.
            if (ApplyKey(key, value, loaded)) {
                ++keysRead;
            }
        }
    } catch (const std::exception& error) {
        return Status::Fail(StatusKind::Input, error.what(), path);
    }
    // A read error part-way through still fails and leaves settings unchanged.
    if (reader.Failed()) {
        return Status::Fail(StatusKind::Input, "the file cannot be read", path);
    }
    settings = std::move(loaded);
    return keysRead;
}

} // namespace

Result<int> LoadGCodeSettings(const std::string& path, GCodeSettings& settings) {
    // An empty or missing path is NotFound, kept apart from an unopenable file (Input).
    if (path.empty() || !PathExists(path)) {
        return Status::Fail(StatusKind::NotFound, "no such file", path);
    }
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return Status::Fail(StatusKind::Input, "cannot open the file", path);
    }
    return LoadFromLines(reader, path, settings);
}

Status LoadGCodeSettingsFile(const std::string& path, GCodeSettings& settings) {
    // LoadGCodeSettings replaces its target with FileDefaults even when no key is read; loading
    // into a copy keeps settings as it was when the file turns out to hold no keys.
    GCodeSettings loaded = settings;
    const Result<int> keysRead = LoadGCodeSettings(path, loaded);
    if (!keysRead) {
        return keysRead.Error();
    }
    if (keysRead.Value() == 0) {
        // Said with the form expected: files guessed from the dialog's captions miss it.
        return Status::Fail(StatusKind::Unsupported,
                            "no G-code settings in the file: a settings file holds lines such as "
                            "\"Feedrate = 25\", one option a line",
                            path);
    }
    settings = std::move(loaded);
    return Status::Success();
}

Result<int> LoadGCodeSettingsBytes(std::string_view bytes, GCodeSettings& settings) {
    // The statuses carry an empty path, as there is no file.
    LineReader reader(BytesInMemory{bytes});
    return LoadFromLines(reader, {}, settings);
}

Status ValidateGCodeSettings(const GCodeSettings& s) {
    auto broken = [](const char* rule) { return Status::Fail(StatusKind::Input, rule); };
    constexpr const char* OutOfOrder = "The Z axis settings are out of order";
    // Z order is only checked when the program writes Z; the defaults pass (ZDepth -0.05 ≤
    // ZApproach 0.2 ≤ ZRetract 2), while ZApproach 3 with ZRetract 2 fails.
    if (WritesZ(s)) {
        if (s.ZDepth > s.ZApproach || s.ZDepth > s.ZRetract || s.ZApproach > s.ZRetract) {
            return broken(OutOfOrder);
        }
        if (s.EnableZStep != FlagOff) {
            // Written as !(x > 0) so that NaN is refused as well as zero and negatives.
            if (!(s.ZStep > 0)) {
                return broken("Z Step value must be greater than zero");
            }
            // The top of material is only checked when Z stepping is enabled.
            if (s.ZTopOfMaterial > s.ZApproach || s.ZTopOfMaterial > s.ZRetract) {
                return broken(OutOfOrder);
            }
        }
        if (!(s.PlungeRate > 0)) {
            return broken("The plunge rate must be greater than zero");
        }
    }
    if (RulesOf(s.Profile).Laser) {
        if (!(s.LaserMaxPower > 0)) {
            return broken("The maximum laser power must be greater than zero");
        }
        // With LaserMaxPower 1000, a power of 1000 passes and 1001 is refused.
        if (!(s.LaserPower >= 0 && s.LaserPower <= s.LaserMaxPower)) {
            return broken("The laser power must be from 0 to the maximum laser power");
        }
        if (!(s.FramePower >= 0 && s.FramePower <= s.LaserMaxPower)) {
            return broken("The frame power must be from 0 to the maximum laser power");
        }
        if (s.LaserPasses < 1 || s.LaserPasses > MaxLaserPasses) {
            return Status::Fail(StatusKind::Input, "The number of laser passes must be from 1 to " +
                                                       FormatInteger(MaxLaserPasses));
        }
    }
    if (!(s.Feedrate > 0)) {
        return broken("The feedrate must be greater than zero");
    }
    // Reached only when every option check has passed; the profile's code check status is returned
    // unchanged.
    return CheckProfileCodes(s);
}

} // namespace vexo
