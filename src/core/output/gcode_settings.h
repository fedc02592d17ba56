// The G-code options with their defaults, and the header and footer written around a program.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry/text_object.h"

namespace vexo {

// The controller a program is written for; what each one changes is decided in
// machine_profile.h. Generic writes exactly what the options say (the program's own format).
enum class MachineProfile : std::int16_t { Generic = 0, Grbl = 1, GrblLaser = 2 };

struct GCodeSettings {
    std::string NCFileExt = "NC";
    std::int16_t DecimalPlaces = 4;
    double ZRetract = 2.0;
    double ZApproach = 0.2;
    double ZTopOfMaterial = 0;
    double ZStep = 0.02;
    double ZDepth = -0.05;
    double Feedrate = 25.0;
    double PlungeRate = 5.0;
    std::string CuttingStartCode; // line breaks held as "^M"
    std::string CuttingEndCode;   // line breaks held as "^M"
    Flag16 EnableZStep = FlagOn;
    Flag16 ThreeAxisOutput = FlagOn;
    Flag16 IncrementalOutput = FlagOff;
    Flag16 ArcIJAbsolute = FlagOff;
    Flag16 ArcROutput = FlagOff;
    // Strokes reordered and reversed to shorten air moves; off writes the geometry in list order.
    Flag16 ShortTravel = FlagOff;
    // With ShortTravel: order the strokes of all objects together instead of object by object.
    Flag16 GlobalTravelOrder = FlagOff;
    MachineProfile Profile = MachineProfile::Generic;
    // GRBL laser: the S word of the cut (0 to LaserMaxPower, the machine's $30), the passes over
    // the same path, air assist (M8 on, M9 off) and the S word of a frame program (0: the laser
    // stays off while it traces the frame).
    double LaserPower = 1000;
    double LaserMaxPower = 1000;
    std::int16_t LaserPasses = 1;
    Flag16 AirAssist = FlagOff;
    double FramePower = 0;
    std::string GHeader; // real CR LF line breaks, ending in CR LF unless empty
    std::string GFooter; // as GHeader

    friend bool operator==(const GCodeSettings&, const GCodeSettings&) = default;
};

} // namespace vexo
