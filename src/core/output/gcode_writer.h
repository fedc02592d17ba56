// The G-code body writer: one object per generation, owning the modal state of the program it
// writes (last end point, tool position, motion word, feed in force, pass depth) and its number
// pattern. It streams finished bytes to a sink, so the body is never held whole in memory. What
// it may emit for the controller of the settings' machine profile comes from machine_profile.h.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/number_format.h"
#include "core/common/progress.h"
#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"
#include "core/output/arc_words.h"
#include "core/output/byte_sink.h"
#include "core/output/cut_plan.h"
#include "core/output/gcode_settings.h"
#include "core/output/machine_profile.h"

namespace vexo {

// Thrown out of WriteBody when its progress answers that the work is to stop.
class GCodeWriteCancelled final : public std::exception {
public:
    const char* what() const noexcept override { return "the G-code output was stopped"; }
};

class GCodeWriter {
public:
    // With a source that reads back what the sink received, the passes after the first of an
    // absolute multi-pass walk are copied from the first pass (only the approach and plunge lines
    // of its pen-ups differ) instead of being walked and formatted again. With a progress, the
    // body reports elements done of elements to do (each pass counts them again) now and then.
    GCodeWriter(const GCodeSettings& settings, ByteSink sink, ByteSource readBack = {},
                Progress* progress = nullptr);

    // Writes the body for the objects' Elements in the plan's order (list order without one); the
    // plan must be one made for these objects.
    // Throws std::exception on invalid options (a multi-pass walk that would never reach the
    // depth, laser passes out of range), on a non-finite number and on a line longer than the
    // profile's controller reads, and GCodeWriteCancelled when the progress says stop; what the
    // sink received by then must be discarded.
    void WriteBody(const std::vector<TextObject>& objects);
    void WriteBody(const std::vector<TextObject>& objects, const CutPlan& plan);

    // Writes the body of a frame program: the rectangle from `low` to `high` traced at the feed
    // rate with the tool in the air (three-axis: at the retract height; two-axis: after the
    // cutting end code) or a laser at the frame power (off at 0), so that the workpiece can be
    // placed under the job. Throws like WriteBody.
    void WriteFrame(const Point3& low, const Point3& high);

private:
    struct Position {
        double X = 0;
        double Y = 0;
        double Z = 0;
    };
    enum class Motion { None, G01, G02, G03 };

    void Reset();
    void WriteStart();
    void WriteModeLine();
    void WriteEnd();
    void Walk(const std::vector<TextObject>& objects, const CutPlan& plan, double depth);
    void CutElement(const GeoElement& e, double depth);
    void WriteMultiPass(const std::vector<TextObject>& objects, const CutPlan& plan);
    void ReplayFirstPass(double depth);
    void EmitFirstPass(std::uint64_t from, std::uint64_t to);
    void StopRecording();
    void PenUpThreeAxis(const GeoElement& e, double depth);
    void WriteDepthLines(double depth);
    std::string DepthLinesText(double depth);
    void PenUpTwoAxis(const GeoElement& e);
    void ElementLine(const GeoElement& e);
    void ArcLines(const GeoElement& e, Motion motion);
    // GRBL: R arcs that its arithmetic cannot cut as one word are split at their middle.
    // longWay: the sign of the word (R-) when given, else from the sweep.
    void GrblRadiusArc(const GeoElement& e, Motion motion, int splits,
                       std::optional<bool> longWay = std::nullopt);
    void RadiusLine(const Point3& target, std::string_view word, double radius);
    void ChordLines(const GeoElement& e);
    void MoveLine(const Point3& target);
    // Where the written program has put the tool, and where it will put it for `target` (X, Y).
    Point3 WrittenPosition() const;
    Point3 WrittenTarget(const Point3& target) const;
    void Retract();
    void AppendMotion(Motion motion);
    // Appends word + N(target) in absolute output, word + N(target - position) in incremental
    // output; the position then becomes the value written (absolute) or advances by it
    // (incremental), so rounding never accumulates.
    void AppendCoordinate(std::string_view word, double target, double& position);
    void AppendWord(std::string_view word, double value);
    void AppendFeedIfDue();
    void EndLine();
    // Throws when the line being ended is longer than the controller reads.
    void CheckLineLength() const;
    void Emit(std::string_view bytes);
    void Flush();
    // The passes of the body, for the progress; 1 unless multiple Z passes.
    std::uint64_t PassCount() const;
    // Tells the progress how far the body got; throws GCodeWriteCancelled when it says stop.
    void ReportProgress();
    // Bytes written since the first pass began.
    std::uint64_t PassOffset() const { return emitted_ + buffer_.size() - passBegin_; }

    const GCodeSettings& settings_;
    const ProfileRules rules_;
    const bool threeAxis_;
    const CentreStyle centreStyle_;
    GrblUnits grblUnits_; // the units GRBL may read the numbers in (with rules_.Grbl)
    ByteSink sink_;
    std::string cuttingStartCode_; // "^M" already turned into CR LF
    std::string cuttingEndCode_;
    float feedrate_;
    float plungeRate_;

    Point3 lastEnd_;
    Position position_; // the tool position as the written numbers put it
    Motion motion_ = Motion::None;
    float currentFeed_ = 0;

    DigitPattern digits_;
    std::string feedWord_;   // "F" + the cutting feed as written
    std::string plungeWord_; // "F" + the plunge rate as written
    std::string buffer_;     // finished lines not yet handed to the sink
    std::string depthText_;  // absolute output: the approach and plunge lines of this walk's depth

    ByteSource readBack_;
    Progress* progress_;
    std::uint64_t walkSize_ = 0; // the elements of one walk
    std::uint64_t workSize_ = 0; // the elements of all passes
    std::uint64_t workDone_ = 0;
    std::uint64_t emitted_ = 0; // bytes handed to the sink
    // The first pass of an absolute multi-pass walk: where it began in the output, its length,
    // and where each pen-up's approach and plunge lines (depthLength_ bytes) begin in it.
    bool recording_ = false;
    std::uint64_t passBegin_ = 0;
    std::uint64_t passLength_ = 0;
    std::size_t depthLength_ = 0;
    std::vector<std::uint64_t> depthLines_;
    std::string window_; // a block of the first pass read back
    std::uint64_t windowBegin_ = 0;
};

} // namespace vexo
