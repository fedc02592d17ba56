#include "core/common/app_info.h"

#include "core/common/number_format.h"

namespace vexo {

std::string AppTitle() {
    std::string minor = FormatInteger(VersionMinor);
    if (minor.size() < 2) {
        minor.insert(0, "0");
    }
    return "Vexograph v" + FormatInteger(VersionMajor) + "." + minor;
}

std::string SettingsName() {
    return "Vexograph v" + FormatInteger(VersionMajor);
}

} // namespace vexo
