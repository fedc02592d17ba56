#include "core/output/dxf_entities.h"

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {

// At least one integer digit and 1 to 12 decimals.
constexpr std::string_view DXFPattern = "######0.0###########";
constexpr std::size_t FlushSize = 1 << 16;

std::string Dxf(double value) {
    return FormatNumber(value, DXFPattern);
}

} // namespace

DXFEntityWriter::DXFEntityWriter(std::string centerPattern, ByteSink sink)
    : centerPattern_(std::move(centerPattern)), sink_(std::move(sink)) {}

void DXFEntityWriter::WriteEntities(const std::vector<TextObject>& objects) {
    handle_ = 1;
    for (const TextObject& object : objects) {
        for (const GeoElement& e : object.Elements) {
            WriteElement(e);
            ++handle_;
        }
    }
    Flush();
}

void DXFEntityWriter::WriteElement(const GeoElement& e) {
    if (IsLine(e)) {
        Group(" 0", "LINE");
        Group(" 8", "DEFAULT");
        Group(" 5", FormatHex(handle_));
        Group(" 10", Dxf(e.StartPt.X));
        Group(" 20", Dxf(e.StartPt.Y));
        Group(" 30", "0.0");
        Group(" 11", Dxf(e.EndPt.X));
        Group(" 21", Dxf(e.EndPt.Y));
        Group(" 31", "0.0");
        return;
    }
    const bool circle = e.StartPt.X == e.EndPt.X && e.StartPt.Y == e.EndPt.Y;
    Group(" 0", circle ? "CIRCLE" : "ARC");
    Group(" 8", "DEFAULT");
    Group(" 5", FormatHex(handle_));
    Group(" 10", FormatNumber(e.CenterPt.X, centerPattern_));
    Group(" 20", FormatNumber(e.CenterPt.Y, centerPattern_));
    Group(" 30", "0.0");
    Group(" 40", Dxf(Distance(e.CenterPt, e.StartPt)));
    if (circle) {
        return;
    }
    const double startAngle = AngleToPoint(e.CenterPt, e.StartPt) / DegToRad;
    const double endAngle = AngleToPoint(e.CenterPt, e.EndPt) / DegToRad;
    // A DXF arc always runs counter-clockwise from group 50 to group 51.
    const bool clockwise = e.Kind == ElementKind::ArcCW;
    Group(" 50", Dxf(clockwise ? endAngle : startAngle));
    Group(" 51", Dxf(clockwise ? startAngle : endAngle));
}

void DXFEntityWriter::Group(std::string_view code, std::string_view value) {
    buffer_ += code;
    buffer_ += CRLF;
    buffer_ += value;
    buffer_ += CRLF;
    if (buffer_.size() >= FlushSize) {
        Flush();
    }
}

void DXFEntityWriter::Flush() {
    if (!buffer_.empty()) {
        sink_(buffer_);
        buffer_.clear();
    }
}

std::string BuildDXFEntities(const std::vector<TextObject>& objects,
                             const std::string& numberPattern) {
    std::string text;
    DXFEntityWriter writer(numberPattern, AppendingTo(text));
    writer.WriteEntities(objects);
    return text;
}

} // namespace vexo
