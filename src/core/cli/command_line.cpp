/*
 * Dispatches the command line to its modes and provides the shared reporting and reading helpers
 * those modes call. RunCommandLine answers --help and --version first. It then pulls --set,
 * --strict and --profile out from any position into the environment and runs the mode named by the
 * first remaining word, from the Modes table, with the arguments after it. The same table builds
 * the help text, so every mode appears in both listings. Failures print one line on standard error
 * starting "vexograph: " and become the exit statuses ExitUsage, ExitInput or ExitOutput.
 */
#include "core/cli/command_line.h"

#include <array>
#include <string>
#include <vector>

#include "core/cli/command_modes.h"
#include "core/cli/missing_glyph_warning.h"
#include "core/common/app_info.h"
#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/document/project_layout.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_settings_help.h"

namespace vexo {

namespace {

// Each entry holds the switch (matched in any letter case), the usage line, the help description,
// the function to run and the shared options the mode accepts. An entry without TakesSet or
// TakesStrict refuses those options.
constexpr std::array Modes = {
    CommandLineMode{
        "-QUIETCONVERT", "-QUIETCONVERT PROJECT.vxp [OUTPUT] [SETTINGS.stg] [--frame]",
        "Converts the project into a G-code program without opening a window.\n"
        "OUTPUT defaults to the project's path with the extension \"nc\" (also when\n"
        "it is given as \"\"). A settings file (.stg) may stand second or third;\n"
        "without one the stored G-code settings are used. The switch may be\n"
        "written in any letter case.\n"
        "--frame writes the frame program instead: the job's bounding rectangle traced\n"
        "with the tool up or the laser off (or at the Frame Power), to place the\n"
        "workpiece; OUTPUT then defaults to PROJECT-frame.nc.",
        RunQuietConvert, TakesSet | TakesStrict},
    CommandLineMode{
        "--batch",
        "--batch PROJECT.vxp OUTDIR [--data FILE.csv] [--serial START COUNT [STEP]]\n"
        "                 [--name PATTERN] [--sheet COLUMNS ROWS DX DY] [--progress]\n"
        "                 [SETTINGS.stg]",
        "Writes one G-code program per record into the folder OUTDIR (made when missing),\n"
        "with the fields in the project's texts filled in for each record:\n"
        "  {row} the record number, {serial} START + (row - 1) * STEP, {col:NAME} the\n"
        "  record's value in the data file's column NAME, {date} today (or\n"
        "  {date:%d.%m.%Y}, codes %Y %y %m %d %H %M %S); {row:4} and {serial:05} pad to a\n"
        "  width with blanks or zeros, {serial:05:100} starts at 100; {{ and }} write a\n"
        "  brace. Other conversions show such texts as typed.\n"
        "The records are the rows of the CSV data file (a header row names the columns;\n"
        "UTF-8 or Windows-1252), the first COUNT of them with --serial; without a data\n"
        "file, COUNT records, or one. Files are named by PATTERN with the same fields\n"
        "(default {row}.nc); a name must stay inside OUTDIR. --sheet writes one program\n"
        "(default name sheet.nc) with record n (from 0) moved by (n mod COLUMNS) * DX\n"
        "and (n div COLUMNS) * DY. Any fault writes nothing: the programs are written to\n"
        "a hidden folder in OUTDIR first and moved into place, made durable, once every\n"
        "record succeeded. A run longer than a second shows its progress on standard\n"
        "error when that is a terminal, or always with --progress.",
        RunBatch, TakesSet | TakesStrict},
    CommandLineMode{"--stats",
                    "--stats PROJECT.vxp [--data FILE.csv] [--serial START COUNT [STEP]]\n"
                    "                 [--sheet COLUMNS ROWS DX DY] [--progress] [SETTINGS.stg]",
                    "Prints the cut length, rapid length, plunge length, pen-ups, passes and\n"
                    "estimated time (cutting and plunging at the feed rates, rapids left out) of\n"
                    "the program -QUIETCONVERT would write with the same settings. With the\n"
                    "record options of --batch, the number of records and programs, the totals\n"
                    "over the programs --batch would write and the figures per record. Writes\n"
                    "nothing.",
                    RunStats, TakesSet | TakesStrict},
    CommandLineMode{
        "--settings", "--settings [SETTINGS.stg]",
        "Prints the G-code settings a conversion would use, as a settings file: the stored\n"
        "ones, or those of SETTINGS.stg over them, with the --set options applied. With\n"
        "--set and SETTINGS.stg, writes that file instead (made when missing), holding\n"
        "every key, to keep or change later: for example\n"
        "  vexograph --settings shop.stg --set \"Feedrate=600\" --set \"Z Depth=-0.3\"\n"
        "The output redirected to a file is a settings file (Windows-1252, CR LF).",
        RunSettings, TakesSet},
    CommandLineMode{"--export-dxf", "--export-dxf PROJECT.vxp OUTPUT.dxf",
                    "Writes the geometry of the project's text objects as a DXF drawing.",
                    RunExportDXF, TakesStrict},
    CommandLineMode{
        "--import-dxf", "--import-dxf DRAWING.dxf PROJECT.vxp",
        "Reads the DXF drawing into a new project: its lines, arcs and curves as the\n"
        "background drawing, its TEXT and MTEXT entities as text objects in the default\n"
        "font.",
        RunImportDXF},
    CommandLineMode{
        "--convert-ttf", "--convert-ttf FONT OUTPUT.chr [--bold] [--italic] [--space-width-of-a]",
        "Converts the printable characters of an outline font into a CHR stroke font:\n"
        "their outlines, drawn with straight lines, the capital A 21 units tall. The codes\n"
        "32 to 127 are always written; the Windows-1252 characters beyond them (accented\n"
        "letters, the euro sign, ...) when the font has them. The space is as wide as\n"
        "the font's own, or with --space-width-of-a as wide as the A (as fonts converted\n"
        "by earlier versions have it). FONT is an installed face name (for example\n"
        "\"DejaVu Sans\") or the path of a font file. Only fonts with TrueType\n"
        "(quadratic) outlines can be converted.",
        RunConvertTtf},
    CommandLineMode{"--convert-font", "--convert-font FONT OUTPUT.chr",
                    "Converts a Hershey (.jhf) or LibreCAD (.lff) stroke font into a CHR font,\n"
                    "scaled so that the capital A is 21 units tall.",
                    RunConvertFont},
};

// Writes the bytes exactly as given, adding no newline.
void Print(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Lists the title and every mode's usage line, then each usage with its description, indented four
// spaces by replacing every newline. It ends with the shared options, the settings keys from
// GCodeSettingsKeysHelp and the exit statuses.
std::string HelpText() {
    std::string text = AppTitle() + " - text in single-stroke fonts to G-code and DXF\n\n";
    text += "Usage: vexograph (without arguments: open the editor)\n";
    for (const CommandLineMode& mode : Modes) {
        text += "       vexograph ";
        text += mode.Usage;
        text += '\n';
    }
    text += "       vexograph --help | --version\n\n";
    for (const CommandLineMode& mode : Modes) {
        text += mode.Usage;
        text += "\n    ";
        text += ReplaceAll(mode.Description, "\n", "\n    ");
        text += "\n\n";
    }
    text += "Options of -QUIETCONVERT, --batch, --stats and --settings, anywhere on the line:\n"
            "  --set KEY=VALUE  sets one G-code option over the settings file (or the stored\n"
            "                   settings) for this run only; repeat it for more keys. Quote\n"
            "                   a key with blanks: --set \"Z Depth=-0.3\". Flags take -1 or 0\n"
            "                   (also on/off); texts take ^M for a line break.\n"
            "  --strict         (not --settings; also --export-dxf) a font file the project\n"
            "                   names that is missing, or characters its font lacks, are an\n"
            "                   error (status 2, nothing written) instead of a warning.\n"
            "  --profile NAME   writes for a machine, as --set \"Machine Profile=NAME\":\n"
            "                   \"LinuxCNC / generic\" (the options as they are), \"GRBL\"\n"
            "                   (GRBL 1.1, grblHAL) or \"GRBL laser\" (also grbl-laser). A\n"
            "                   header or code that GRBL would refuse is refused (status 2).\n\n"
            "G-code settings keys, for --set and settings files (KEY = VALUE, one a line).\n"
            "The defaults are those of a new installation; a settings file that lacks a key\n"
            "takes the file default the manual lists. Lengths are in drawing units, read by\n"
            "the machine in its own unit: the defaults write no G20/G21, no spindle start or\n"
            "stop and no program end, so put them into the header and footer, for example\n"
            "  --set \"G Code Header=G21^MM3 S10000\" --set \"G Code Footer=M5^MM2\"\n";
    text += GCodeSettingsKeysHelp();
    text += "\n";
    text += "Paths are used exactly as given. Nothing is written to the settings store.\n\n"
            "Exit status:\n"
            "  0  success\n"
            "  1  usage error: unknown switch, missing or extra argument\n"
            "  2  input error: a project, settings, data, DXF or font file missing,\n"
            "     unreadable or invalid (also invalid G-code settings, a header, footer or\n"
            "     cutting code the machine profile's controller would refuse, or a field of\n"
            "     --batch that cannot be filled)\n"
            "  3  output error: the output file cannot be written\n"
            "Every failure prints one line on standard error naming the file and the reason,\n"
            "and writes no output file.\n";
    return text;
}

} // namespace

// Ignores the first argument. The text is converted from Windows-1252 to UTF-8 and put on one
// line: each CR LF pair becomes one blank, each lone CR or LF becomes a blank, and trailing blanks
// are dropped. For example, "a\r\nb\n" becomes "vexograph: a b " and is trimmed to "vexograph: a
// b" before the final newline.
void CommandLineMessageSink::Warning(std::string_view, std::string_view text) {
    std::string line = "vexograph: " + ReplaceAll(Cp1252ToUtf8(text), "\r\n", " ");
    for (char& c : line) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    line += '\n';
    Print(stream_, ShowNamedCharacters(line));
}

// Prints "vexograph: FILE: REASON" on standard error and returns the status it was given. Only CR
// LF pairs in the reason are replaced here, unlike the per-character pass in Warning.
int ReportFailure(CommandLineEnvironment& env, int status, std::string_view file,
                  std::string_view reason) {
    std::string line = "vexograph: ";
    line += file;
    line += ": ";
    line += ReplaceAll(reason, "\r\n", " ");
    line += '\n';
    Print(env.Err, ShowNamedCharacters(line));
    return status;
}

int ReportFailure(CommandLineEnvironment& env, const Status& failure) {
    // An Output failure exits with ExitOutput; a failure of any other kind exits with ExitInput.
    return ReportFailure(env, failure.Kind() == StatusKind::Output ? ExitOutput : ExitInput,
                         failure.File(), failure.Description());
}

// Serves the modes that take one input path and one output path. Both paths must be present and
// non-empty, and a third argument is refused. The output may not name the same file as the input,
// so such a run cannot replace its own source.
Status CheckInputOutputArguments(CommandLineArgs args, std::string_view mode,
                                 std::string_view inputName, std::string_view outputName) {
    if (args.size() < 2 || args[0].empty() || args[1].empty()) {
        return Status::Fail(StatusKind::Input, std::string(mode) + " needs " +
                                                   std::string(inputName) + " and " +
                                                   std::string(outputName));
    }
    if (args.size() > 2) {
        return Status::Fail(StatusKind::Input,
                            "too many arguments for " + std::string(mode) + ": " + args[2]);
    }
    if (IsSameFile(args[1], args[0])) {
        return Status::Fail(StatusKind::Input,
                            "the output " + args[1] + " would replace the input file");
    }
    return Status::Success();
}

// Every usage error points to --help and returns ExitUsage, whatever the reason.
int ReportUsageError(CommandLineEnvironment& env, std::string_view reason) {
    std::string line = "vexograph: ";
    line += reason;
    line += " (see vexograph --help)\n";
    Print(env.Err, ShowNamedCharacters(line));
    return ExitUsage;
}

std::optional<int> RunCommandLine(CommandLineArgs args, CommandLineEnvironment& env) {
    // With no arguments at all there is no exit status and nothing is run here; the help text
    // describes this case as opening the editor.
    if (args.empty()) {
        return std::nullopt;
    }
    const std::string word = ToUpperAscii(args[0]);
    // --help and --version are recognised only as the first argument, in any letter case, and they
    // ignore everything after them.
    if (word == "--HELP" || word == "-H") {
        Print(env.Out, HelpText());
        return ExitSuccess;
    }
    if (word == "--VERSION" || word == "-V") {
        Print(env.Out, AppTitle() + "\n");
        return ExitSuccess;
    }
    // The shared options may stand anywhere; the mode sees the other arguments in their order.
    std::vector<std::string> rest;
    std::vector<GCodeSettingAssignment> overrides;
    bool strict = false;
    // For example, "--set A=1 --batch p.vxp out --strict" leaves rest as "--batch p.vxp out", with
    // one override and strict set. Repeated --set and --profile options are kept in the order
    // given.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = ToUpperAscii(args[i]);
        if (option == "--SET") {
            // --set as the very last argument is a usage error. A value that fails to parse is an
            // input error, reported under "--set VALUE".
            if (i + 1 == args.size()) {
                return ReportUsageError(env, "--set needs KEY=VALUE");
            }
            Result<GCodeSettingAssignment> assignment = ParseGCodeSettingAssignment(args[++i]);
            if (!assignment) {
                return ReportFailure(env, ExitInput, "--set " + args[i],
                                     assignment.Error().Description());
            }
            overrides.push_back(std::move(assignment).Value());
        } else if (option == "--STRICT") {
            strict = true;
        } else if (option == "--PROFILE") {
            // A machine profile is one option among the others, with its own word.
            const std::string names = "\"LinuxCNC / generic\", \"GRBL\" or \"GRBL laser\"";
            if (i + 1 == args.size()) {
                return ReportUsageError(env, "--profile needs a machine profile: " + names);
            }
            // Builds the same assignment as --set "Machine Profile=NAME", so the profile joins the
            // overrides in order with the --set options. A name the parser refuses becomes a usage
            // error that lists the profiles.
            Result<GCodeSettingAssignment> assignment =
                ParseGCodeSettingAssignment("Machine Profile=" + args[++i]);
            if (!assignment) {
                return ReportUsageError(env, "unknown machine profile \"" + args[i] +
                                                 "\"; the profiles are " + names);
            }
            overrides.push_back(std::move(assignment).Value());
        } else {
            rest.push_back(args[i]);
        }
    }
    // The mode word is the first argument left after the shared options are removed; it is
    // compared with each switch in any letter case.
    const std::string modeWord = rest.empty() ? std::string() : ToUpperAscii(rest.front());
    for (const CommandLineMode& mode : Modes) {
        if (modeWord != ToUpperAscii(mode.Switch)) {
            continue;
        }
        // Both shared options are checked against the mode's flags before the mode runs, so no
        // mode receives an option it does not declare.
        if (!overrides.empty() && (mode.Options & TakesSet) == 0) {
            return ReportUsageError(env, "--set applies to -QUIETCONVERT, --batch, --stats and "
                                         "--settings, not to " +
                                             rest.front());
        }
        if (strict && (mode.Options & TakesStrict) == 0) {
            return ReportUsageError(env, "--strict applies to -QUIETCONVERT, --batch, --stats and "
                                         "--export-dxf, not to " +
                                             rest.front());
        }
        // The overrides and the strict flag reach the mode only through env; the mode's own
        // arguments are rest without the switch.
        env.SettingOverrides = std::move(overrides);
        env.Strict = strict;
        return mode.Run(CommandLineArgs(rest).subspan(1), env);
    }
    // Reached when only shared options were given, so there is no mode word to match.
    if (rest.empty()) {
        return ReportUsageError(env, "--set and --strict need a mode such as -QUIETCONVERT");
    }
    return ReportUsageError(env, "unknown switch or argument: " + rest.front());
}

// Uses the Conversion reader rules; ReadBatchInputs calls this as well, so batch runs read
// projects the same way.
Result<Project> ReadProjectForConversion(const std::string& path,
                                         const ProjectReadContext& context) {
    return ReadProjectFile(path, context, ProjectReaderRules::Conversion);
}

// Under --strict, the first missing font fails with the project path. Otherwise each missing font
// prints one warning line and the check succeeds.
Status CheckMissingFonts(const Project& project, const std::string& path,
                         CommandLineEnvironment& env) {
    for (const MissingFontUse& font : FindMissingFonts(project.TextObjects)) {
        if (env.Strict) {
            return Status::Fail(StatusKind::Input, MissingFontFault(font), path);
        }
        Print(env.Err, "vexograph: " + MissingFontWarning(path, font) + "\n");
    }
    return Status::Success();
}

// Works like CheckMissingFonts, for the characters that the layout found missing in each font.
Status CheckMissingGlyphs(const std::vector<FontMissingGlyphs>& missing, const std::string& path,
                          CommandLineEnvironment& env) {
    for (const FontMissingGlyphs& font : missing) {
        if (env.Strict) {
            return Status::Fail(StatusKind::Input, MissingGlyphFault(font), path);
        }
        Print(env.Err, "vexograph: " + MissingGlyphWarning(font) + "\n");
    }
    return Status::Success();
}

// Reads the project, checks its fonts, lays out its texts and then checks for missing glyphs,
// stopping at the first failure. Layout warnings go to standard error and no progress is shown. A
// layout failure is tagged with the project path before it is returned.
Result<Project> ReadAndLayOutProject(const std::string& path, ProjectReaderRules rules,
                                     CommandLineEnvironment& env) {
    NullMessageSink quiet; // a failure is reported once, by the caller
    const ProjectReadContext context{env.Settings.FontFiles, env.Settings.ProgramFolder, quiet};
    // With the Conversion rules, the project goes through ReadProjectForConversion, the same
    // reader that batch inputs use.
    Result<Project> project = rules == ProjectReaderRules::Conversion
                                  ? ReadProjectForConversion(path, context)
                                  : ReadProjectFile(path, context, rules);
    if (!project) {
        return project;
    }
    if (const Status fonts = CheckMissingFonts(project.Value(), path, env); !fonts) {
        return fonts;
    }
    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    NoProgress unwatched;
    std::vector<FontMissingGlyphs> missing;
    // LayOutProject collects the missing glyphs into missing; they are checked only after the
    // layout has succeeded.
    if (const Status laidOut = LayOutProject(project.Value(), layout, unwatched, &missing);
        !laidOut) {
        return laidOut.WithFile(path);
    }
    if (const Status glyphs = CheckMissingGlyphs(missing, path, env); !glyphs) {
        return glyphs;
    }
    return project;
}

} // namespace vexo
