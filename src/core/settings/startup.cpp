#include "core/startup/startup.h"

#include "core/startup/app_info.h"
#include "core/startup/settings_io.h"

namespace vexo {

StartupState RunStartup(const SettingsStore& store, const std::string& programFolder) {
    StartupState state;
    state.Settings.AppTitle = AppTitle();
    state.Settings.SettingsName = SettingsName();
    LoadSettings(store, programFolder, state.Settings, state.Font);
    return state;
}

} // namespace vexo
