// The G-code options by key: the one list of their names in the settings store and in settings
// files, their kinds of value, units and allowed values, and the defaults a settings file implies
// for the keys it lacks. The defaults of an empty settings store are those of GCodeSettings
// itself. Readers, writers, the command line's --set and --settings, its help and the manual's
// key table all come from this list, so a key added here is covered everywhere.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "core/output/gcode_settings.h"

namespace vexo {

enum class GCodeValue : std::uint8_t {
    Text,    // plain text, as held
    Integer, // 16-bit whole number
    Number,
    Flag,    // 16-bit -1 (on) or 0 (off)
    Code,    // a cutting code: settings files write its line breaks as "^M"
    Block,   // the header or footer: coded as Code in files, held with real line breaks ending in
             // CR LF; a settings file without it leaves it as it is
    Profile, // a machine profile, written by its name (ProfileName)
};

// What a number is measured in. The program has no unit of its own: drawing units are those the
// machine takes the coordinates in (inches or millimetres, as the header's G20/G21 or the
// machine's own default says).
enum class GCodeUnit : std::uint8_t {
    None,
    Length,   // drawing units
    FeedRate, // drawing units per minute
};

struct GCodeSettingsKey {
    std::string_view FileKey = {};  // "Z Retract"; empty for what settings files do not hold
    std::string_view StoreKey = {}; // the key in the store's "G Code Settings" section
    GCodeValue Value = GCodeValue::Text;
    double FileDefault = 0; // Integer, Number and Flag values a settings file lacks
    // The field: Small for Integer and Flag, Number for Number, Text for the texts, Choice for
    // the profile.
    std::int16_t GCodeSettings::*Small = nullptr;
    double GCodeSettings::*Number = nullptr;
    std::string GCodeSettings::*Text = nullptr;
    MachineProfile GCodeSettings::*Choice = nullptr;
    // Settings files and the settings store write the key only once its value differs from
    // FileDefault (the store: or once it holds the key), so files and stores of users who never
    // set the option stay as they were before the key existed.
    bool OnlyWhenSet = false;
    GCodeUnit Unit = GCodeUnit::None;
    // The Integer and Number values that can be set: Least to Most, Least itself excluded when
    // AboveLeast. Files are read as written (the reader is lenient by design); the command line
    // refuses a value outside the range before anything is written.
    double Least = std::numeric_limits<double>::lowest();
    double Most = std::numeric_limits<double>::max();
    bool AboveLeast = false;
    std::string_view Meaning = {}; // what the option does, for the help and the manual
};

// Every field of GCodeSettings once, in the order of the lines of a settings file.
std::span<const GCodeSettingsKey> GCodeSettingsKeys();

// The key a settings file or the command line names, compared without regard to letter case and
// blanks around it; nothing for a name settings files do not hold.
const GCodeSettingsKey* FindGCodeSettingsFileKey(std::string_view name);

// True when the key's field of s holds the value a settings file lacking the key implies (an
// empty text for the texts).
bool HoldsFileDefault(const GCodeSettingsKey& key, const GCodeSettings& s);

} // namespace vexo
