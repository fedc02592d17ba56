/*
 * Sets the application names first, then fills the settings and loads the start font from the
 * store; the project stays default-built.
 */
#include "core/settings/startup.h"

#include "core/common/app_info.h"
#include "core/settings/settings_io.h"

namespace vexo {

StartupState RunStartup(const SettingsStore& store, const std::string& programFolder) {
    StartupState state;
    state.Settings.AppTitle = AppTitle();
    state.Settings.SettingsName = SettingsName();
    LoadSettings(store, programFolder, state.Settings, state.Font);
    return state;
}

} // namespace vexo
