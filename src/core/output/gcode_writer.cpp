#include "core/output/gcode_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/common/number_format.h"
#include "core/common/number_pattern.h"
#include "core/common/text.h"
#include "core/geometry/geometry_ops.h"
#include "core/output/arc_words.h"
#include "core/output/cut_passes.h"
#include "core/output/grbl_code_check.h"

namespace vexo {

namespace {

// A point far from any geometry, so the first element of a walk always begins with a pen-up.
constexpr double FarAway = -999999;
// Half of the full-turn constant used everywhere else: an exact half circle, whose sweep
// ArcSweep gives as this value, must get "R", not "R-".
constexpr double HalfTurn = FullTurn / 2;
constexpr double QuarterTurn = FullTurn / 4;
// A full circle written with R words for GRBL is split at most this often: into quarters.
constexpr int MaxArcSplits = 2;
// Chunks of this size go to the sink; the body itself is never held whole.
constexpr std::size_t FlushSize = 1 << 16;
// The first pass is read back in blocks of this size to copy it into the later passes.
constexpr std::size_t ReadBackSize = 1 << 20;
// An arc cut along chords never takes more lines than this, however fine the precision.
constexpr long MaxChords = 1 << 16;
// Elements walked between two progress reports: often enough for a prompt Cancel, rarely
// enough to cost nothing.
constexpr std::uint64_t ElementsPerReport = 1024;

// The feed rate as the machine gets it: a 32-bit float. Values outside its range are refused
// rather than converted (the conversion would be undefined).
float ToFeed(double value, std::string_view name) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        throw std::domain_error(std::string(name) + " is out of range");
    }
    return static_cast<float>(value);
}

// The shortest decimal form of a 32-bit feed, so 999.99 stays 999.99 at any number of decimals.
double FeedAsWritten(float feed) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, feed);
    double value = 0;
    std::from_chars(text, written.ptr, value);
    return value;
}

} // namespace

GCodeWriter::GCodeWriter(const GCodeSettings& settings, ByteSink sink, ByteSource readBack,
                         Progress* progress)
    : settings_(settings), rules_(RulesOf(settings.Profile)), threeAxis_(WritesZ(settings)),
      centreStyle_(CentreStyleOf(settings)),
      grblUnits_(rules_.Grbl ? GrblUnitsAfter(settings.GHeader) : GrblUnits{}),
      sink_(std::move(sink)),
      cuttingStartCode_(WritesCuttingCodes(settings) ? DecodeCaretM(settings.CuttingStartCode)
                                                     : std::string()),
      cuttingEndCode_(WritesCuttingCodes(settings) ? DecodeCaretM(settings.CuttingEndCode)
                                                   : std::string()),
      feedrate_(ToFeed(settings.Feedrate, "The feedrate")),
      // Two-axis output never plunges, so its plunge rate is not checked.
      plungeRate_(threeAxis_ ? ToFeed(settings.PlungeRate, "The plunge rate") : 0.0F),
      readBack_(std::move(readBack)), progress_(progress) {
    const std::string pattern = NumberPatternFor(settings.DecimalPlaces);
    digits_ = ReadDigitPattern(pattern);
    feedWord_ = "F" + FormatNumber(FeedAsWritten(feedrate_), pattern);
    plungeWord_ = "F" + FormatNumber(FeedAsWritten(plungeRate_), pattern);
    buffer_.reserve(FlushSize + 4096);
}

void GCodeWriter::WriteBody(const std::vector<TextObject>& objects) {
    WriteBody(objects, ListOrderPlan(objects));
}

void GCodeWriter::Reset() {
    lastEnd_ = {FarAway, FarAway, 0};
    position_ = {};
    motion_ = Motion::None;
    currentFeed_ = 0;
}

void GCodeWriter::WriteBody(const std::vector<TextObject>& objects, const CutPlan& plan) {
    Reset();
    walkSize_ = 0;
    for (const TextObject& object : objects) {
        walkSize_ += object.Elements.size();
    }
    const int passes = PathPasses(settings_);
    if (passes < 1 || passes > MaxLaserPasses) {
        throw std::invalid_argument("The number of laser passes must be from 1 to " +
                                    FormatInteger(MaxLaserPasses));
    }
    workSize_ = walkSize_ * PassCount();
    workDone_ = 0;
    ReportProgress();
    WriteStart();
    if (WritesZPasses(settings_)) {
        WriteMultiPass(objects, plan);
    } else {
        // Every pass over the same path begins with a rapid to its first stroke.
        for (int pass = 0; pass < passes; ++pass) {
            lastEnd_ = {FarAway, FarAway, 0};
            Walk(objects, plan, settings_.ZDepth);
        }
        if (threeAxis_) {
            Retract();
        }
    }
    WriteEnd();
    Flush();
}

void GCodeWriter::WriteFrame(const Point3& low, const Point3& high) {
    Reset();
    if (rules_.Grbl) {
        WriteModeLine();
    }
    const bool lit = rules_.Laser && settings_.FramePower > 0;
    if (lit) {
        AppendWord("M4S", settings_.FramePower);
        EndLine();
    }
    if (threeAxis_) {
        Retract();
    } else {
        buffer_ += cuttingEndCode_; // the tool up, as before every rapid
    }
    AppendCoordinate("G00X", low.X, position_.X);
    AppendCoordinate("Y", low.Y, position_.Y);
    EndLine();
    AppendMotion(Motion::G01);
    for (const Point3& corner : {Point3{high.X, low.Y, 0}, high, Point3{low.X, high.Y, 0}, low}) {
        MoveLine(corner);
    }
    if (lit) {
        buffer_ += "M5";
        EndLine();
    }
    Flush();
}

void GCodeWriter::WriteStart() {
    if (!rules_.Grbl) {
        return;
    }
    WriteModeLine();
    if (rules_.Laser) {
        // Dynamic power: the laser follows the speed, and every rapid runs with it off.
        AppendWord("M4S", settings_.LaserPower);
        EndLine();
        if (settings_.AirAssist != FlagOff) {
            buffer_ += "M8";
            EndLine();
        }
    }
}

// GRBL keeps its modes from the job before: the plane of the arcs and the distance mode.
void GCodeWriter::WriteModeLine() {
    buffer_ += settings_.IncrementalOutput != FlagOff ? "G17G91" : "G17G90";
    EndLine();
}

void GCodeWriter::WriteEnd() {
    if (!rules_.Laser) {
        return;
    }
    buffer_ += "M5";
    EndLine();
    if (settings_.AirAssist != FlagOff) {
        buffer_ += "M9";
        EndLine();
    }
}

void GCodeWriter::WriteMultiPass(const std::vector<TextObject>& objects, const CutPlan& plan) {
    const double top = settings_.ZTopOfMaterial;
    const double step = settings_.ZStep;
    const double depth = settings_.ZDepth;
    // Checked before anything is written: a step that is not positive would never reach the depth.
    switch (CheckPasses(top, step, depth)) {
    case PassFault::StepNotPositive:
        throw std::invalid_argument("Z Step value must be greater than zero");
    case PassFault::NotFinite:
        throw std::domain_error("The Z axis settings are not finite numbers");
    case PassFault::TooManyPasses:
        throw std::invalid_argument("Z Step value is too small: more than " +
                                    FormatInteger(MaxPasses) + " passes");
    case PassFault::None:
        break;
    }
    double passDepth = FirstPassDepth(top, step, depth);
    // In absolute output every pass writes the same text apart from the approach and plunge lines
    // of its pen-ups, so the later passes are copied from the first one.
    Flush();
    recording_ = readBack_ && settings_.IncrementalOutput == FlagOff && passDepth > depth;
    passBegin_ = emitted_;
    depthLines_.clear();
    window_.clear();
    windowBegin_ = 0;
    bool replay = false;
    while (true) {
        if (replay) {
            ReplayFirstPass(passDepth);
            workDone_ += walkSize_;
            ReportProgress();
        } else {
            lastEnd_ = {FarAway, FarAway, 0};
            Walk(objects, plan, passDepth);
            Retract();
            if (recording_) {
                Flush();
                passLength_ = PassOffset();
                recording_ = false;
                replay = true;
            }
        }
        if (!(passDepth > depth)) {
            break;
        }
        const double previous = passDepth;
        passDepth = NextPassDepth(passDepth, step, depth);
        // A step too small to change the depth at this magnitude would repeat the pass forever.
        if (!(passDepth < previous)) {
            throw std::invalid_argument("Z Step value is too small to change the pass depth");
        }
    }
}

void GCodeWriter::ReplayFirstPass(double depth) {
    const std::string depthText = DepthLinesText(depth);
    std::uint64_t from = 0;
    for (const std::uint64_t begin : depthLines_) {
        EmitFirstPass(from, begin);
        Emit(depthText);
        from = begin + depthLength_;
    }
    EmitFirstPass(from, passLength_);
}

void GCodeWriter::EmitFirstPass(std::uint64_t from, std::uint64_t to) {
    // Every block read then moves `from` on, so the copy always ends.
    if (from > to || to > passLength_) {
        throw std::logic_error("A copy outside the first pass");
    }
    while (from < to) {
        if (from < windowBegin_ || from >= windowBegin_ + window_.size()) {
            const auto size =
                static_cast<std::size_t>(std::min<std::uint64_t>(ReadBackSize, passLength_ - from));
            window_.resize(size);
            windowBegin_ = from;
            if (!readBack_(passBegin_ + from, window_.data(), size)) {
                throw std::runtime_error("The first pass could not be read back");
            }
        }
        const auto offset = static_cast<std::size_t>(from - windowBegin_);
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(to - from, window_.size() - offset));
        Emit(std::string_view(window_).substr(offset, size));
        from += size;
    }
}

void GCodeWriter::StopRecording() {
    recording_ = false;
    depthLines_ = {};
}

void GCodeWriter::Walk(const std::vector<TextObject>& objects, const CutPlan& plan, double depth) {
    depthText_ = threeAxis_ && settings_.IncrementalOutput == FlagOff ? DepthLinesText(depth)
                                                                      : std::string();
    ForEachPlannedElement(objects, plan,
                          [this, depth](const GeoElement& e) { CutElement(e, depth); });
}

void GCodeWriter::CutElement(const GeoElement& e, double depth) {
    if (Distance(lastEnd_, e.StartPt) > PenUpDistance) {
        if (threeAxis_) {
            PenUpThreeAxis(e, depth);
        } else {
            PenUpTwoAxis(e);
        }
    } else if (recording_ && depthLines_.empty()) {
        // A line cut before the pass's first pen-up depends on the state the previous pass left,
        // so the passes cannot be copied from this one.
        StopRecording();
    }
    ElementLine(e);
    if (++workDone_ % ElementsPerReport == 0) {
        ReportProgress();
    }
}

std::uint64_t GCodeWriter::PassCount() const {
    if (!WritesZPasses(settings_)) {
        return static_cast<std::uint64_t>(PathPasses(settings_));
    }
    // Near enough for a progress display; invalid options are refused by the walk itself.
    const double passes =
        std::ceil((settings_.ZTopOfMaterial - settings_.ZDepth) / settings_.ZStep);
    if (!std::isfinite(passes) || passes < 1) {
        return 1;
    }
    return static_cast<std::uint64_t>(std::min(passes, static_cast<double>(MaxPasses)));
}

void GCodeWriter::ReportProgress() {
    if (progress_ != nullptr && !progress_->Report(std::min(workDone_, workSize_), workSize_)) {
        throw GCodeWriteCancelled();
    }
}

void GCodeWriter::Retract() {
    AppendCoordinate("G00Z", settings_.ZRetract, position_.Z);
    EndLine();
}

void GCodeWriter::PenUpThreeAxis(const GeoElement& e, double depth) {
    Retract();
    AppendCoordinate("X", e.StartPt.X, position_.X);
    AppendCoordinate("Y", e.StartPt.Y, position_.Y);
    EndLine();
    if (depthText_.empty()) {
        WriteDepthLines(depth);
    } else {
        if (recording_) {
            depthLines_.push_back(PassOffset());
            depthLength_ = depthText_.size();
        }
        Emit(depthText_);
    }
    motion_ = Motion::G01;
    currentFeed_ = plungeRate_;
}

void GCodeWriter::WriteDepthLines(double depth) {
    if (settings_.ZApproach < settings_.ZRetract && settings_.ZApproach > depth) {
        AppendCoordinate("Z", settings_.ZApproach, position_.Z);
        EndLine();
    }
    AppendCoordinate("G01Z", depth, position_.Z);
    buffer_ += plungeWord_;
    EndLine();
}

// Absolute output only: the lines do not depend on the position, so they are the same text at
// every pen-up of a pass.
std::string GCodeWriter::DepthLinesText(double depth) {
    std::string text;
    std::swap(text, buffer_);
    WriteDepthLines(depth);
    std::swap(text, buffer_);
    return text;
}

void GCodeWriter::PenUpTwoAxis(const GeoElement& e) {
    // The codes go in verbatim: a start code without a final line break runs on into the next
    // motion line, as the user wrote it. A laser has none: every rapid runs with it off.
    buffer_ += cuttingEndCode_;
    AppendCoordinate("G00X", e.StartPt.X, position_.X);
    AppendCoordinate("Y", e.StartPt.Y, position_.Y);
    EndLine();
    buffer_ += cuttingStartCode_;
    motion_ = Motion::None;
}

void GCodeWriter::ElementLine(const GeoElement& e) {
    switch (e.Kind) {
    case ElementKind::ArcCW:
        ArcLines(e, Motion::G02);
        break;
    case ElementKind::ArcCCW:
        ArcLines(e, Motion::G03);
        break;
    case ElementKind::Line:
        AppendMotion(Motion::G01);
        MoveLine(e.EndPt);
        break;
    }
    lastEnd_ = e.EndPt;
}

// The arc's words are checked against the positions as written, which is all a controller sees.
void GCodeWriter::ArcLines(const GeoElement& e, Motion motion) {
    const Point3 start = WrittenPosition();
    const Point3 end = WrittenTarget(e.EndPt);
    if (settings_.ArcROutput == FlagOff) {
        const auto words = ChooseCentreWords(e, start, end, centreStyle_, digits_,
                                             rules_.Grbl ? &grblUnits_ : nullptr);
        if (!words) {
            // Chords along the arc that any other controller is given, so every controller cuts
            // the same path.
            const auto others = rules_.Grbl
                                    ? ChooseCentreWords(e, start, end, centreStyle_, digits_)
                                    : std::nullopt;
            ChordLines(others ? GeoElement{e.Kind,
                                           start,
                                           e.EndPt,
                                           {start.X + WrittenValue(others->I, digits_),
                                            start.Y + WrittenValue(others->J, digits_), 0}}
                              : e);
            return;
        }
        AppendMotion(motion);
        AppendCoordinate("X", e.EndPt.X, position_.X);
        AppendCoordinate("Y", e.EndPt.Y, position_.Y);
        AppendWord("I", words->I);
        AppendWord("J", words->J);
        AppendFeedIfDue();
        EndLine();
        return;
    }
    if (rules_.Grbl) {
        GrblRadiusArc(e, motion, 0);
        return;
    }
    if (Distance(e.StartPt, e.EndPt) == 0) {
        // A full circle cannot be one R move: go to the opposite point first.
        const ArcElement form = ToArcElement(e);
        const Point3 opposite = PointOnArc(form, AngleToPoint(e.CenterPt, e.StartPt) + HalfTurn);
        const Point3 middle = WrittenTarget(opposite);
        const auto first = ChooseRadiusWord(form.Radius, start, middle, digits_);
        // The second half is measured from the written opposite point.
        const auto second = ChooseRadiusWord(form.Radius, middle, end, digits_);
        if (!first || !second) {
            ChordLines(e);
            return;
        }
        AppendMotion(motion);
        RadiusLine(opposite, "R", *first);
        RadiusLine(e.EndPt, "R-", *second);
        return;
    }
    const double radius = Distance(e.CenterPt, e.StartPt);
    const auto word = ChooseRadiusWord(radius, start, end, digits_);
    if (!word) {
        ChordLines(e);
        return;
    }
    AppendMotion(motion);
    // Sweeps beyond half a turn need the negative radius to pick the long way round.
    RadiusLine(e.EndPt, ArcSweep(e) > HalfTurn ? "R-" : "R", *word);
}

// GRBL computes the centre of an R word in single precision at machine coordinates, which puts it
// far off when the arc is close to half a turn. Such an arc (and each half of a full circle, which
// no R word can describe) is cut as two arcs, each along half of the arc that the R word of any
// other controller describes, so every controller cuts the same path; only what cannot be written
// with R words at all goes along its chords, as for any controller.
void GCodeWriter::GrblRadiusArc(const GeoElement& e, Motion motion, int splits,
                                std::optional<bool> longWay) {
    const Point3 start = WrittenPosition();
    const Point3 end = WrittenTarget(e.EndPt);
    const double sweep = ArcSweep(e);
    const bool negative = longWay.value_or(sweep > HalfTurn);
    const double radius = Distance(e.CenterPt, e.StartPt);
    if (Distance(e.StartPt, e.EndPt) == 0) {
        // The halves every controller is given: to the opposite point with R, back with R-; a
        // circle with a half that no R word describes goes along its chords whole.
        const Point3 opposite =
            PointOnArc(ToArcElement(e), AngleToPoint(e.CenterPt, e.StartPt) + HalfTurn);
        const Point3 middle = WrittenTarget(opposite);
        if (!ChooseRadiusWord(radius, start, middle, digits_) ||
            !ChooseRadiusWord(radius, middle, end, digits_)) {
            ChordLines(e);
            return;
        }
        GrblRadiusArc({e.Kind, e.StartPt, opposite, e.CenterPt}, motion, splits + 1, false);
        GrblRadiusArc({e.Kind, opposite, e.EndPt, e.CenterPt}, motion, splits + 1, true);
        return;
    }
    // The word any controller is given; GRBL takes it when its arithmetic cuts it as written.
    const auto word = ChooseRadiusWord(radius, start, end, digits_);
    if (!word) {
        ChordLines(e);
        return;
    }
    const double written = WrittenValue(*word, digits_);
    if (GrblRadiusArcAccepted(start, end, written, grblUnits_)) {
        AppendMotion(motion);
        RadiusLine(e.EndPt, negative ? "R-" : "R", *word);
        return;
    }
    // The arc as the R word describes it: through the written ends, centre on the side the sign
    // of the word picks.
    ArcElement described{start, end, {}, negative ? -written : written, e.Kind};
    ArcCenterFromRadius(described);
    const GeoElement arc{e.Kind, start, e.EndPt, described.CenterPt};
    if (splits >= MaxArcSplits || !(sweep > QuarterTurn)) {
        ChordLines(arc);
        return;
    }
    const double half = ArcSweep({e.Kind, start, end, described.CenterPt}) / 2;
    const Point3 middle = PointOnArc(described, AngleToPoint(described.CenterPt, start) +
                                                    (e.Kind == ElementKind::ArcCW ? -half : half));
    GrblRadiusArc({e.Kind, start, middle, described.CenterPt}, motion, splits + 1);
    GrblRadiusArc({e.Kind, middle, e.EndPt, described.CenterPt}, motion, splits + 1);
}

void GCodeWriter::RadiusLine(const Point3& target, std::string_view word, double radius) {
    AppendCoordinate("X", target.X, position_.X);
    AppendCoordinate("Y", target.Y, position_.Y);
    AppendWord(word, radius);
    AppendFeedIfDue();
    EndLine();
}

// An arc with no valid words at this precision: straight moves along chords that stay within half
// a unit of the last decimal of the arc (before rounding), ending exactly at its end point.
void GCodeWriter::ChordLines(const GeoElement& e) {
    const ArcElement form = ToArcElement(e);
    const double sweep = ArcSweep(e);
    const double tolerance = LastDecimalUnit(digits_) / 2;
    double count = 1;
    if (form.Radius > tolerance) {
        count = std::ceil(sweep / (2 * std::acos(1 - tolerance / form.Radius)));
    }
    const auto chords = static_cast<long>(
        std::isnan(count) ? 1.0 : std::clamp(count, 1.0, static_cast<double>(MaxChords)));
    const double from = AngleToPoint(e.CenterPt, e.StartPt);
    const double step =
        (e.Kind == ElementKind::ArcCW ? -sweep : sweep) / static_cast<double>(chords);
    AppendMotion(Motion::G01);
    for (long k = 1; k < chords; ++k) {
        const Point3 point = PointOnArc(form, from + step * static_cast<double>(k));
        // Points that round onto the tool's position would only write empty moves.
        if (WrittenTarget(point) != WrittenPosition()) {
            MoveLine(point);
        }
    }
    MoveLine(e.EndPt);
}

void GCodeWriter::MoveLine(const Point3& target) {
    AppendCoordinate("X", target.X, position_.X);
    AppendCoordinate("Y", target.Y, position_.Y);
    AppendFeedIfDue();
    EndLine();
}

Point3 GCodeWriter::WrittenPosition() const {
    return {position_.X, position_.Y, 0};
}

Point3 GCodeWriter::WrittenTarget(const Point3& target) const {
    if (settings_.IncrementalOutput == FlagOff) {
        return {WrittenValue(target.X, digits_), WrittenValue(target.Y, digits_), 0};
    }
    return {position_.X + WrittenValue(target.X - position_.X, digits_),
            position_.Y + WrittenValue(target.Y - position_.Y, digits_), 0};
}

void GCodeWriter::AppendMotion(Motion motion) {
    if (motion_ == motion) {
        return;
    }
    motion_ = motion;
    switch (motion) {
    case Motion::G01:
        buffer_ += "G01";
        break;
    case Motion::G02:
        buffer_ += "G02";
        break;
    case Motion::G03:
        buffer_ += "G03";
        break;
    case Motion::None:
        break;
    }
}

void GCodeWriter::AppendCoordinate(std::string_view word, double target, double& position) {
    const bool incremental = settings_.IncrementalOutput != FlagOff;
    buffer_ += word;
    const double written =
        AppendWrittenNumber(buffer_, incremental ? target - position : target, digits_);
    position = incremental ? position + written : written;
}

void GCodeWriter::AppendWord(std::string_view word, double value) {
    buffer_ += word;
    AppendNumber(buffer_, value, digits_);
}

void GCodeWriter::AppendFeedIfDue() {
    if (feedrate_ != currentFeed_) {
        buffer_ += feedWord_;
        currentFeed_ = feedrate_;
    }
}

void GCodeWriter::EndLine() {
    if (rules_.MaxLineLength > 0) {
        CheckLineLength();
    }
    Emit(CRLF);
}

void GCodeWriter::CheckLineLength() const {
    // The buffer is handed on only after a line end, so it holds the whole line being ended.
    const std::size_t end = buffer_.rfind('\n');
    const std::string_view line =
        std::string_view(buffer_).substr(end == std::string::npos ? 0 : end + 1);
    const std::size_t kept = GrblKeptLength(line);
    if (kept > rules_.MaxLineLength) {
        throw std::length_error("The program line \"" + std::string(line) + "\" has " +
                                FormatInteger(static_cast<long long>(kept)) +
                                " characters, more than the " +
                                FormatInteger(static_cast<long long>(rules_.MaxLineLength)) +
                                " that GRBL reads (blanks and comments aside)");
    }
}

void GCodeWriter::Emit(std::string_view bytes) {
    buffer_ += bytes;
    if (buffer_.size() >= FlushSize) {
        Flush();
    }
}

void GCodeWriter::Flush() {
    if (buffer_.empty()) {
        return;
    }
    sink_(buffer_);
    emitted_ += buffer_.size();
    buffer_.clear();
}

} // namespace vexo
