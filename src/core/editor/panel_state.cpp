#include "core/editor/panel_state.h"

#include <algorithm>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {

int FindFontIndex(const std::vector<std::string>& fontFiles, const std::string& path) {
    const std::string wanted = ToUpperAscii(path);
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        if (ToUpperAscii(fontFiles[i]) == wanted) {
            return static_cast<int>(i + 1);
        }
    }
    const std::string wantedName = ToUpperAscii(GetFileName(path));
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        if (ToUpperAscii(GetFileName(fontFiles[i])) == wantedName) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

std::vector<FontEntry> FontEntriesFor(const std::vector<std::string>& fontFiles) {
    std::vector<FontEntry> entries;
    if (fontFiles.empty()) {
        entries.push_back({"No Fonts Loaded", ""});
    }
    for (const std::string& path : fontFiles) {
        entries.push_back({ToUpperAscii(GetFileName(path)), path});
    }
    return entries;
}

std::string SliderLabel(Slider slider, std::int32_t value) {
    static constexpr std::array<std::string_view, 3> Names = {
        "Character Spacing - ", "Width Scaling - ", "Line Spacing - "};
    return std::string(Names[static_cast<std::size_t>(slider)]) + FormatInteger(value);
}

void ClearPanel(PanelState& panel) {
    panel.Enabled = false;
    panel.Text.clear();
    ++panel.FillSerial;
}

void ShowObject(PanelState& panel, const TextObject& object,
                const std::vector<std::string>& fontFiles, const std::string& numberPattern) {
    panel.Enabled = true;
    panel.FontIndex = FindFontIndex(fontFiles, object.Font) - 1;
    panel.Text = object.Text;
    panel.Numbers[static_cast<std::size_t>(NumberField::Height)] =
        FormatNumber(object.Height, numberPattern);
    panel.Numbers[static_cast<std::size_t>(NumberField::XLocation)] =
        FormatNumber(object.XLocation, numberPattern);
    panel.Numbers[static_cast<std::size_t>(NumberField::YLocation)] =
        FormatNumber(object.YLocation, numberPattern);
    panel.Numbers[static_cast<std::size_t>(NumberField::Angle)] =
        FormatNumber(object.Angle, "##0.000");
    panel.Numbers[static_cast<std::size_t>(NumberField::Radius)] =
        FormatNumber(object.Radius, numberPattern);
    panel.OnArc = object.OnArc != 0;
    panel.ArcCCW = object.ArcCCW != 0;
    panel.AlignOption = object.Align >= 1 && object.Align <= 9 ? object.Align - 1 : -1;
    const std::array<std::int32_t, 3> values = {object.Spacing, object.Scaling, object.vSpacing};
    for (std::size_t s = 0; s < values.size(); ++s) {
        // The widget holds 0..100; the label tells the stored value, which stays as it is until
        // the user moves the slider.
        panel.Sliders[s] = std::clamp(values[s], 0, 100);
        panel.SliderLabels[s] = SliderLabel(static_cast<Slider>(s), values[s]);
    }
    // A number outside the three options (kept as read from a file) shows as no mirror.
    panel.Mirror = object.Mirror == TextMirror::X || object.Mirror == TextMirror::Y
                       ? static_cast<int>(object.Mirror)
                       : 0;
    UpdateArcControls(panel);
    ++panel.FillSerial;
}

void UpdateArcControls(PanelState& panel) {
    panel.XLabel = panel.OnArc ? "Text X Center" : "Text X Location";
    panel.YLabel = panel.OnArc ? "Text Y Center" : "Text Y Location";
    panel.AngleLabel = panel.OnArc ? "Text Start Angle" : "Text At Angle";
    panel.ArcControlsEnabled = panel.OnArc;
}

} // namespace vexo
