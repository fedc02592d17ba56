// Where the program's own files (default.chr, Fonts/, Manuals/) live.
#pragma once

#include <string>

namespace vexo {

// The folder that holds default.chr: the executable's own folder in the build tree, or
// ../share/vexograph beside the executable's folder once installed. Without a trailing separator.
std::string ProgramFolder(const std::string& executablePath);

} // namespace vexo
