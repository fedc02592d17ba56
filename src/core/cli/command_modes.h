// The command-line modes that live in the core, for the dispatch table of command_line.cpp.
#pragma once

#include "core/startup/command_line.h"

namespace vexo {

// -QUIETCONVERT PROJECT [OUTPUT] [SETTINGS.stg]
int RunQuietConvert(CommandLineArgs args, CommandLineEnvironment& env);

// --export-dxf PROJECT.vxp OUTPUT.dxf
int RunExportDXF(CommandLineArgs args, CommandLineEnvironment& env);

} // namespace vexo
