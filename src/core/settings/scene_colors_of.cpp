#include "core/settings/scene_colors_of.h"

namespace vexo {

SceneColors SceneColorsOf(const AppSettings& settings) {
    SceneColors colors;
    colors.Background = ColorFromNumber(settings.BackgroundColor);
    colors.Grid = ColorFromNumber(settings.GridColor);
    colors.ZeroLines = ColorFromNumber(settings.ZeroLinesColor);
    colors.Dxf = ColorFromNumber(settings.DXFColor);
    colors.Text = ColorFromNumber(settings.TextColor);
    colors.SelectedText = ColorFromNumber(settings.SelectedTextColor);
    colors.LocationMarker = ColorFromNumber(settings.LocationMarkerColor);
    return colors;
}

} // namespace vexo
