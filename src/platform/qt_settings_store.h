// The persistent settings store: an INI file under the user's configuration folder, read and
// written through QSettings. Works without a QCoreApplication and without a display.
#pragma once

#include <memory>
#include <string>

#include "core/settings/settings_store.h"

class QSettings;

namespace vexo {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's store: $XDG_CONFIG_HOME/Vexograph/<SettingsName()>.ini (by default under
    // ~/.config).
    QtSettingsStore();
    // A store in the given INI file.
    explicit QtSettingsStore(const std::string& iniPath);
    ~QtSettingsStore() override; // writes pending changes

    // Where the user's store lives, from the environment at the time of the call.
    static std::string DefaultPath();

    std::string Read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const override;
    void Write(std::string_view section, std::string_view key, std::string_view value) override;
    void DeleteSection(std::string_view section) override;

    // Writes pending changes to the file; false when it cannot be written.
    bool Sync();

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace vexo
