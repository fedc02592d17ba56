// The program's names, built from its version.
#pragma once

#include <string>

namespace vexo {

inline constexpr int VersionMajor = VEXO_VERSION_MAJOR;
inline constexpr int VersionMinor = VEXO_VERSION_MINOR;

// "Vexograph v" + major + "." + minor as two digits: the title of message boxes and the caption.
std::string AppTitle();
// "Vexograph v" + major: the application name under which settings are stored.
std::string SettingsName();

} // namespace vexo
