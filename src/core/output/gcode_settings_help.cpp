/*
 * Turns entries of the key table into the words people read: a unit's name, a key's range and
 * allowed values, its defaults, and the --help table of file keys. Each function switches on the
 * key's kind and reads only the fields that kind uses, so Least and Most matter only for Integer
 * and Number keys.
 */
#include "core/output/gcode_settings_help.h"

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

// Bounds go through the same FormatNumber call with an empty pattern as the Number defaults below,
// so a key's range and its default are written alike.
std::string Bound(double value) {
    return FormatNumber(value, "");
}

std::string FlagValue(bool on) {
    return on ? "-1" : "0";
}

// "LinuxCNC / generic", "GRBL" or "GRBL laser".
std::string ProfileNames() {
    std::string names;
    for (const MachineProfile profile : MachineProfiles) {
        // No separator before the first name, " or " before the last, ", " otherwise: three
        // profiles A, B, C give "A, B or C", two give "A or B", one gives just its name.
        names += names.empty() ? "" : profile == MachineProfiles.back() ? " or " : ", ";
        names += ProfileName(profile);
    }
    return names;
}

} // namespace

std::string UnitName(GCodeUnit unit) {
    switch (unit) {
    case GCodeUnit::None:
        return {};
    case GCodeUnit::Length:
        return "drawing units";
    case GCodeUnit::FeedRate:
        return "drawing units per minute";
    }
    return {};
}

std::string RangeText(const GCodeSettingsKey& key) {
    switch (key.Value) {
    case GCodeValue::Integer:
    case GCodeValue::Number:
        // With AboveLeast the bound is excluded: Z Step (Least 0, Most 10000) gives "above 0, up
        // to 10000"; without it, Z Depth gives "-10000 to 10000".
        return key.AboveLeast ? "above " + Bound(key.Least) + ", up to " + Bound(key.Most)
                              : Bound(key.Least) + " to " + Bound(key.Most);
    case GCodeValue::Flag:
        return "-1 (on) or 0 (off)";
    case GCodeValue::Text:
        return "text";
    case GCodeValue::Code:
    case GCodeValue::Block:
        return "text, ^M for each line break";
    case GCodeValue::Profile:
        return ProfileNames();
    }
    return {};
}

std::string AllowedValues(const GCodeSettingsKey& key) {
    switch (key.Value) {
    case GCodeValue::Integer:
        return "a whole number from " + RangeText(key);
    case GCodeValue::Number:
        // "from" is dropped for an excluded bound, so the phrase reads "a number above 0, up to
        // 100000".
        return key.AboveLeast ? "a number " + RangeText(key) : "a number from " + RangeText(key);
    case GCodeValue::Code:
    case GCodeValue::Block:
        return "text in Windows-1252, ^M for each line break";
    case GCodeValue::Flag:
    case GCodeValue::Text:
        return RangeText(key);
    case GCodeValue::Profile:
        return "a machine profile: " + ProfileNames();
    }
    return {};
}

std::string AllowedValuesWithUnit(const GCodeSettingsKey& key) {
    const std::string unit = UnitName(key.Unit);
    return unit.empty() ? AllowedValues(key) : AllowedValues(key) + " (" + unit + ")";
}

std::string StoreDefaultText(const GCodeSettingsKey& key) {
    // Defaults come from a freshly built GCodeSettings through the member pointer the key's kind
    // uses; the key must set that pointer, since the others stay nullptr.
    const GCodeSettings defaults;
    switch (key.Value) {
    case GCodeValue::Integer:
        return FormatInteger(defaults.*key.Small);
    case GCodeValue::Flag:
        return FlagValue(defaults.*key.Small != FlagOff);
    case GCodeValue::Number:
        return FormatNumber(defaults.*key.Number, "");
    case GCodeValue::Text:
    case GCodeValue::Code:
    case GCodeValue::Block:
        return EncodeCaretM(defaults.*key.Text);
    case GCodeValue::Profile:
        return std::string(ProfileName(defaults.*key.Choice));
    }
    return {};
}

std::optional<std::string> FileDefaultText(const GCodeSettingsKey& key) {
    switch (key.Value) {
    case GCodeValue::Integer:
        return FormatInteger(static_cast<long long>(key.FileDefault));
    case GCodeValue::Flag:
        return FlagValue(key.FileDefault != 0);
    case GCodeValue::Number:
        return FormatNumber(key.FileDefault, "");
    case GCodeValue::Text:
    case GCodeValue::Code:
        // Text and cutting codes missing from a file become empty; Block gives nothing because a
        // file without the header or footer leaves it unchanged, which callers must tell apart
        // from an empty text.
        return std::string();
    case GCodeValue::Block:
        return std::nullopt;
    case GCodeValue::Profile:
        return std::string(ProfileName(static_cast<MachineProfile>(key.FileDefault)));
    }
    return std::nullopt;
}

std::string GCodeSettingsKeysHelp() {
    constexpr std::size_t NameWidth = 21;
    constexpr std::size_t DefaultWidth = 9;
    // Pads to the column width, always with at least one blank, so a long text stays apart from
    // the next column: "Decimal Places" (14 characters) gets 7 blanks, a 21-character text gets 1.
    const auto column = [](std::string text, std::size_t width) {
        text.append(text.size() < width ? width - text.size() : 1, ' ');
        return text;
    };
    std::string text =
        "  " + column("Key", NameWidth) + column("Default", DefaultWidth) + "Values (unit)\n";
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        // Store-only keys, such as the NC file extension, have no file key and are left out of the
        // help.
        if (key.FileKey.empty()) {
            continue;
        }
        const std::string defaultText = StoreDefaultText(key);
        const std::string unit = UnitName(key.Unit);
        text += "  " + column(std::string(key.FileKey), NameWidth) +
                column(defaultText.empty() ? "(empty)" : defaultText, DefaultWidth) +
                RangeText(key) + (unit.empty() ? "" : " (" + unit + ")") + "\n";
    }
    return text;
}

} // namespace vexo
