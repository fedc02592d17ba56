// The editor as a program: the Qt application, the main window over the settings and font that
// startup prepared, and the event loop. Only main calls it, after the command line declined.
#pragma once

#include <optional>
#include <string>

#include "core/fonts/stroke_font.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_store.h"

namespace vexo::gui {

// True when a window can be shown: a display, or a Qt platform chosen by the environment.
bool DisplayAvailable();

// Runs the editor until its window closes; project, when given, is opened at start (a file
// manager's "open with"). Returns the exit status.
int RunEditor(int& argc, char** argv, AppSettings& settings, StrokeFont& font, SettingsStore& store,
              const std::optional<std::string>& project);

} // namespace vexo::gui
