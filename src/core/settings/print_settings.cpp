#include "core/settings/print_settings.h"

#include <algorithm>
#include <string>

#include "core/common/number_format.h"
#include "core/settings/stored_number.h"

namespace vexo {
namespace {

constexpr std::string_view Section = "Printer";
constexpr std::string_view OrientationKey = "Print Viewport Orientation";
constexpr std::string_view BlackWhiteKey = "Print Viewport BW";
constexpr std::string_view ActualSizeKey = "Print Actual Size";
constexpr std::string_view UnitsKey = "Print Units";
constexpr std::string_view InchUnits = "in";
constexpr std::string_view MillimetreUnits = "mm";

// A stored number; an absent or empty one, or one too large for a double, reads as fallback.
double ReadNumber(const SettingsStore& store, std::string_view key, double fallback) {
    return ReadStoredNumber(store, Section, key).value_or(fallback);
}

} // namespace

void ReadPrintOptions(const SettingsStore& store, std::int32_t printerOrientation,
                      PrintOptions& options) {
    const double orientation = ReadNumber(store, OrientationKey, printerOrientation);
    options.PrintOrientation =
        orientation == LandscapeOrientation ? LandscapeOrientation : PortraitOrientation;
    options.PrintBlackWhite = ReadNumber(store, BlackWhiteKey, -1) != 0;
    options.ActualSize = ReadNumber(store, ActualSizeKey, 0) != 0;
    options.Units = store.Read(Section, UnitsKey, MillimetreUnits) == InchUnits
                        ? DrawingUnit::Inch
                        : DrawingUnit::Millimetre;
}

void StorePrintOptions(SettingsStore& store, const PrintOptions& options) {
    store.Write(Section, OrientationKey, FormatInteger(options.PrintOrientation));
    store.Write(Section, BlackWhiteKey, options.PrintBlackWhite ? "-1" : "0");
    store.Write(Section, ActualSizeKey, options.ActualSize ? "-1" : "0");
    store.Write(Section, UnitsKey,
                options.Units == DrawingUnit::Inch ? InchUnits : MillimetreUnits);
}

int CopiesToPrint(std::int16_t printCopies) {
    return std::clamp<int>(printCopies, 1, MaxPrintCopies);
}

} // namespace vexo
