#include "core/output/gcode_settings_keys.h"

#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {

namespace {

using S = GCodeSettings;
using V = GCodeValue;
using U = GCodeUnit;

// Positions and depths a machine can reach, in inches or millimetres alike: ten thousand units is
// ten metres, beyond any engraver's travel, and still excludes the typing slips that would send
// the tool away for good. Feeds likewise up to a hundred metres a minute.
constexpr double FarthestPosition = 10'000;
constexpr double FastestFeed = 100'000;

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

std::span<const GCodeSettingsKey> GCodeSettingsKeys() {
    return Keys;
}

const GCodeSettingsKey* FindGCodeSettingsFileKey(std::string_view name) {
    const std::string wanted = ToUpperAscii(TrimBlanks(name));
    for (const GCodeSettingsKey& key : Keys) {
        if (!key.FileKey.empty() && ToUpperAscii(key.FileKey) == wanted) {
            return &key;
        }
    }
    return nullptr;
}

} // namespace vexo
