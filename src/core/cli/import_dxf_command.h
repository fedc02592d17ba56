// --import-dxf DRAWING.dxf PROJECT.vxp: reads a DXF drawing into a new project (background
// drawing and text objects laid out in the default font) and writes the project file.
#pragma once

#include "core/startup/command_line.h"

namespace vexo {

int RunImportDXF(CommandLineArgs args, CommandLineEnvironment& env);

} // namespace vexo
