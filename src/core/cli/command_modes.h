// The command-line modes, for the dispatch table of command_line.cpp.
#pragma once

#include "core/cli/command_line.h"

namespace vexo {

// -QUIETCONVERT PROJECT [OUTPUT] [SETTINGS.stg] [--frame]
int RunQuietConvert(CommandLineArgs args, CommandLineEnvironment& env);

// Loads the G-code options of a settings file over env.Settings.GCode (none with an empty path),
// applies env's --set options and validates the result; a failure names the file, or "stored
// G-code settings", and says when --set took part.
Status LoadConversionSettings(const std::string& path, CommandLineEnvironment& env);

// Why a settings file could not be loaded, with a pointer to the form expected when it holds no
// settings at all.
std::string SettingsFileFault(const Status& failure);

// --settings [FILE.stg]: prints the settings in use in the settings file form, or with --set and
// a file, writes the file.
int RunSettings(CommandLineArgs args, CommandLineEnvironment& env);

// --batch PROJECT.vxp OUTDIR [--data FILE.csv] [--serial START COUNT [STEP]] [--name PATTERN]
// [--sheet COLUMNS ROWS DX DY] [--progress] [SETTINGS.stg]: one program per record, or one sheet.
int RunBatch(CommandLineArgs args, CommandLineEnvironment& env);

// --stats PROJECT.vxp [batch record options] [SETTINGS.stg]: prints the cut, rapid and plunge
// lengths and the estimated time of the program -QUIETCONVERT would write, or the totals and
// per-record figures of the programs --batch would write.
int RunStats(CommandLineArgs args, CommandLineEnvironment& env);

// --export-dxf PROJECT.vxp OUTPUT.dxf
int RunExportDXF(CommandLineArgs args, CommandLineEnvironment& env);

// --import-dxf DRAWING.dxf PROJECT.vxp: reads a DXF drawing into a new project (background
// drawing and text objects laid out in the default font) and writes the project file.
int RunImportDXF(CommandLineArgs args, CommandLineEnvironment& env);

// --convert-ttf FONT OUTPUT.chr [--bold] [--italic] [--space-width-of-a]: FONT is an installed
// face name (looked up with fontconfig) or the path of a font file. ExitSuccess, ExitUsage,
// ExitInput (font missing or unusable) or ExitOutput, with one line on env.Err naming the file and
// the reason.
int RunConvertTtf(CommandLineArgs args, CommandLineEnvironment& env);

// --convert-font FONT.jhf|FONT.lff OUTPUT.chr: converts a Hershey or LibreCAD stroke font.
int RunConvertFont(CommandLineArgs args, CommandLineEnvironment& env);

} // namespace vexo
