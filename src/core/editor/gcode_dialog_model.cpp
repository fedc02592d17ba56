/*
 * Builds the G-code export dialog's view from the shared GCodeSettings and writes the program
 * files. Each control event changes one setting in place, then Refresh rebuilds the whole view
 * from the settings, so enabled states always follow the stored options. Number, code, header and
 * footer edits update only their own box, so typed text stays until NumberLeft calls Refresh. Ok
 * validates, asks for a path and hands copies of the objects and settings to the job runner;
 * writing_ blocks a second Ok and the frame program until the completion clears it. The free
 * SaveFrameProgram writes at once on the calling thread.
 */
#include "core/editor/gcode_dialog_model.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/editor/save_name.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

// Indexed by the GCodeNumberBox value, so the rows must stay in the enum's order; the third field
// is the box's maximum length, and 0 means no limit.
constexpr std::array<GCodeNumberBoxInfo, GCodeNumberBoxCount> NumberBoxes = {{
    {"txtZRetract", "Z Retract", 9},
    {"txtZApproach", "Z Approach", 0},
    {"txtZTop", "Z Top of Material", 0},
    {"txtZStep", "Z Step Amount", 0},
    {"txtZDepth", "Z Final Depth", 9},
    {"txtPlungeRate", "Plunge Feedrate", 9},
    {"txtFeedrate", "Feedrate", 9},
    {"txtLaserPower", "Laser power (S)", 9},
    {"txtLaserMaxPower", "Maximum power ($30)", 9},
    {"txtFramePower", "Frame power (S)", 9},
}};

// Every box gets a reference: Feedrate breaks out of the switch and reaches the final return. A
// value outside the enum gets Feedrate as well.
double& SettingOf(GCodeSettings& s, GCodeNumberBox box) {
    switch (box) {
    case GCodeNumberBox::ZRetract:
        return s.ZRetract;
    case GCodeNumberBox::ZApproach:
        return s.ZApproach;
    case GCodeNumberBox::ZTop:
        return s.ZTopOfMaterial;
    case GCodeNumberBox::ZStep:
        return s.ZStep;
    case GCodeNumberBox::ZDepth:
        return s.ZDepth;
    case GCodeNumberBox::PlungeRate:
        return s.PlungeRate;
    case GCodeNumberBox::LaserPower:
        return s.LaserPower;
    case GCodeNumberBox::LaserMaxPower:
        return s.LaserMaxPower;
    case GCodeNumberBox::FramePower:
        return s.FramePower;
    case GCodeNumberBox::Feedrate:
        break;
    }
    return s.Feedrate;
}

// Both cases: file choosers match patterns by case on this system.
std::vector<std::string> ExtensionPatterns(std::string_view extension) {
    // The lower-case pattern is made from the upper-case one by mapping A-Z down. A variant equal
    // to one already listed is skipped, so the result has two or three patterns, for example
    // {"*.nc", "*.NC"} for "nc".
    std::vector<std::string> patterns{"*." + std::string(extension)};
    const std::string upper = "*." + ToUpperAscii(extension);
    std::string lower = upper;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    for (const std::string& other : {upper, lower}) {
        if (std::find(patterns.begin(), patterns.end(), other) == patterns.end()) {
            patterns.push_back(other);
        }
    }
    return patterns;
}

std::string FolderOf(const std::string& path) {
    // The trailing separator is kept and both slash kinds count, so "C:\out\a.nc" gives "C:\out\".
    // A bare file name gives an empty folder.
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string ErrorWriting(const Status& status) {
    // The generator's own failures already read "Error in GeometryToGCode!" and the reason.
    if (status.Kind() == StatusKind::Generator) {
        return status.Description();
    }
    return "Error writing file!" + std::string(CRLF) + status.Description();
}

} // namespace

const GCodeNumberBoxInfo& InfoOf(GCodeNumberBox box) {
    // There is no range check, so box must be one of the enum's values.
    return NumberBoxes[static_cast<std::size_t>(box)];
}

// The pattern always has at least one decimal: 3 gives "#####0.00", 0 is raised to 1 and gives
// "#####0.0", and 9 is lowered to 5 and gives five zeros after the point.
std::string DisplayPattern(int decimalPlaces) {
    const int d = std::clamp(decimalPlaces, 1, 5);
    return "#####0.0" + std::string(static_cast<std::size_t>(d - 1), '0');
}

GCodeDialogModel::GCodeDialogModel(GCodeExportContext context) : context_(context) {
    Refresh();
}

// The view is built in a local and moved into view_ only at the end. Every field is computed again
// from the settings, so no earlier state survives a Refresh.
void GCodeDialogModel::Refresh() {
    const GCodeSettings& s = context_.Settings;
    const ProfileRules rules = RulesOf(s.Profile);
    const int d = std::clamp<int>(s.DecimalPlaces, 1, 5);
    const std::string pattern = DisplayPattern(d);
    GCodeDialogView v;
    // A profile that is not in MachineProfiles shows entry 0 without changing the setting.
    const auto profile = std::find(MachineProfiles.begin(), MachineProfiles.end(), s.Profile);
    v.ProfileIndex =
        profile == MachineProfiles.end() ? 0 : static_cast<int>(profile - MachineProfiles.begin());
    v.ProfileSummary = std::string(ProfileSummary(s.Profile));
    // This is the inverse of DecimalsChosen, which stores index + 1.
    v.DecimalsIndex = d - 1;
    // What the program is written with: a laser is always two-axis, GRBL has no absolute centres.
    v.ThreeAxis = WritesZ(s);
    v.AxisEnabled = !rules.Laser;
    v.Incremental = s.IncrementalOutput != FlagOff;
    // R wins over the absolute I/J flag, which matches ArcChosen leaving ArcIJAbsolute untouched
    // when R is chosen.
    v.Arc = s.ArcROutput != FlagOff    ? GCodeArcOption::R
            : WritesAbsoluteCentres(s) ? GCodeArcOption::AbsoluteIJ
                                       : GCodeArcOption::IncrementalIJ;
    v.AbsoluteIJEnabled = !rules.Grbl;
    v.ZStepChecked = s.EnableZStep != FlagOff;
    v.ZStepEnabled = v.ThreeAxis;
    v.ShortTravel = s.ShortTravel != FlagOff;
    v.GlobalTravelOrder = s.GlobalTravelOrder != FlagOff;
    v.GlobalTravelEnabled = v.ShortTravel;
    // Enable rules: Z Top and Z Step need both three-axis output and a checked Z step; Feedrate is
    // always on; the laser boxes follow the laser profile; the other router boxes follow
    // three-axis output. For a laser, only Feedrate and the three laser boxes are enabled.
    const bool passes = v.ThreeAxis && v.ZStepChecked;
    // This is a non-const alias only because SettingOf takes a mutable reference; the loop only
    // reads through it.
    GCodeSettings& values = context_.Settings;
    for (std::size_t i = 0; i < GCodeNumberBoxCount; ++i) {
        const auto box = static_cast<GCodeNumberBox>(i);
        bool enabled = v.ThreeAxis;
        if (box == GCodeNumberBox::ZTop || box == GCodeNumberBox::ZStep) {
            enabled = passes;
        } else if (box == GCodeNumberBox::Feedrate) {
            enabled = true;
        } else if (i >= GCodeRouterBoxCount) {
            enabled = rules.Laser;
        }
        // A value no box can show (a settings file cannot hold one) is shown empty.
        std::string text;
        if (enabled) {
            try {
                // A value FormatNumber rejects with domain_error leaves the text empty. A disabled
                // box is also empty.
                text = FormatNumber(SettingOf(values, box), pattern);
            } catch (const std::domain_error&) {
            }
        }
        v.Numbers[i] = {std::move(text), enabled};
    }
    v.LaserEnabled = rules.Laser;
    v.LaserPasses = s.LaserPasses;
    v.AirAssist = s.AirAssist != FlagOff;
    // The cutting codes are shown with their stored "^M" markers decoded, and only when
    // WritesCuttingCodes holds; otherwise the boxes are blank and disabled.
    if (WritesCuttingCodes(s)) {
        v.StartCode = {DecodeCaretM(s.CuttingStartCode), true};
        v.EndCode = {DecodeCaretM(s.CuttingEndCode), true};
    } else {
        v.StartCode = {{}, false};
        v.EndCode = {{}, false};
    }
    v.Header = s.GHeader;
    v.Footer = s.GFooter;
    view_ = std::move(v);
}

void GCodeDialogModel::ProfileChosen(int index) {
    // An index outside the list is clamped to the first or last profile.
    const auto last = static_cast<int>(MachineProfiles.size()) - 1;
    context_.Settings.Profile =
        MachineProfiles[static_cast<std::size_t>(std::clamp(index, 0, last))];
    Refresh();
}

void GCodeDialogModel::DecimalsChosen(int index) {
    // Indexes 0..4 become 1..5 decimal places; 7 becomes 5 and -2 becomes 1.
    context_.Settings.DecimalPlaces = static_cast<std::int16_t>(std::clamp(index, 0, 4) + 1);
    Refresh();
}

void GCodeDialogModel::AxisChosen(bool threeAxis) {
    context_.Settings.ThreeAxisOutput = threeAxis ? FlagOn : FlagOff;
    Refresh();
}

void GCodeDialogModel::CoordinatesChosen(bool incremental) {
    context_.Settings.IncrementalOutput = incremental ? FlagOn : FlagOff;
    Refresh();
}

void GCodeDialogModel::ArcChosen(GCodeArcOption option) {
    GCodeSettings& s = context_.Settings;
    switch (option) {
    case GCodeArcOption::R:
        // The absolute I/J flag stays as it is: R takes precedence in the generator.
        s.ArcROutput = FlagOn;
        break;
    case GCodeArcOption::AbsoluteIJ:
        s.ArcROutput = FlagOff;
        s.ArcIJAbsolute = FlagOn;
        break;
    case GCodeArcOption::IncrementalIJ:
        s.ArcROutput = FlagOff;
        s.ArcIJAbsolute = FlagOff;
        break;
    }
    Refresh();
}

void GCodeDialogModel::ZStepClicked(bool checked) {
    context_.Settings.EnableZStep = checked ? FlagOn : FlagOff;
    Refresh();
}

void GCodeDialogModel::ShortTravelClicked(bool checked) {
    context_.Settings.ShortTravel = checked ? FlagOn : FlagOff;
    Refresh();
}

void GCodeDialogModel::GlobalTravelOrderClicked(bool checked) {
    // The click is ignored while short travel is off; the Refresh then resets the check box to the
    // stored value.
    if (context_.Settings.ShortTravel != FlagOff) {
        context_.Settings.GlobalTravelOrder = checked ? FlagOn : FlagOff;
    }
    Refresh();
}

void GCodeDialogModel::LaserPassesChosen(int passes) {
    // Passes are clamped to 1..MaxLaserPasses.
    context_.Settings.LaserPasses =
        static_cast<std::int16_t>(std::clamp(passes, 1, MaxLaserPasses));
    Refresh();
}

void GCodeDialogModel::AirAssistClicked(bool checked) {
    context_.Settings.AirAssist = checked ? FlagOn : FlagOff;
    Refresh();
}

void GCodeDialogModel::NumberEdited(GCodeNumberBox box, std::string_view text) {
    try {
        // The setting follows every keystroke. There is no Refresh here, so the other boxes'
        // enabled states and texts stay as they were.
        SettingOf(context_.Settings, box) = ParseNumber(text);
    } catch (const std::overflow_error&) {
        // "1e999": the previous value stays, so no infinity ever reaches the generator.
    }
    // The box keeps what the user typed until it loses the focus.
    view_.Numbers[static_cast<std::size_t>(box)].Text = std::string(text);
}

void GCodeDialogModel::CodeEdited(GCodeCodeBox box, std::string_view text) {
    // The setting stores the encoded form, while the box keeps the raw text the user typed.
    std::string& code = box == GCodeCodeBox::Start ? context_.Settings.CuttingStartCode
                                                   : context_.Settings.CuttingEndCode;
    code = EncodeCaretM(text);
    (box == GCodeCodeBox::Start ? view_.StartCode : view_.EndCode).Text = std::string(text);
}

void GCodeDialogModel::HeaderEdited(std::string_view text) {
    context_.Settings.GHeader = std::string(text);
    view_.Header = context_.Settings.GHeader;
}

void GCodeDialogModel::FooterEdited(std::string_view text) {
    context_.Settings.GFooter = std::string(text);
    view_.Footer = context_.Settings.GFooter;
}

std::vector<FileFilter> GCodeDialogModel::ProgramFileFilters(std::string_view extension) {
    return {{"NC Program Files", ExtensionPatterns(extension)}, {"All Files", {"*"}}};
}

std::vector<FileFilter> GCodeDialogModel::SettingsFileFilters() {
    return {{"G-Code Settings Files", ExtensionPatterns("stg")}, {"All Files", {"*"}}};
}

void GCodeDialogModel::Ok(std::function<void()> written) {
    // This guards against a second Ok before the running job's completion has cleared writing_.
    if (writing_) {
        return;
    }
    GCodeSettings& s = context_.Settings;
    // Validation comes before the file chooser, so invalid options never ask for a path.
    if (const Status invalid = ValidateGCodeSettings(s); !invalid) {
        context_.Ui.Warn(context_.AppTitle, invalid.Description());
        return;
    }
    const std::optional<std::string> chosen =
        ChooseFileToSaveAs(context_.Ui, "Save As G-Code", ProgramFileFilters(s.NCFileExt),
                           context_.LastFolder, s.NCFileExt);
    if (!chosen) {
        return;
    }
    const std::string& path = *chosen;
    // The folder is remembered as soon as a path is chosen, even if the write later fails.
    context_.LastFolder = FolderOf(path);

    // The worker sees only these copies, never the project or the settings the user edits.
    struct Job {
        std::string Path;
        std::vector<TextObject> Objects;
        GCodeSettings Settings;
        std::optional<Status> Written; // nothing: the job never ran
    };
    // The job is shared by the work and the completion so that it outlives this call when the
    // runner is threaded. The copy of s fixes the options even if the user edits them meanwhile.
    auto job = std::make_shared<Job>(Job{path, context_.Objects, s, std::nullopt});
    auto work = [job](Progress& progress) {
        try {
            // An exception becomes an Output failure, so the completion still sees a result and
            // reports it.
            job->Written = WriteGCodeProgram(job->Path, job->Objects, job->Settings, &progress);
        } catch (const std::exception& failure) {
            job->Written = Status::Fail(StatusKind::Output, failure.what(), job->Path);
        }
    };
    // What the work did decides, not how the job ended: a Cancel pressed after the file was
    // replaced came too late, and the program is written.
    auto done = [this, job, written = std::move(written)](JobEnd) {
        // writing_ is cleared first, so every return below, including a silent one, unblocks Ok
        // again.
        writing_ = false;
        if (!job->Written || job->Written->Kind() == StatusKind::Cancelled) {
            return;
        }
        if (!*job->Written) {
            context_.Ui.Warn(context_.AppTitle, ErrorWriting(*job->Written));
            return;
        }
        // The pattern comes from the settings the program was written with, not from settings the
        // user may have changed since.
        context_.NumberPattern = GCodeNumberPattern(job->Settings);
        if (written) {
            written();
        }
    };
    // This is set before Run because a runner that works at once can run the completion inside
    // Run, which clears it again.
    writing_ = true;
    JobRunner& jobs = context_.Jobs != nullptr ? *context_.Jobs : immediateJobs_;
    try {
        jobs.Run("Writing G-code...", std::move(work), std::move(done));
    } catch (...) {
        writing_ = false;
        throw;
    }
}

void GCodeDialogModel::SaveFrameProgram() {
    if (!writing_) {
        (void)vexo::SaveFrameProgram(context_);
    }
}

// This runs on the calling thread with no job runner. LastFolder is a reference, so it is updated
// even though the context is const.
bool SaveFrameProgram(const GCodeExportContext& context) {
    const GCodeSettings& s = context.Settings;
    if (const Status invalid = ValidateGCodeSettings(s); !invalid) {
        context.Ui.Warn(context.AppTitle, invalid.Description());
        return false;
    }
    const std::optional<std::string> chosen = ChooseFileToSaveAs(
        context.Ui, "Save Frame Program", GCodeDialogModel::ProgramFileFilters(s.NCFileExt),
        context.LastFolder, s.NCFileExt);
    if (!chosen) {
        return false;
    }
    const std::string& path = *chosen;
    context.LastFolder = FolderOf(path);
    if (const Status written = WriteFrameProgram(path, context.Objects, s); !written) {
        // Only Output failures get the "Error writing file!" heading; other kinds show their own
        // description as it is.
        context.Ui.Warn(context.AppTitle, written.Kind() == StatusKind::Output
                                              ? ErrorWriting(written)
                                              : written.Description());
        return false;
    }
    return true;
}

void GCodeDialogModel::SaveSettingsFile() {
    // The settings chooser starts with no folder, unlike the program chooser, which starts in
    // LastFolder.
    const auto path =
        ChooseFileToSaveAs(context_.Ui, "Save G-Code Settings", SettingsFileFilters(), "", "stg");
    if (!path) {
        return;
    }
    if (const Status saved = SaveGCodeSettings(*path, context_.Settings); !saved) {
        context_.Ui.Warn(context_.AppTitle,
                         "Error writing file!" + std::string(CRLF) + saved.Description());
    }
}

void GCodeDialogModel::LoadSettingsFile() {
    const auto path =
        context_.Ui.ChooseFileToOpen("Open G-Code Settings", SettingsFileFilters(), "");
    if (!path) {
        return;
    }
    if (const Status loaded = LoadGCodeSettingsFile(*path, context_.Settings); !loaded) {
        // Not-found and unsupported files get a short reason of their own; other failures show the
        // status description.
        const std::string reason = loaded.Kind() == StatusKind::NotFound ? "File not found"
                                   : loaded.Kind() == StatusKind::Unsupported
                                       ? "No G-code settings in the file"
                                       : loaded.Description();
        context_.Ui.Warn(context_.AppTitle, "Error reading file!" + std::string(CRLF) + *path +
                                                std::string(CRLF) + reason);
        return;
    }
    // The view is refreshed only after a successful load.
    Refresh();
}

} // namespace vexo
