// Every application setting, read from the settings store at start and written back at exit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/number_pattern.h"
#include "core/output/gcode_settings.h"
#include "core/settings/settings_store.h"

namespace vexo {

// Colours are 24-bit values with red in the low byte (&HFF is red, &HFF0000 blue).
using Colour = std::int32_t;

struct AppSettings {
    std::string AppTitle;     // "Vexograph v2.61"
    std::string SettingsName; // "Vexograph v2"
    std::string DecimalSeparator = ".";
    std::string NumberPattern = "#####0.0###"; // coordinate pattern; G-code export resets it
    std::string ProgramFolder; // holds default.chr, Fonts/ and Manuals/; no trailing separator

    std::vector<std::string> FontFolders; // searched for fonts, in the user's order
    std::vector<std::string> FontFiles;   // full paths of the fonts found, sorted
    // CurrentFontPath is the Path of the StrokeFont owned next to these settings.

    bool GridOn = true;
    double GridX = 1;
    double GridY = 1;
    bool SnapOn = true;
    Colour BackgroundColor = 0xFFFFFF;
    Colour ZeroLinesColor = 0x808080;
    Colour TextColor = 0xFF0000;
    Colour SelectedTextColor = 0xFF;
    Colour LocationMarkerColor = 0xFF00;
    Colour GridColor = 0;
    Colour DXFColor = 0x808080;

    GCodeSettings GCode; // with GHeader and GFooter
};

} // namespace vexo
