/*
 * One constant table describes every G-code option, and the functions here expose it: the whole
 * list as a span, a lookup by file key that ignores letter case and surrounding blanks, and a test
 * of whether a settings field equals what a file lacking the key implies. Each entry sets only the
 * member pointer that matches its kind, and only the bounds, unit and FileDefault that kind uses;
 * fields left out keep the struct's defaults, so FileDefault is 0 and the range unbounded where
 * none is given.
 */
#include "core/output/gcode_settings_keys.h"

#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

using S = GCodeSettings;
using V = GCodeValue;
using U = GCodeUnit;

// Positions and depths a machine can reach, in inches or millimetres alike: ten thousand units is
// ten metres, beyond any engraver's travel, and still excludes the typing slips that would send
// the tool away for good. Feeds likewise up to a hundred metres a minute.
constexpr double FarthestPosition = 10'000;
// The same bound also caps Laser Power, Laser Max Power and Frame Power, which are S words rather
// than feeds.
constexpr double FastestFeed = 100'000;

// Designated initializers must follow the member order of GCodeSettingsKey, so each entry lists
// its fields in that order. The entries with OnlyWhenSet come after all others except the header
// and footer, and those two alone use a StoreKey that differs from their FileKey. An entry without
// FileDefault gets 0, so Machine Profile's file default is the profile whose value is 0.
constexpr GCodeSettingsKey Keys[] = {
    {.StoreKey = "NC File EXT", .Value = V::Text, .Text = &S::NCFileExt},
    {.FileKey = "Decimal Places",
     .StoreKey = "Decimal Places",
     .Value = V::Integer,
     .FileDefault = 4,
     .Small = &S::DecimalPlaces,
     .Least = 1,
     .Most = 5,
     .Meaning = "decimal places of the coordinates and feeds in the program"},
    {.FileKey = "Z Retract",
     .StoreKey = "Z Retract",
     .Value = V::Number,
     .FileDefault = 1.0,
     .Number = &S::ZRetract,
     .Unit = U::Length,
     .Least = -FarthestPosition,
     .Most = FarthestPosition,
     .Meaning = "height of the rapid moves between strokes"},
    {.FileKey = "Z Approach",
     .StoreKey = "Z Approach",
     .Value = V::Number,
     .FileDefault = 0.1,
     .Number = &S::ZApproach,
     .Unit = U::Length,
     .Least = -FarthestPosition,
     .Most = FarthestPosition,
     .Meaning = "height down to which the tool moves rapidly before plunging"},
    {.FileKey = "Z Top Of Material",
     .StoreKey = "Z Top Of Material",
     .Value = V::Number,
     .FileDefault = 0,
     .Number = &S::ZTopOfMaterial,
     .Unit = U::Length,
     .Least = -FarthestPosition,
     .Most = FarthestPosition,
     .Meaning = "top of the material, where the passes of Enable Z Step start"},
    {.FileKey = "Z Step",
     .StoreKey = "Z Step",
     .Value = V::Number,
     .FileDefault = 1.0,
     .Number = &S::ZStep,
     .Unit = U::Length,
     .Least = 0,
     .Most = FarthestPosition,
     .AboveLeast = true,
     .Meaning = "depth cut by each pass of Enable Z Step"},
    {.FileKey = "Z Depth",
     .StoreKey = "Z Depth",
     .Value = V::Number,
     .FileDefault = 0,
     .Number = &S::ZDepth,
     .Unit = U::Length,
     .Least = -FarthestPosition,
     .Most = FarthestPosition,
     .Meaning = "final cutting depth"},
    {.FileKey = "Feedrate",
     .StoreKey = "Feedrate",
     .Value = V::Number,
     .FileDefault = 10,
     .Number = &S::Feedrate,
     .Unit = U::FeedRate,
     .Least = 0,
     .Most = FastestFeed,
     .AboveLeast = true,
     .Meaning = "feed rate of the cutting moves"},
    {.FileKey = "Plunge Rate",
     .StoreKey = "Plunge Rate",
     .Value = V::Number,
     .FileDefault = 5,
     .Number = &S::PlungeRate,
     .Unit = U::FeedRate,
     .Least = 0,
     .Most = FastestFeed,
     .AboveLeast = true,
     .Meaning = "feed rate of the plunges (three-axis output)"},
    {.FileKey = "Enable Z Step",
     .StoreKey = "Enable Z Step",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::EnableZStep,
     .Meaning = "cut in passes of Z Step from Z Top Of Material down to Z Depth"},
    {.FileKey = "Three Axis Output",
     .StoreKey = "Three Axis Output",
     .Value = V::Flag,
     .FileDefault = FlagOn,
     .Small = &S::ThreeAxisOutput,
     .Meaning = "on: Z moves up and down; off: two-axis output with the cutting codes"},
    {.FileKey = "Incremental Output",
     .StoreKey = "Incremental Output",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::IncrementalOutput,
     .Meaning = "incremental (on) or absolute (off) coordinates"},
    {.FileKey = "Arc IJ Absolute",
     .StoreKey = "Arc IJ Absolute",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::ArcIJAbsolute,
     .Meaning = "I and J hold the absolute arc centre instead of its offset"},
    {.FileKey = "Arc R Output",
     .StoreKey = "Arc R Output",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::ArcROutput,
     .Meaning = "arcs written with R instead of I and J"},
    {.FileKey = "Cutting End Code",
     .StoreKey = "Cutting End Code",
     .Value = V::Code,
     .Text = &S::CuttingEndCode,
     .Meaning = "two-axis output: written before each rapid move (tool up)"},
    {.FileKey = "Cutting Start Code",
     .StoreKey = "Cutting Start Code",
     .Value = V::Code,
     .Text = &S::CuttingStartCode,
     .Meaning = "two-axis output: written after each rapid move (tool down)"},
    {.FileKey = "Short Travel",
     .StoreKey = "Short Travel",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::ShortTravel,
     .OnlyWhenSet = true,
     .Meaning = "strokes reordered and reversed to shorten the moves between them"},
    {.FileKey = "Global Travel Order",
     .StoreKey = "Global Travel Order",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::GlobalTravelOrder,
     .OnlyWhenSet = true,
     .Meaning = "with Short Travel: the strokes of all text objects ordered together"},
    {.FileKey = "Machine Profile",
     .StoreKey = "Machine Profile",
     .Value = V::Profile,
     .Choice = &S::Profile,
     .OnlyWhenSet = true,
     .Meaning = "the controller the program is for: LinuxCNC / generic, GRBL or GRBL laser"},
    {.FileKey = "Laser Power",
     .StoreKey = "Laser Power",
     .Value = V::Number,
     .FileDefault = 1000,
     .Number = &S::LaserPower,
     .OnlyWhenSet = true,
     .Least = 0,
     .Most = FastestFeed,
     .Meaning = "GRBL laser: the S word of the cut, 0 to Laser Max Power"},
    {.FileKey = "Laser Max Power",
     .StoreKey = "Laser Max Power",
     .Value = V::Number,
     .FileDefault = 1000,
     .Number = &S::LaserMaxPower,
     .OnlyWhenSet = true,
     .Least = 0,
     .Most = FastestFeed,
     .AboveLeast = true,
     .Meaning = "GRBL laser: the S word of full power, the machine's $30"},
    {.FileKey = "Laser Passes",
     .StoreKey = "Laser Passes",
     .Value = V::Integer,
     .FileDefault = 1,
     .Small = &S::LaserPasses,
     .OnlyWhenSet = true,
     .Least = 1,
     .Most = MaxLaserPasses,
     .Meaning = "GRBL laser: passes over the same path"},
    {.FileKey = "Air Assist",
     .StoreKey = "Air Assist",
     .Value = V::Flag,
     .FileDefault = FlagOff,
     .Small = &S::AirAssist,
     .OnlyWhenSet = true,
     .Meaning = "GRBL laser: air assist on (M8) with the laser, off (M9) at the end"},
    {.FileKey = "Frame Power",
     .StoreKey = "Frame Power",
     .Value = V::Number,
     .FileDefault = 0,
     .Number = &S::FramePower,
     .OnlyWhenSet = true,
     .Least = 0,
     .Most = FastestFeed,
     .Meaning = "GRBL laser: the S word of the frame program (0: the laser stays off)"},
    {.FileKey = "G Code Header",
     .StoreKey = "GHeader",
     .Value = V::Block,
     .Text = &S::GHeader,
     .Meaning = "written before the program (units, spindle start, ...)"},
    {.FileKey = "G Code Footer",
     .StoreKey = "GFooter",
     .Value = V::Block,
     .Text = &S::GFooter,
     .Meaning = "written after the program (spindle stop, program end, ...)"},
};

} // namespace

// The span views the static constexpr array, so it stays valid for the whole run and needs no
// copy.
std::span<const GCodeSettingsKey> GCodeSettingsKeys() {
    return Keys;
}

bool HoldsFileDefault(const GCodeSettingsKey& key, const GCodeSettings& s) {
    switch (key.Value) {
    case GCodeValue::Integer:
        // FileDefault is a double, cast to the 16-bit field type before the exact comparison:
        // Decimal Places holds 4 and matches a field of 4.
        return s.*key.Small == static_cast<std::int16_t>(key.FileDefault);
    case GCodeValue::Flag:
        // Only on or off is compared, so any nonzero field matches a nonzero FileDefault, and 0
        // matches only 0.
        return (s.*key.Small != FlagOff) == (key.FileDefault != 0);
    case GCodeValue::Number:
        // An exact comparison: Z Approach matches only the double written as the literal 0.1, not
        // a value that merely prints as 0.1 after rounding.
        return s.*key.Number == key.FileDefault;
    case GCodeValue::Profile:
        return s.*key.Choice == static_cast<MachineProfile>(key.FileDefault);
    case GCodeValue::Text:
    case GCodeValue::Code:
    case GCodeValue::Block:
        // Texts ignore FileDefault; their default is the empty text.
        return (s.*key.Text).empty();
    }
    // Reached only for a kind outside the enumerators.
    return false;
}

const GCodeSettingsKey* FindGCodeSettingsFileKey(std::string_view name) {
    // The name is trimmed and upper-cased and each file key upper-cased, so "  z retract " finds
    // "Z Retract", while blanks inside the name must match exactly.
    const std::string wanted = ToUpperAscii(TrimBlanks(name));
    for (const GCodeSettingsKey& key : Keys) {
        // Keys with an empty FileKey are skipped, so a store-only name such as "NC File EXT" and
        // an empty or all-blank name both give nullptr; the scan is linear and returns the first
        // match.
        if (!key.FileKey.empty() && ToUpperAscii(key.FileKey) == wanted) {
            return &key;
        }
    }
    return nullptr;
}

} // namespace vexo
