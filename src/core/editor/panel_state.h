// What the settings panel shows: the values, labels and enabled states of its controls. The
// editor fills it from the current text object; the Qt layer copies it into the widgets with
// their signals blocked, so a fill is never mistaken for an edit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/text_object.h"

namespace vexo {

enum class NumberField { Height, XLocation, YLocation, Angle, Radius };
enum class Slider { Spacing, Scaling, vSpacing };

// One entry of the font list. Path is the full path applied when the entry is chosen, so the font
// applied is the font shown whatever order a rescan gives; empty for "No Fonts Loaded".
struct FontEntry {
    std::string Label; // the file name in upper case
    std::string Path;
};

struct PanelState {
    bool Enabled = false; // the frame and the text box
    std::string Text;     // Windows-1252, CR LF line breaks
    std::vector<FontEntry> Fonts;
    int FontIndex = -1;                 // selected entry, 0-based; -1 none
    std::array<std::string, 5> Numbers; // by NumberField
    bool OnArc = false;
    bool ArcCCW = false;
    int AlignOption = 2; // 0..8 (column * 3 + row); -1 when the object's alignment is not 1..9
    std::array<int, 3> Sliders{50, 50, 50}; // by Slider, within 0..100 for the widget
    std::array<std::string, 3> SliderLabels{"Character spacing", "Width Scaling", "Line spacing"};
    int Mirror = 0; // the checked option: 0 none, 1 mirror X, 2 mirror Y
    std::string XLabel = "Text X Location";
    std::string YLabel = "Text Y Location";
    std::string AngleLabel = "Text At Angle";
    bool ArcControlsEnabled = false; // "Counter Clockwise Arc", the radius box and its label
    // Raised by every fill: the view copies the whole panel again when it changes.
    std::uint64_t FillSerial = 0;
};

// Positions are 1-based; 0 when the path is not listed. Paths compare without regard to case,
// then file names alone.
int FindFontIndex(const std::vector<std::string>& fontFiles, const std::string& path);

std::vector<FontEntry> FontEntriesFor(const std::vector<std::string>& fontFiles);

// "Character Spacing - 50" and the like.
std::string SliderLabel(Slider slider, std::int32_t value);

// Empties and disables the panel.
void ClearPanel(PanelState& panel);

// Fills the panel from object: numbers in numberPattern (the angle in "##0.000"), its font's
// entry selected (none when not listed), an alignment outside 1..9 with no option checked.
void ShowObject(PanelState& panel, const TextObject& object,
                const std::vector<std::string>& fontFiles, const std::string& numberPattern);

// The location and angle labels and the arc controls follow "Text On Arc".
void UpdateArcControls(PanelState& panel);

} // namespace vexo
