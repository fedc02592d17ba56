// The colours the scene is drawn in, from the user's colour settings. The canvas and the printed
// page share them, so a colour chosen in the preferences looks the same on both.
#pragma once

#include "core/settings/app_settings.h"
#include "core/view/scene_passes.h"

namespace vexo {

SceneColors SceneColorsOf(const AppSettings& settings);

} // namespace vexo
