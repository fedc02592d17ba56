// The machine profiles: which controller a program is written for, and every decision of the
// G-code writers that depends on it. They are made here and nowhere else, so each way of cutting
// follows the same rules for every controller.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/common/result.h"
#include "core/output/arc_words.h"
#include "core/output/gcode_settings.h"

namespace vexo {

inline constexpr std::array<MachineProfile, 3> MachineProfiles = {
    MachineProfile::Generic, MachineProfile::Grbl, MachineProfile::GrblLaser};

// The most passes a laser job may repeat.
inline constexpr int MaxLaserPasses = 100;

// "LinuxCNC / generic", "GRBL", "GRBL laser": the names in settings files, the settings store, the
// command line and the dialog.
std::string_view ProfileName(MachineProfile profile);

// A profile named by a user: letter case, blanks and the characters "/-_." do not count, and
// "LinuxCNC" or "generic" alone name the first profile. Nothing for any other text.
std::optional<MachineProfile> ParseProfileName(std::string_view text);

// One sentence on what the profile changes, for the G-code dialog.
std::string_view ProfileSummary(MachineProfile profile);

// What a profile lets the writers emit.
struct ProfileRules {
    // GRBL's parser: arcs that its single-precision arithmetic accepts, incremental centres only
    // (no G90.1), the plane and distance mode at the start, codes GRBL would refuse refused.
    bool Grbl = false;
    // GRBL's laser mode ($32=1): no Z word, the laser on with M4 S at the start (off on every
    // rapid), M5 at the end.
    bool Laser = false;
    // The characters a controller keeps of a line, blanks and comments aside (0: no limit).
    std::size_t MaxLineLength = 0;
};
ProfileRules RulesOf(MachineProfile profile);

// The writers' decisions for a set of options, with the rules of its profile.
bool WritesZ(const GCodeSettings& s);               // three-axis output, never for a laser
bool WritesZPasses(const GCodeSettings& s);         // several depths (three-axis output only)
bool WritesAbsoluteCentres(const GCodeSettings& s); // I and J hold the centre itself (G90.1)
// What I and J hold: absolute centres, for a controller without G90.1, as words relative to the
// start that name the same centre.
CentreStyle CentreStyleOf(const GCodeSettings& s);
bool WritesCuttingCodes(const GCodeSettings& s); // the start and end codes around rapids
int PathPasses(const GCodeSettings& s);          // walks over the same path (laser passes)

// Input with a message that names the code, its line and why, when the profile's controller
// would refuse a line of the header, of the cutting codes (where they are written) or of the
// footer; success otherwise. `jobCuts`: the body sets a feed rate before the footer.
[[nodiscard]] Status CheckProfileCodes(const GCodeSettings& s, bool jobCuts = true);

} // namespace vexo
