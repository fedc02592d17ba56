// Where the program's own files (default.chr, Fonts/, Manuals/) live.
#pragma once

#include <string>

namespace vexo {

// The running executable's full path (from /proc/self/exe; argv0 when that is unavailable).
std::string ExecutablePath(const char* argv0);

// The folder that holds default.chr: the executable's own folder in the build tree, or
// ../share/vexograph beside the executable's folder once installed. Without a trailing separator.
std::string ProgramFolder(const std::string& executablePath);

} // namespace vexo
