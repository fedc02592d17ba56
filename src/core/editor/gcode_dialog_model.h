// The G-code export dialog without widgets: what its controls show, computed from the G-code
// settings, and its events, which write into those settings at once. The dialog holds no copy of
// its own, so Cancel keeps every edit; the options are validated again before every write, and
// the program is written on the job runner from copies of the objects and the settings.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/job_runner.h"
#include "core/editor/user_interface.h"
#include "core/geometry/text_object.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// The number boxes: the seven of the router's options in the order of their rows on the page,
// then the laser's.
enum class GCodeNumberBox {
    ZRetract,
    ZApproach,
    ZTop,
    ZStep,
    ZDepth,
    PlungeRate,
    Feedrate,
    LaserPower,
    LaserMaxPower,
    FramePower,
};
inline constexpr std::size_t GCodeNumberBoxCount = 10;
inline constexpr std::size_t GCodeRouterBoxCount = 7; // the boxes before LaserPower

enum class GCodeArcOption { AbsoluteIJ, IncrementalIJ, R };
enum class GCodeCodeBox { Start, End };

struct GCodeNumberBoxInfo {
    std::string_view Name;  // the control's name, e.g. "txtZRetract"
    std::string_view Label; // its caption
    int MaxLength;          // 0: no limit
};
const GCodeNumberBoxInfo& InfoOf(GCodeNumberBox box);

// What one box shows: a disabled box is empty.
struct GCodeBoxView {
    std::string Text;
    bool Enabled = true;
    friend bool operator==(const GCodeBoxView&, const GCodeBoxView&) = default;
};

struct GCodeDialogView {
    int ProfileIndex = 0;       // entry of the machine profile list (MachineProfiles), from 0
    std::string ProfileSummary; // what the profile changes
    int DecimalsIndex = 3;      // entry of the list "1".."5", from 0
    bool ThreeAxis = true;
    bool AxisEnabled = true; // a laser is always two-axis
    bool Incremental = false;
    GCodeArcOption Arc = GCodeArcOption::IncrementalIJ; // as written (GRBL: never absolute I/J)
    bool AbsoluteIJEnabled = true;
    bool ZStepChecked = false;
    bool ZStepEnabled = true;
    // Cutting the strokes in a shorter-travel order, per object or across all of them; the
    // second only means something, and can only be changed, while the first is on.
    bool ShortTravel = false;
    bool GlobalTravelOrder = false;
    bool GlobalTravelEnabled = false;
    std::array<GCodeBoxView, GCodeNumberBoxCount> Numbers;
    // The laser's settings, enabled with the GRBL laser profile only.
    bool LaserEnabled = false;
    int LaserPasses = 1;
    bool AirAssist = false;
    GCodeBoxView StartCode; // real CR LF line breaks
    GCodeBoxView EndCode;
    std::string Header;
    std::string Footer;

    const GCodeBoxView& Number(GCodeNumberBox box) const {
        return Numbers[static_cast<std::size_t>(box)];
    }
};

// The pattern of the numbers shown: exactly d decimals, d the decimal places limited to 1..5.
std::string DisplayPattern(int decimalPlaces);

// Where a program file goes and what it is made of, owned by the caller.
struct GCodeExportContext {
    GCodeSettings& Settings;
    const std::vector<TextObject>& Objects;
    UserInterface& Ui;
    std::string_view AppTitle;
    // The coordinate pattern shown and used by later exports; a written program sets it.
    std::string& NumberPattern;
    // The folder of the last program written, offered by the next file chooser.
    std::string& LastFolder;
    // Where the program is written (nothing: at once, on the calling thread). A job's
    // completion must not run once the model is gone.
    JobRunner* Jobs = nullptr;
};

class GCodeDialogModel {
public:
    explicit GCodeDialogModel(GCodeExportContext context);

    const GCodeDialogView& View() const { return view_; }
    const GCodeSettings& Settings() const { return context_.Settings; }

    // Shows the settings as they are now.
    void Refresh();

    void ProfileChosen(int index);
    void DecimalsChosen(int index);
    void AxisChosen(bool threeAxis);
    void CoordinatesChosen(bool incremental);
    void ArcChosen(GCodeArcOption option);
    void ZStepClicked(bool checked);
    void ShortTravelClicked(bool checked);
    void GlobalTravelOrderClicked(bool checked);
    void LaserPassesChosen(int passes);
    void AirAssistClicked(bool checked);
    // The setting becomes the leading number of the text at every change (letters only: 0);
    // a number too large for a double keeps the previous value.
    void NumberEdited(GCodeNumberBox box, std::string_view text);
    // Leaving a box shows the value that was taken.
    void NumberLeft() { Refresh(); }
    // Text with CR LF line breaks; codes are stored with "^M" for each break.
    void CodeEdited(GCodeCodeBox box, std::string_view text);
    void HeaderEdited(std::string_view text);
    void FooterEdited(std::string_view text);

    // Validates, asks for the file and starts writing the program; `written` runs once it is on
    // disk (the dialog may close then). Every failure but a cancelled chooser or a cancelled write
    // tells the user why; a cancelled write leaves the previous file and the number pattern as
    // they were. Ok while a write runs does nothing.
    void Ok(std::function<void()> written);
    bool Writing() const { return writing_; }
    // The settings to and from .stg files; a failure says why and a failed load changes nothing.
    void SaveSettingsFile();
    void LoadSettingsFile();
    // The frame program of the objects (SaveFrameProgram below).
    void SaveFrameProgram();

    static std::vector<FileFilter> ProgramFileFilters(std::string_view extension);
    static std::vector<FileFilter> SettingsFileFilters();

private:
    GCodeExportContext context_;
    GCodeDialogView view_;
    ImmediateJobRunner immediateJobs_;
    bool writing_ = false;
};

// Validates the options, asks for a file ("Save Frame Program") and writes the frame program of
// the context's objects: their bounding rectangle traced with the tool up or the laser at the
// frame power. Every failure but a cancelled chooser tells the user why; true when written.
bool SaveFrameProgram(const GCodeExportContext& context);

} // namespace vexo
