// The command-line form of the TrueType conversion:
//   vexograph --convert-ttf FONT OUTPUT.chr [--bold] [--italic]
// FONT is an installed face name (looked up with fontconfig) or the path of a font file. The core
// command line cannot link FreeType, so main hands this mode to it as an extra mode.
#pragma once

#include "core/startup/command_line.h"

namespace vexo {

// Runs the mode on the arguments after "--convert-ttf": ExitSuccess, ExitUsage, ExitInput (font
// missing or unusable) or ExitOutput, with one line on env.Err naming the file and the reason.
int RunConvertTtf(CommandLineArgs args, CommandLineEnvironment& env);

inline constexpr CommandLineMode ConvertTtfMode{
    "--convert-ttf", "--convert-ttf FONT OUTPUT.chr [--bold] [--italic]",
    "Converts the characters 32 to 126 of an outline font into a CHR stroke font: their\n"
    "outlines, drawn with straight lines, the capital A 21 units tall. FONT is an installed\n"
    "face name (for example \"DejaVu Sans\") or the path of a font file. Only fonts with\n"
    "TrueType (quadratic) outlines can be converted.",
    RunConvertTtf};

} // namespace vexo
