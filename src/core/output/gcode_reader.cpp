#include "core/output/gcode_reader.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "core/common/number_format.h"
#include "core/geometry/geometry_ops.h"
#include "core/output/machine_profile.h"

namespace vexo {

namespace {

constexpr int NoMotion = -1;

// The words of one line that the reader acts on; the others are read and ignored.
struct LineWords {
    std::optional<double> X, Y, Z, I, J, R, F;
    std::optional<int> Motion; // 0 to 3, or NoMotion for G80
    std::optional<bool> Incremental;
    std::optional<bool> CentreAbsolute;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The number after a word's letter: an optional sign, then digits with at most one point. Blanks
// may stand inside it, as controllers allow. Nothing when there is no digit or the value does not
// fit a double.
std::optional<double> ReadValue(std::string_view line, std::size_t& k) {
    std::string token;
    bool digits = false;
    bool point = false;
    bool sign = false;
    for (; k < line.size(); ++k) {
        const char c = line[k];
        if (IsBlank(c)) {
            continue;
        }
        if ((c == '-' || c == '+') && !sign && token.empty()) {
            sign = true;
            token += c;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            token += c;
        } else if (c == '.' && !point) {
            point = true;
            token += c;
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    try {
        const double value = ParseNumber(token);
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Applies a G word; false for a code that could move the machine in ways this reader does not
// follow (G28, G92, canned cycles...), which makes the line unreadable.
bool ApplyGCode(double value, LineWords& words) {
    if (!(std::fabs(value) < 10000)) {
        return false;
    }
    const double tenths = std::round(value * 10);
    if (std::fabs(value * 10 - tenths) > 1e-6) {
        return false;
    }
    switch (static_cast<int>(tenths)) {
    case 0:
    case 10:
    case 20:
    case 30:
        words.Motion = static_cast<int>(tenths) / 10;
        return true;
    case 800:
        words.Motion = NoMotion;
        return true;
    case 900:
        words.Incremental = false;
        return true;
    case 910:
        words.Incremental = true;
        return true;
    case 901:
        words.CentreAbsolute = true;
        return true;
    case 911:
        words.CentreAbsolute = false;
        return true;
    // Plane, units, compensation and offset cancels, work offsets, path and feed modes: they move
    // nothing, and a header typically holds them.
    case 170:
    case 200:
    case 210:
    case 400:
    case 490:
    case 540:
    case 550:
    case 560:
    case 570:
    case 580:
    case 590:
    case 610:
    case 640:
    case 940:
        return true;
    default:
        return false;
    }
}

// The words of a line; nothing when the line holds something not understood.
std::optional<LineWords> ParseLine(std::string_view line) {
    LineWords words;
    std::size_t k = 0;
    while (k < line.size()) {
        const char c = line[k];
        if (IsBlank(c) || c == '%' || (c == '/' && k == 0)) {
            ++k;
            continue;
        }
        if (c == ';') {
            break; // the rest of the line is a comment
        }
        if (c == '(') {
            const std::size_t close = line.find(')', k);
            if (close == std::string_view::npos) {
                break;
            }
            k = close + 1;
            continue;
        }
        const char letter = Upper(c);
        if (letter < 'A' || letter > 'Z') {
            return std::nullopt; // parameters, expressions, stray characters
        }
        ++k;
        const std::optional<double> value = ReadValue(line, k);
        if (!value) {
            return std::nullopt; // a letter without a number: plain text, not G-code
        }
        switch (letter) {
        case 'G':
            if (!ApplyGCode(*value, words)) {
                return std::nullopt;
            }
            break;
        case 'X':
            words.X = value;
            break;
        case 'Y':
            words.Y = value;
            break;
        case 'Z':
            words.Z = value;
            break;
        case 'I':
            words.I = value;
            break;
        case 'J':
            words.J = value;
            break;
        case 'R':
            words.R = value;
            break;
        case 'F':
            if (*value < 0) {
                return std::nullopt;
            }
            words.F = value;
            break;
        default:
            break; // M, S, T, N and the like switch things, but move nothing
        }
    }
    return words;
}

bool IsFinite(const Point3& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

} // namespace

GCodeReadModes GCodeReadModesFor(const GCodeSettings& settings) {
    return {settings.IncrementalOutput != FlagOff, WritesAbsoluteCentres(settings), {}};
}

GCodeReader::GCodeReader(GCodeReadModes modes, MoveSink sink)
    : sink_(std::move(sink)), incremental_(modes.Incremental),
      centreAbsolute_(modes.CentreAbsolute), position_(modes.Start) {}

void GCodeReader::Read(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view piece = bytes.substr(0, end);
        if (!overlong_) {
            if (line_.size() + piece.size() > MaxLineBytes) {
                overlong_ = true;
                line_.clear();
            } else {
                line_ += piece;
            }
        }
        if (end == std::string_view::npos) {
            return;
        }
        Finish();
        bytes.remove_prefix(end + 1);
    }
}

void GCodeReader::Finish() {
    if (overlong_) {
        ++skipped_;
    } else if (!line_.empty()) {
        ReadLine(line_);
    }
    overlong_ = false;
    line_.clear();
}

void GCodeReader::ReadLine(std::string_view line) {
    const std::optional<LineWords> parsed = ParseLine(line);
    if (!parsed) {
        ++skipped_;
        return;
    }
    const LineWords& w = *parsed;
    if (w.F) {
        feed_ = *w.F;
    }
    if (w.Incremental) {
        incremental_ = *w.Incremental;
    }
    if (w.CentreAbsolute) {
        centreAbsolute_ = *w.CentreAbsolute;
    }
    if (w.Motion) {
        motion_ = *w.Motion;
    }
    if ((!w.X && !w.Y && !w.Z) || motion_ == NoMotion) {
        return; // no axis word, or no motion to make with it
    }
    const Point3 start = position_;
    Point3 end = start;
    auto axis = [this](const std::optional<double>& word, double& coordinate) {
        if (word) {
            coordinate = incremental_ ? coordinate + *word : *word;
        }
    };
    axis(w.X, end.X);
    axis(w.Y, end.Y);
    axis(w.Z, end.Z);
    ToolpathMove move;
    move.Kind = motion_ == 0 ? MoveKind::Rapid : MoveKind::Feed;
    move.Feed = motion_ == 0 ? 0 : feed_;
    move.Path = {ElementKind::Line, start, end, {}};
    if (motion_ >= 2) {
        const ElementKind kind = motion_ == 2 ? ElementKind::ArcCW : ElementKind::ArcCCW;
        Point3 centre;
        bool arc = true;
        if (w.R) {
            // A signed radius: positive for the short way round, negative for the long way.
            ArcElement form{start, end, {}, *w.R, kind};
            arc = *w.R != 0 && ArcCenterFromRadius(form);
            centre = form.CenterPt;
        } else if (centreAbsolute_) {
            centre = {w.I.value_or(start.X), w.J.value_or(start.Y), 0};
        } else {
            centre = {start.X + w.I.value_or(0), start.Y + w.J.value_or(0), 0};
        }
        centre.Z = start.Z;
        // A controller refuses an arc without a radius; the tool is taken straight to the end so
        // that the moves after it still start where the program puts them.
        if (arc && Distance(centre, start) > 0) {
            move.Path.Kind = kind;
            move.Path.CenterPt = centre;
        }
    }
    if (!IsFinite(end) || !IsFinite(move.Path.CenterPt)) {
        ++skipped_;
        return;
    }
    position_ = end;
    sink_(move);
}

GCodeReadResult ReadGCodeMoves(std::string_view program, const GCodeReadModes& modes) {
    GCodeReadResult result;
    GCodeReader reader(modes,
                       [&result](const ToolpathMove& move) { result.Moves.push_back(move); });
    reader.Read(program);
    reader.Finish();
    result.SkippedLines = reader.SkippedLines();
    return result;
}

} // namespace vexo
