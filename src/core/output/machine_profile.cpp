/*
 * Turns a machine profile into its name, its one-sentence summary and its two rule flags, and
 * derives every writer decision from the settings through RulesOf. ParseProfileName finds a
 * profile by comparing simplified text with each profile's simplified name. CheckProfileCodes runs
 * the GRBL checker over the header, then over each cutting code, then over the footer, and starts
 * each later check from the modes the header left.
 */
#include "core/output/machine_profile.h"

#include <string>

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/output/grbl_code_check.h"

namespace vexo {

namespace {

// GRBL's line buffer holds 80 bytes with the terminating zero.
constexpr std::size_t GrblLineLength = 79;

// Drops blanks, tabs and "/-_." and lowercases ASCII letters, so "GRBL laser" becomes "grbllaser"
// and "LinuxCNC / generic" becomes "linuxcncgeneric".
std::string Simplified(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '/' || c == '-' || c == '_' || c == '.') {
            continue;
        }
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

} // namespace

std::string_view ProfileName(MachineProfile profile) {
    switch (profile) {
    case MachineProfile::Grbl:
        return "GRBL";
    case MachineProfile::GrblLaser:
        return "GRBL laser";
    case MachineProfile::Generic:
        break;
    }
    return "LinuxCNC / generic";
}

std::optional<MachineProfile> ParseProfileName(std::string_view text) {
    const std::string name = Simplified(text);
    // These are needed because "linuxcnc" or "generic" alone would not equal the generic profile's
    // full simplified name, "linuxcncgeneric".
    if (name == "linuxcnc" || name == "generic") {
        return MachineProfile::Generic;
    }
    for (const MachineProfile profile : MachineProfiles) {
        if (name == Simplified(ProfileName(profile))) {
            return profile;
        }
    }
    return std::nullopt;
}

std::string_view ProfileSummary(MachineProfile profile) {
    switch (profile) {
    case MachineProfile::Grbl:
        return "For GRBL 1.1 and grblHAL: arcs checked with GRBL's own arithmetic, arc centres "
               "always incremental, G17 and G90 or G91 at the start, and a header or code that "
               "GRBL would refuse is refused.";
    case MachineProfile::GrblLaser:
        return "For a GRBL laser ($32=1): no Z moves, the laser on with M4 at the power below "
               "and off on every rapid, M5 at the end; the passes repeat the same path.";
    case MachineProfile::Generic:
        break;
    }
    return "For LinuxCNC and other controllers: the program exactly as set here, with no words "
           "added; the header sets the modes.";
}

ProfileRules RulesOf(MachineProfile profile) {
    switch (profile) {
    case MachineProfile::Grbl:
        // The fields are, in order, Grbl, Laser and MaxLineLength; the generic profile gets the
        // defaults, which mean no GRBL rules and no line limit.
        return {true, false, GrblLineLength};
    case MachineProfile::GrblLaser:
        return {true, true, GrblLineLength};
    case MachineProfile::Generic:
        break;
    }
    return {};
}

bool WritesZ(const GCodeSettings& s) {
    return s.ThreeAxisOutput != FlagOff && !RulesOf(s.Profile).Laser;
}

bool WritesZPasses(const GCodeSettings& s) {
    return WritesZ(s) && s.EnableZStep != FlagOff;
}

bool WritesAbsoluteCentres(const GCodeSettings& s) {
    // A GRBL profile turns absolute centres off even when the option asks for them, and
    // CentreStyleOf then picks GridFromStart.
    return s.ArcIJAbsolute != FlagOff && !RulesOf(s.Profile).Grbl;
}

CentreStyle CentreStyleOf(const GCodeSettings& s) {
    if (s.ArcIJAbsolute == FlagOff) {
        return CentreStyle::FromStart;
    }
    return WritesAbsoluteCentres(s) ? CentreStyle::Absolute : CentreStyle::GridFromStart;
}

bool WritesCuttingCodes(const GCodeSettings& s) {
    // The cutting codes are written only for two-axis output on a profile that is not a laser.
    return !WritesZ(s) && !RulesOf(s.Profile).Laser;
}

int PathPasses(const GCodeSettings& s) {
    return RulesOf(s.Profile).Laser ? s.LaserPasses : 1;
}

Status CheckProfileCodes(const GCodeSettings& s, bool jobCuts) {
    const ProfileRules rules = RulesOf(s.Profile);
    if (!rules.Grbl) {
        return Status::Success();
    }
    GrblCodeState state;
    // The lambda captures state by reference, so each check reads the modes the earlier lines left
    // and updates them in turn.
    auto check = [&](std::string_view name, const std::string& code, bool runsOn) {
        const auto fault = CheckGrblCode(code, {rules.Laser, runsOn}, state);
        if (!fault) {
            return Status::Success();
        }
        return Status::Fail(StatusKind::Input,
                            "The " + std::string(name) + " cannot run on GRBL: line " +
                                FormatInteger(fault->Line) + ", \"" + fault->Text + "\"." +
                                std::string(CRLF) + fault->Reason);
    };
    if (Status header = check("G-Code Header", s.GHeader, false); !header) {
        return header;
    }
    // Each later code is checked from this copy, so one cutting code's modes never carry into the
    // next code's check.
    const GrblCodeState afterHeader = state;
    if (WritesCuttingCodes(s)) {
        // Each code runs between moves of the body, in whatever modes the body left.
        for (const auto& [name, code] : {std::pair{"cutting end code", &s.CuttingEndCode},
                                         std::pair{"cutting start code", &s.CuttingStartCode}}) {
            state = afterHeader;
            // The motion mode is unknown here because body moves may come before the code.
            state.Motion = -1;
            // runsOn is true because the body's next motion line may continue the code's last
            // line.
            if (Status fault = check(name, DecodeCaretM(*code), true); !fault) {
                return fault;
            }
        }
    }
    state = afterHeader;
    state.Motion = -1;
    // When the job cuts and the header sets no feed, the body's feed rate from the settings is
    // taken as known before the footer.
    if (jobCuts && state.Feed <= 0) {
        state.Feed = s.Feedrate;
    }
    return check("G-Code Footer", s.GFooter, false);
}

} // namespace vexo
