// The start of the process: builds the owner objects that live for the whole run from the
// settings store and the program folder.
#pragma once

#include <string>

#include "core/document/project.h"
#include "core/fonts/stroke_font.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_store.h"

namespace vexo {

// Everything the command line and the editor work on, created once in main and passed by
// reference from there.
struct StartupState {
    AppSettings Settings;
    StrokeFont Font; // Path is CurrentFontPath
    Project Document;
};

// The application names, an empty project, every setting read from the store, the font folders
// and font files found, and the start font loaded. Nothing here fails: missing values take their
// defaults and a font that cannot be read leaves an empty character table.
StartupState RunStartup(const SettingsStore& store, const std::string& programFolder);

} // namespace vexo
