// The command-line modes: converting a project into a G-code program without any window or
// display (-QUIETCONVERT), batches of programs, their figures, the G-code settings, exporting a
// project's DXF drawing, importing a DXF drawing into a project and converting an outline or
// stroke font into a CHR font. Each mode ends with an exit status, and every failure prints one
// line on standard error that names the file and the reason, with no output file written.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/fonts/stroke_font.h"
#include "core/output/gcode_setting_assignment.h"
#include "core/settings/app_settings.h"

namespace vexo {

// Exit statuses of every command-line mode.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitUsage = 1,  // unknown switch, missing or extra argument
    ExitInput = 2,  // a project, settings, DXF or font file missing, unreadable or invalid
    ExitOutput = 3, // the output cannot be written
};

// What the modes work on: the settings and the font in memory that startup prepared, the
// streams to report on and the system's speed hints. The run writes nothing back to the settings
// store.
struct CommandLineEnvironment {
    AppSettings& Settings;
    StrokeFont& Font;
    std::FILE* Out = stdout;
    std::FILE* Err = stderr;
    const SystemTuning& Tuning = NoSystemTuning();
    // --set KEY=VALUE, in the order given: applied over the settings file of the run, or over the
    // stored settings without one.
    std::vector<GCodeSettingAssignment> SettingOverrides = {};
    // --strict: a font that is missing, or characters a font lacks, stop the run (ExitInput,
    // nothing written) instead of a warning.
    bool Strict = false;
    bool ErrIsTerminal = false; // long runs then show their progress on Err
};

using CommandLineArgs = std::span<const std::string>;

// The options every mode that takes them accepts anywhere on the command line.
enum CommandLineOptions : unsigned {
    NoOptions = 0,
    TakesSet = 1,    // --set KEY=VALUE
    TakesStrict = 2, // --strict
};

// One mode: the switch that selects it (matched without regard to letter case), its help, and
// the routine that runs it with the arguments after the switch (without the options it takes,
// which are in the environment).
struct CommandLineMode {
    std::string_view Switch;
    std::string_view Usage;       // e.g. "--export-dxf PROJECT.vxp OUTPUT.dxf"
    std::string_view Description; // one or more lines, each indented by the help text
    int (*Run)(CommandLineArgs args, CommandLineEnvironment& env);
    unsigned Options = NoOptions;
};

// Runs the mode the arguments (without the program name) select and returns its exit status;
// nothing when there are no arguments and the editor is to open.
std::optional<int> RunCommandLine(CommandLineArgs args, CommandLineEnvironment& env);

// The project reader of the conversion: the project file's format with the conversion's rules
// (see ProjectReaderRules), no messages to the user.
Result<Project> ReadProjectForConversion(const std::string& path,
                                         const ProjectReadContext& context);

// The project at path read with the given rules and laid out in env's font. Nothing is shown
// when reading fails (the caller reports the status once); faults in the glyphs are printed on
// env.Err as the layout meets them. Fonts the project names that are missing and characters its
// fonts lack are said as CheckMissingFonts and CheckMissingGlyphs say them.
Result<Project> ReadAndLayOutProject(const std::string& path, ProjectReaderRules rules,
                                     CommandLineEnvironment& env);

// One warning line on env.Err per font the project at path names that is missing, naming the font
// set in its place; with --strict, the failure (Input, naming path) of the first one instead.
Status CheckMissingFonts(const Project& project, const std::string& path,
                         CommandLineEnvironment& env);

// One warning line per font that lacks characters of the texts (they are left blank); with
// --strict, the failure of the first one instead.
Status CheckMissingGlyphs(const std::vector<FontMissingGlyphs>& missing, const std::string& path,
                          CommandLineEnvironment& env);

// The argument check of a mode that reads one file and writes another: exactly two non-empty
// paths, the output not naming the input. A failure's description is the usage error. The names
// say what the files are ("a DXF file", "a project file").
Status CheckInputOutputArguments(CommandLineArgs args, std::string_view mode,
                                 std::string_view inputName, std::string_view outputName);

// Prints "vexograph: FILE: REASON" as one line on env.Err and returns status. Here and in the
// other lines below, a character named by its code point is shown as well (ShowNamedCharacters).
int ReportFailure(CommandLineEnvironment& env, int status, std::string_view file,
                  std::string_view reason);

// Reports a failed status about its file: an output that cannot be written is an output error,
// anything else (an input, or content that cannot be produced from it) an input error.
int ReportFailure(CommandLineEnvironment& env, const Status& failure);

// Prints "vexograph: REASON" and a pointer to --help; returns ExitUsage.
int ReportUsageError(CommandLineEnvironment& env, std::string_view reason);

// Prints each user message as one line on a stream ("vexograph: " + text, line breaks as blanks).
class CommandLineMessageSink final : public MessageSink {
public:
    explicit CommandLineMessageSink(std::FILE* stream) : stream_(stream) {}
    void Warning(std::string_view title, std::string_view text) override;

private:
    std::FILE* stream_;
};

} // namespace vexo
