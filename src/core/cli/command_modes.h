// The command-line modes, for the dispatch table of command_line.cpp.
#pragma once

#include "core/cli/command_line.h"

namespace vexo {

// -QUIETCONVERT PROJECT [OUTPUT] [SETTINGS.stg]
int RunQuietConvert(CommandLineArgs args, CommandLineEnvironment& env);

// --export-dxf PROJECT.vxp OUTPUT.dxf
int RunExportDXF(CommandLineArgs args, CommandLineEnvironment& env);

// --import-dxf DRAWING.dxf PROJECT.vxp: reads a DXF drawing into a new project (background
// drawing and text objects laid out in the default font) and writes the project file.
int RunImportDXF(CommandLineArgs args, CommandLineEnvironment& env);

// --convert-ttf FONT OUTPUT.chr [--bold] [--italic]: FONT is an installed face name (looked up
// with fontconfig) or the path of a font file. ExitSuccess, ExitUsage, ExitInput (font missing or
// unusable) or ExitOutput, with one line on env.Err naming the file and the reason.
int RunConvertTtf(CommandLineArgs args, CommandLineEnvironment& env);

} // namespace vexo
