/*
 * Checks G-code text against the rules of GRBL's parser before it is put into a program, and
 * returns the first line GRBL would refuse with a reason. CheckGrblCode splits the text into lines
 * and takes each one through the same order of steps. It first rejects real-time characters, then
 * reduces the line to its kept characters and checks their count. It then reads the words into
 * Commands and Words through AddG and AddM, and CheckBlock tests the block against the modes
 * carried in GrblCodeState. The state is updated only after a line passes, and it stays with the
 * caller. GrblUnitsAfter runs the same check over a header to learn which unit modes remain
 * possible.
 */
#include "core/output/grbl_code_check.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/common/number_format.h"

namespace vexo {

namespace {

// GRBL's line buffer: 80 bytes with the terminating zero.
constexpr std::size_t MaxKeptCharacters = 79;
// CheckBlock holds an N word and ReadWords holds a T word to these limits; a value equal to the
// limit passes and one above it fails.
constexpr double MaxLineNumber = 9999999;
constexpr double MaxToolNumber = 255;
// G10's P word is truncated before this test, so P6.5 becomes 6 and passes, while P7 fails.
constexpr int CoordinateSystems = 6;

// GRBL's modal groups of G and M words.
enum class Group {
    NonModal, // G4 G10 G28 G30 G53 G92
    Motion,   // G0 G1 G2 G3 G38.x G80
    Plane,
    Distance,
    ArcDistance,
    FeedMode,
    Units,
    CutterCompensation,
    ToolLength,
    CoordinateSystem,
    PathControl,
    ProgramFlow,
    Spindle,
    Coolant,
    Count,
};

// What a line's G and M words ask for.
struct Commands {
    // Indexed by Group and set by AddG and AddM; a second word of a group that is already set is
    // refused, and Count only gives the size.
    bool Groups[static_cast<int>(Group::Count)] = {};
    // The encoding is code × 10 + tenths, so G4 becomes 40, G10 becomes 100, G53 becomes 530 and
    // G92 becomes 920, which are the values CheckBlock switches on.
    int NonModal = -1; // 4, 10, 28, 30, 53 or 92 (28.1, 30.1, 92.1 as 281, 301, 921)
    int Motion = -1;   // 0 to 3, 38 or 80
    // Set by G0 and G1, by G10, G28, G30 and G92 without a fraction, and by G43.1 and G49.
    // CheckBlock treats axis words on a line without such a command as a move in the motion mode
    // in force.
    bool AxisCommand = false;
    bool ToolLengthOffset = false; // G43.1
    bool Inches = false;
    bool Metric = false;
    bool InverseTime = false;
    bool LaserOn = false; // M3 or M4
};

// Indexed by letter − 'A'. A Value stays 0 when its Has is false, so CheckBlock's reads of P and L
// without the word see 0.
struct Words {
    bool Has[26] = {};
    double Value[26] = {};
    // Only upper-case letters may be passed, since each one indexes Has directly.
    bool Any(std::string_view letters) const {
        for (const char c : letters) {
            if (Has[c - 'A']) {
                return true;
            }
        }
        return false;
    }
    bool Axis() const { return Any("XYZ"); }
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// UnsupportedG and UnsupportedM compare this result with names such as "G90.1", "G61.1", "M6" and
// "M7".
std::string CodeName(char letter, double value) {
    return std::string(1, letter) + FormatNumber(value, "0.##");
}

// Characters GRBL acts on the moment they arrive, wherever they stand.
std::optional<std::string> RealTimeFault(std::string_view line) {
    // Runs over the raw line, comments included, because GRBL acts on these characters before any
    // parsing.
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '!' || c == '~' || c == '?') {
            const char* what = c == '!' ? "feed hold" : c == '~' ? "cycle start" : "status report";
            return "GRBL acts on " + Quoted(std::string(1, c)) + " (" + what +
                   ") the moment it receives it, even in a comment; remove it.";
        }
        if (byte == 0x18) {
            return "GRBL resets on the Ctrl-X character wherever it stands; remove it.";
        }
        // Any byte of a multi-byte character trips this test, and only its first byte is quoted
        // back.
        if (byte >= 0x80) {
            return "GRBL takes the character " + Quoted(std::string(1, c)) +
                   " for a real-time command; use plain ASCII, also in comments.";
        }
    }
    return std::nullopt;
}

// The line as GRBL keeps it: blanks, control characters, comments and "/" dropped, letters in
// upper case. Counts every character kept, also those beyond GRBL's buffer.
std::string KeptCharacters(std::string_view line) {
    std::string kept;
    bool parentheses = false;
    for (const char c : line) {
        // Inside parentheses everything up to the closing ')' is dropped, including ';'; an
        // unclosed '(' drops the rest of the line.
        if (parentheses) {
            parentheses = c != ')';
            continue;
        }
        if (c == ';') {
            break;
        }
        if (c == '(') {
            parentheses = true;
        } else if (static_cast<unsigned char>(c) > ' ' && c != '/') {
            kept += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return kept;
}

// GRBL's number: an optional sign, digits with at most one point, at least one digit.
std::optional<double> ReadGrblNumber(std::string_view text, std::size_t& k) {
    // k is left after the last character read, so the caller carries on from there. In "1.2.3" the
    // read stops at the second point, and that '.' then fails as a word letter.
    const std::size_t begin = k;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) {
        ++k;
    }
    bool digits = false;
    bool point = false;
    for (; k < text.size(); ++k) {
        if (text[k] >= '0' && text[k] <= '9') {
            digits = true;
        } else if (text[k] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    // A number too large for ParseNumber is handled as no number, so the caller reports that the
    // word has no readable number.
    try {
        return ParseNumber(text.substr(begin, k - begin));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::string UnsupportedG(double value) {
    const std::string name = CodeName('G', value);
    // Whole G numbers pick the message, and the fractional names are matched on the formatted name
    // instead.
    const int code = static_cast<int>(std::trunc(value));
    if (name == "G90.1") {
        return "GRBL has no absolute arc centres (G90.1); delete the word (this profile writes "
               "incremental centres).";
    }
    if (code == 41 || code == 42) {
        return "GRBL has no cutter compensation (" + name + "); delete the word.";
    }
    if (code == 43) {
        return "GRBL has no tool table offsets (G43); use G43.1 with a Z word, or delete it.";
    }
    if (code >= 73 && code <= 89) {
        return "GRBL has no canned cycles (" + name + "); delete the word.";
    }
    if (code == 64 || name == "G61.1") {
        return "GRBL has no path blending modes (" + name + "); delete the word.";
    }
    return "GRBL has no " + name + "; delete the word.";
}

std::string UnsupportedM(double value) {
    const std::string name = CodeName('M', value);
    if (name == "M6") {
        return "GRBL has no tool change (M6); change the tool before the job and delete the word.";
    }
    if (name == "M7") {
        return "GRBL as built by default has no mist coolant (M7); use M8.";
    }
    return "GRBL has no " + name + "; delete the word.";
}

// One G word into the line's commands; the reason when GRBL refuses it.
std::optional<std::string> AddG(double value, Commands& c) {
    // A negative word or one of 100 and above is refused here, before any truncation.
    if (!(value >= 0 && value < 100)) {
        return "GRBL has no G" + FormatNumber(value, "0.##") + "; delete the word.";
    }
    const auto code = static_cast<int>(std::trunc(value));
    // For example, G28.1 gives code 28 and hundredths 10, and G38.2 gives code 38 and hundredths
    // 20; rounding absorbs the binary error of value − code.
    const auto hundredths = static_cast<int>(std::round(100 * (value - code)));
    const std::string name = CodeName('G', value);
    Group group = Group::Count;
    bool axisCommand = false;
    // Stays 0 for codes that take no fraction, so the check after the switch refuses G1.5
    // (hundredths 50) and G10.1 (hundredths 10).
    int fraction = 0; // the tenths a supported Gxx.x takes
    switch (code) {
    case 10:
    case 28:
    case 30:
    case 92:
        group = Group::NonModal;
        // G28.1, G30.1 and G92.1 take no axis words, so only the whole codes claim them.
        axisCommand = hundredths == 0;
        if (code != 10 && hundredths == 10) {
            fraction = 10;
        }
        c.NonModal = code * 10 + hundredths / 10;
        break;
    case 4:
    case 53:
        group = Group::NonModal;
        c.NonModal = code * 10;
        break;
    case 0:
    case 1:
    case 80:
        group = Group::Motion;
        axisCommand = code != 80;
        c.Motion = code;
        break;
    // Arcs are refused whatever their words, because the start point of a line in this text is
    // unknown.
    case 2:
    case 3:
        return "An arc here starts wherever the machine stands, so whether GRBL accepts it "
               "cannot be checked before the job runs; use G0 or G1 moves.";
    case 38:
        return "Probing (" + name +
               ") cannot be checked before the job runs; probe from the "
               "sender before the job.";
    case 17:
    case 18:
    case 19:
        group = Group::Plane;
        break;
    case 90:
    case 91:
        // G90 and G91 set Distance, while G90.1 and G91.1 set ArcDistance. Only G91.1 gets
        // fraction 10, so G90.1 reaches UnsupportedG after the switch.
        group = hundredths == 0 ? Group::Distance : Group::ArcDistance;
        if (hundredths == 10 && code == 91) {
            fraction = 10;
        }
        break;
    case 93:
        return "Inverse time feed (G93) needs an F word on every move line, and the program "
               "writes its feed once; delete the word.";
    case 94:
        group = Group::FeedMode;
        break;
    case 20:
    case 21:
        group = Group::Units;
        (code == 20 ? c.Inches : c.Metric) = true;
        break;
    case 40:
        group = Group::CutterCompensation;
        break;
    case 43:
    case 49:
        group = Group::ToolLength;
        if (code == 43) {
            if (hundredths != 10) {
                return UnsupportedG(value);
            }
            fraction = 10;
            c.ToolLengthOffset = true;
        }
        // G43.1 and G49 claim the axis words here. With G0 earlier on the line this test fails;
        // with G49 first, the later G0 fails the test after the switch.
        if (c.AxisCommand) {
            return "GRBL refuses " + name +
                   " on a line with another command that uses the axis "
                   "words; split the line.";
        }
        c.AxisCommand = true;
        break;
    case 54:
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
        group = Group::CoordinateSystem;
        break;
    case 61:
        group = Group::PathControl;
        break;
    default:
        return UnsupportedG(value);
    }
    // Supported codes with a fraction they do not take fall through to UnsupportedG, so they get
    // its specific message.
    if (hundredths != fraction) {
        return UnsupportedG(value);
    }
    if (axisCommand) {
        if (c.AxisCommand) {
            return "GRBL refuses two commands that both use the axis words on one line (" + name +
                   " and another); split the line.";
        }
        c.AxisCommand = true;
    }
    bool& used = c.Groups[static_cast<int>(group)];
    if (used) {
        return "GRBL takes one word of a modal group per line, and " + name +
               " shares its group with another word of this line; split the line.";
    }
    used = true;
    return std::nullopt;
}

std::optional<std::string> AddM(double value, Commands& c) {
    if (!(value >= 0 && value < 100)) {
        return "GRBL has no M" + FormatNumber(value, "0.##") + "; delete the word.";
    }
    const auto code = static_cast<int>(std::trunc(value));
    // Any fractional M word is refused, for example M3.5.
    if (std::round(100 * (value - code)) != 0) {
        return UnsupportedM(value);
    }
    Group group = Group::Count;
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 30:
        group = Group::ProgramFlow;
        break;
    case 3:
    case 4:
    case 5:
        group = Group::Spindle;
        // M3 and M4 count as switching the laser on, and M5 does not.
        c.LaserOn = code != 5;
        break;
    case 8:
    case 9:
        group = Group::Coolant;
        break;
    default:
        return UnsupportedM(value);
    }
    bool& used = c.Groups[static_cast<int>(group)];
    if (used) {
        return "GRBL takes one word of a modal group per line, and " + CodeName('M', value) +
               " shares its group with another word of this line; split the line.";
    }
    used = true;
    return std::nullopt;
}

// GRBL's step 2: the words of a kept line.
std::optional<std::string> ReadWords(std::string_view kept, Commands& c, Words& w) {
    std::size_t k = 0;
    while (k < kept.size()) {
        // kept is upper case with no blanks, so any character outside A–Z here cannot begin a
        // word.
        const char letter = kept[k];
        if (letter < 'A' || letter > 'Z') {
            if (letter == '%') {
                return "GRBL has no \"%\" program marker; delete the line.";
            }
            if (letter == '#' || letter == '[' || letter == '=') {
                return "GRBL has no parameters or expressions (" + Quoted(std::string(1, letter)) +
                       "); write plain numbers.";
            }
            return "GRBL expects a word letter where " + Quoted(std::string(1, letter)) +
                   " stands; delete it.";
        }
        ++k;
        const std::optional<double> value = ReadGrblNumber(kept, k);
        if (!value) {
            return "The word " + Quoted(std::string(1, letter)) +
                   " has no number after it that GRBL can read; give it a plain number.";
        }
        std::optional<std::string> fault;
        switch (letter) {
        case 'G':
            fault = AddG(*value, c);
            break;
        case 'M':
            fault = AddM(*value, c);
            break;
        case 'F':
        case 'I':
        case 'J':
        case 'K':
        case 'L':
        case 'N':
        case 'P':
        case 'R':
        case 'S':
        case 'T':
        case 'X':
        case 'Y':
        case 'Z': {
            // The letters here only record values; whether the block may hold them is decided by
            // CheckBlock's list of used letters.
            const int index = letter - 'A';
            if (w.Has[index]) {
                return "The word " + Quoted(std::string(1, letter)) +
                       " stands twice on the line; GRBL takes each word once; split the line.";
            }
            w.Has[index] = true;
            w.Value[index] = *value;
            // A negative F, N, P, S or T is refused, while negative axis, offset and L values are
            // accepted.
            if (*value < 0 && std::string_view("FNPST").find(letter) != std::string_view::npos) {
                return "GRBL refuses a negative " + std::string(1, letter) + " word.";
            }
            if (letter == 'T' && *value > MaxToolNumber) {
                return "GRBL takes tool numbers up to 255.";
            }
            break;
        }
        case 'E':
            return "GRBL has no word \"E\" (a number with an exponent is not G-code); write the "
                   "number in full.";
        default:
            return "GRBL has no word " + Quoted(std::string(1, letter)) + "; delete it.";
        }
        if (fault) {
            return fault;
        }
    }
    return std::nullopt;
}

// GRBL's step 3, as far as it can be checked without knowing where the machine stands.
std::optional<std::string> CheckBlock(const Commands& c, const Words& w, const GrblCodeState& state,
                                      const GrblCodeOptions& options) {
    if (w.Has['N' - 'A'] && w.Value['N' - 'A'] > MaxLineNumber) {
        return "GRBL takes line numbers up to 9999999.";
    }
    if (options.Laser && w.Has['Z' - 'A']) {
        return "The GRBL laser profile moves no Z axis; set the focus on the machine and delete "
               "the Z word.";
    }
    if (options.Laser && c.LaserOn) {
        return "The program switches the laser on itself (M4 with the laser power); delete M3 "
               "and M4 here.";
    }
    const bool axisWords = w.Axis();
    // The line's own motion word comes first, then the mode carried from earlier lines; -1 means
    // neither gave one.
    const int motion = c.Motion >= 0 ? c.Motion : state.Motion;
    // Words that every block may hold; the axis words are taken by the block's command.
    std::string used = "NFSTXYZ";
    switch (c.NonModal) {
    case 40:
        if (!w.Has['P' - 'A']) {
            return "G4 needs a P word (the pause in seconds).";
        }
        used += 'P';
        break;
    case 100:
        if (!axisWords) {
            return "G10 needs axis words.";
        }
        if (!w.Has['L' - 'A'] && !w.Has['P' - 'A']) {
            return "G10 needs an L word (L2 or L20) and a P word (without one, P0).";
        }
        // P is truncated before the test.
        if (std::trunc(w.Value['P' - 'A']) > CoordinateSystems) {
            return "GRBL has the coordinate systems P0 to P6 only.";
        }
        // An L word missing from a G10 line reads as 0 here and is refused.
        if (w.Value['L' - 'A'] != 2 && w.Value['L' - 'A'] != 20) {
            return "GRBL's G10 takes L2 or L20 only.";
        }
        used += "LP";
        break;
    case 920:
        if (!axisWords) {
            return "G92 needs axis words.";
        }
        break;
    case 530:
        if (motion != 0 && motion != 1) {
            return "G53 needs G0 or G1 on the same line.";
        }
        break;
    default:
        break;
    }
    // G43.1 must carry a Z word and neither X nor Y.
    if (c.ToolLengthOffset && (!w.Has['Z' - 'A'] || w.Any("XY"))) {
        return "G43.1 takes a Z word and no other axis.";
    }
    if (motion == 80 && axisWords) {
        return "With G80 in force GRBL refuses axis words; give G0 or G1.";
    }
    // A G0 or G1 word counts as a move. So do axis words that no G10, G28, G30, G92, G43.1 or G49
    // takes; for example "X5" alone moves in the carried mode.
    const bool motionCommand = c.Motion == 0 || c.Motion == 1 || (axisWords && !c.AxisCommand);
    if (motionCommand && motion < 0) {
        // GRBL keeps the motion mode of whatever ran before.
        return "Axis words without G0 or G1 on the line move in whatever mode was left in "
               "force; give G0 or G1.";
    }
    // The line's F word overrides the carried feed, so "G1 X1 F0" is refused even after an earlier
    // feed.
    const double feed = w.Has['F' - 'A'] ? w.Value['F' - 'A'] : state.Feed;
    if (motionCommand && motion == 1 && !(feed > 0)) {
        return "A G1 move needs a feed rate; give an F word first (for example F100).";
    }
    // Every letter present must be in used; a stray word such as an S on a G4 line with no use for
    // it fails here.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        if (w.Has[i] && used.find(letter) == std::string::npos) {
            return "The word " + Quoted(std::string(1, letter)) +
                   " is not used by anything on this line, which GRBL refuses; delete it.";
        }
    }
    return std::nullopt;
}

// A line that the body's next motion line continues may hold nothing that line holds too.
std::optional<std::string> RunOnFault(const Commands& c, const Words& w) {
    // Only the text's last line reaches this check, and only when it has no break at its end and
    // options.RunsOn is set. Any motion word, axis command or shared word would then clash with
    // the move line that follows.
    if (c.Groups[static_cast<int>(Group::Motion)] || c.AxisCommand) {
        return std::string("This line has no line break at its end, so the program's next move "
                           "line continues it, and GRBL refuses two commands that use the axis "
                           "words on one line; end the code with a line break.");
    }
    for (const char letter : std::string_view("XYZIJKRF")) {
        if (w.Has[letter - 'A']) {
            return "This line has no line break at its end, so the program's next move line "
                   "continues it, and GRBL would find the word " +
                   Quoted(std::string(1, letter)) + " twice; end the code with a line break.";
        }
    }
    return std::nullopt;
}

// Splits at CR, LF or a CR LF pair. Empty lines between breaks are kept, so "A\n\nB" gives three
// lines, and fault numbers count them; a trailing break adds no empty last line.
std::vector<std::string_view> Lines(std::string_view code) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < code.size()) {
        std::size_t end = code.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            end = code.size();
        }
        lines.push_back(code.substr(begin, end - begin));
        if (end + 1 < code.size() && code[end] == '\r' && code[end + 1] == '\n') {
            ++end;
        }
        begin = end + 1;
    }
    return lines;
}

} // namespace

std::optional<GrblCodeFault> CheckGrblCode(std::string_view code, const GrblCodeOptions& options,
                                           GrblCodeState& state) {
    const std::vector<std::string_view> lines = Lines(code);
    // Decides whether the last line can run on into the program's next line.
    const bool endsWithBreak = !code.empty() && (code.back() == '\n' || code.back() == '\r');
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        // Line numbers start at 1, and the fault carries the line as written, comments included.
        auto fault = [&](std::string reason) {
            return GrblCodeFault{static_cast<int>(n + 1), std::string(line), std::move(reason)};
        };
        if (const auto realTime = RealTimeFault(line)) {
            return fault(*realTime);
        }
        const std::string kept = KeptCharacters(line);
        if (kept.size() > MaxKeptCharacters) {
            return fault("GRBL keeps at most 79 characters of a line (blanks and comments aside), "
                         "and this one has " +
                         FormatInteger(static_cast<long long>(kept.size())) +
                         "; split it into two lines.");
        }
        // A line with only blanks or comments passes and changes no state.
        if (kept.empty()) {
            continue;
        }
        if (kept.front() == '$') {
            return fault("GRBL runs its system commands ($) only while it is idle, not within a "
                         "program; send it from the sender before the job.");
        }
        Commands commands;
        Words words;
        if (auto reason = ReadWords(kept, commands, words)) {
            return fault(std::move(*reason));
        }
        if (auto reason = CheckBlock(commands, words, state, options)) {
            return fault(std::move(*reason));
        }
        if (options.RunsOn && !endsWithBreak && n + 1 == lines.size()) {
            if (auto reason = RunOnFault(commands, words)) {
                return fault(std::move(*reason));
            }
        }
        // State is updated only after every check of the line passed. Because the caller owns the
        // state, the modes reach the next line and any later call with the same state.
        if (commands.Inches || commands.Metric) {
            // Only one of the two can be set, since G20 and G21 share a group, so G21 stores false
            // and G20 stores true.
            state.Inches = commands.Inches;
        }
        if (words.Has['F' - 'A']) {
            state.Feed = words.Value['F' - 'A'];
        }
        if (commands.Motion >= 0) {
            state.Motion = commands.Motion;
        }
    }
    return std::nullopt;
}

// Counts every kept character, also those past the 79 GRBL holds, so a caller can compare the
// result with that limit.
std::size_t GrblKeptLength(std::string_view line) {
    return KeptCharacters(line).size();
}

// Checks the header with default options and a fresh state and ignores its fault, so only the
// lines before a fault set the units. Without G20 or G21 both units stay possible; "G21 G90" gives
// millimetres only.
GrblUnits GrblUnitsAfter(std::string_view header) {
    GrblCodeState state;
    static_cast<void>(CheckGrblCode(header, {}, state));
    if (!state.Inches) {
        return {};
    }
    return {!*state.Inches, *state.Inches};
}

} // namespace vexo
