// The G-code body writer: one object per generation, owning the modal state of the program it
// writes (last end point, tool position, motion word, feed in force, pass depth) and its number
// pattern. It streams finished bytes to a sink, so the body is never held whole in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/number_format.h"
#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"
#include "core/output/byte_sink.h"
#include "core/output/gcode_settings.h"

namespace vexo {

class GCodeWriter {
public:
    GCodeWriter(const GCodeSettings& settings, ByteSink sink);

    // Writes the body for the objects' Elements in list order. Throws std::exception on invalid
    // options (a multi-pass walk that would never reach the depth) and on a non-finite number;
    // what the sink received by then must be discarded.
    void WriteBody(const std::vector<TextObject>& objects);

    const std::string& Pattern() const { return pattern_; }

private:
    struct Position {
        double X = 0;
        double Y = 0;
        double Z = 0;
    };
    enum class Motion { None, G01, G02, G03 };

    void Walk(const std::vector<TextObject>& objects, double depth);
    void WriteMultiPass(const std::vector<TextObject>& objects);
    void PenUpThreeAxis(const GeoElement& e, double depth);
    void PenUpTwoAxis(const GeoElement& e);
    void ElementLine(const GeoElement& e);
    void Retract();
    void AppendMotion(Motion motion);
    // Appends word + N(target) in absolute output, word + N(target - position) in incremental
    // output; the position then advances by the value written, so rounding never accumulates.
    void AppendCoordinate(std::string_view word, double target, double& position);
    void AppendWord(std::string_view word, double value);
    void AppendFeedIfDue();
    void EndLine();
    void Flush();

    const GCodeSettings& settings_;
    ByteSink sink_;
    std::string pattern_;
    std::string cuttingStartCode_; // "^M" already turned into CR LF
    std::string cuttingEndCode_;
    float feedrate_;
    float plungeRate_;

    Point3 lastEnd_;
    Position position_;
    Motion motion_ = Motion::None;
    float currentFeed_ = 0;

    DigitPattern digits_;
    std::string feedWord_;   // "F" + the cutting feed as written
    std::string plungeWord_; // "F" + the plunge rate as written
    std::string buffer_;     // finished lines not yet handed to the sink
};

} // namespace vexo
