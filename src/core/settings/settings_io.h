// Reading every application setting from the settings store at start, and the writes made when the
// main window closes.
#pragma once

#include <string>

#include "core/fonts/stroke_font.h"
#include "core/settings/app_settings.h"
#include "core/settings/settings_store.h"

namespace vexo {

// Fills settings from the store: the number pattern, the font folders and font files (never left
// empty), the start font (loaded into font; a font that cannot be read leaves its table empty),
// the view settings and the G-code options. Missing or unreadable values take their defaults.
void LoadSettings(const SettingsStore& store, const std::string& programFolder,
                  AppSettings& settings, StrokeFont& font);

// The exit writes: grid spacing, colours, the font folders (the "Fonts" section is rewritten as
// 01, 02, ... without gaps) and the G-code options with header and footer.
void SaveSettingsAtExit(SettingsStore& store, const AppSettings& settings);

} // namespace vexo
