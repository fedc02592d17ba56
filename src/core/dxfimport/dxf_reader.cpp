#include "core/dxfimport/dxf_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/common/app_info.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/dxfimport/dxf_line_source.h"
#include "core/dxfimport/dxf_numbers.h"
#include "core/dxfimport/dxf_text_codes.h"
#include "core/dxfimport/element_chunks.h"
#include "core/dxfimport/ellipse_approximation.h"
#include "core/dxfimport/mtext_entity.h"
#include "core/dxfimport/mtext_wrap.h"
#include "core/dxfimport/spline_tessellation.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {

constexpr int ProgressInterval = 50;
constexpr double PointMark = 0.1; // half the length of each line of a POINT's cross
// Where the last point starts: far from anything so that the first VERTEX is never skipped.
constexpr double NoPoint = -999999;
// Group 230 of a TEXT seen from below: the text is mirrored left to right.
constexpr double TextFromBelow = -1;
// The longest knot vector a SPLINE can use: 32767 control points of order 6.
constexpr std::size_t MaxKnots = 32767 + 6;
// As many fit points as a SPLINE can have control points.
constexpr std::size_t MaxFitPoints = 32767;
// What a fault inside the file leaves behind and what the user can do.
constexpr const char* SkippedAdvice =
    ": that part of the drawing may be missing or wrong. Check it in the program that made the "
    "file.";

enum class EntityType {
    Other, // no entity yet, SEQEND's remaining pairs, and every type the reader does not know
    Point,
    Line,
    Polyline,
    Vertex,
    Seqend,
    LwPolyline,
    Spline,
    Ellipse,
    Arc,
    Circle,
    Text,
    MText,
};

EntityType TypeOf(std::string_view value) {
    struct Name {
        std::string_view Text;
        EntityType Type;
    };
    static constexpr Name Names[] = {
        {"LINE", EntityType::Line},
        {"ARC", EntityType::Arc},
        {"CIRCLE", EntityType::Circle},
        {"VERTEX", EntityType::Vertex},
        {"LWPOLYLINE", EntityType::LwPolyline},
        {"POLYLINE", EntityType::Polyline},
        {"SEQEND", EntityType::Seqend},
        {"POINT", EntityType::Point},
        {"SPLINE", EntityType::Spline},
        {"ELLIPSE", EntityType::Ellipse},
        {"TEXT", EntityType::Text},
        {"MTEXT", EntityType::MText},
    };
    for (const Name& name : Names) {
        if (EqualsUpper(value, name.Text)) {
            return name.Type;
        }
    }
    return EntityType::Other;
}

// A new text object as a TEXT entity starts it: no words, no height, no radius.
TextObject DefaultTextRecord() {
    TextObject text;
    text.Height = 0;
    text.Radius = 0;
    text.Text.clear();
    return text;
}

// Groups base, base + 10 and base + 20 are a point's X, Y and Z; false for any other group.
bool ReadPointGroup(int code, int base, std::string_view value, Point3& p) {
    if (code == base) {
        p.X = DxfNumber(value);
    } else if (code == base + 10) {
        p.Y = DxfNumber(value);
    } else if (code == base + 20) {
        p.Z = DxfNumber(value);
    } else {
        return false;
    }
    return true;
}

bool IsFinite(const Point3& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// The state of one read. Field names follow the groups they collect.
class DxfReader {
public:
    explicit DxfReader(const DxfImportContext& context)
        : context_(context), title_(AppTitle()), elements_(context.Tuning) {}

    // Reads every pair of the file; false when the progress answered no before the end.
    bool Read(DxfLineSource& source);
    // Hands what was read to the project: the background replaced, the new texts appended.
    void MoveInto(Project& project);
    DxfReadSummary Summary() const;

private:
    bool GoOn(const DxfLineSource& source, long long pass) const;
    void HandlePair(int code, std::string_view value);
    void FinishEntity();
    void FinishEntityBody();
    void Collect(int code, std::string_view value);
    void CollectGroup(int code, std::string_view value);
    bool CollectExtrusion(int code, std::string_view value);
    void CollectVertex(int code, std::string_view value);
    void CollectLine(int code, std::string_view value);
    void CollectPolyline(int code, std::string_view value);
    void CollectLwPolyline(int code, std::string_view value);
    void CollectEllipse(int code, std::string_view value);
    void CollectArc(int code, std::string_view value);
    void CollectText(int code, std::string_view value);
    void CollectSpline(int code, std::string_view value);
    void FinishVertex();
    void FinishSeqend();
    void FinishLwPolyline();
    void FinishArc();
    void FinishText();
    // Adds a text object in the default font, its lines broken to wrapWidth when that is positive.
    void AddText(TextObject text, double wrapWidth = 0);
    void AddLwVertex();

    void AddElement(ElementKind kind, const Point3& start, const Point3& end,
                    const Point3& centre = {});
    void AddLine(const Point3& start, const Point3& end) {
        AddElement(ElementKind::Line, start, end);
    }
    void AddBulgeArc(const Point3& start, const Point3& end, double bulge);
    // A polyline segment: a line without bulge, else a bulge arc.
    void AddSegment(const Point3& start, const Point3& end, double bulge) {
        if (bulge == 0) {
            AddLine(start, end);
        } else {
            AddBulgeArc(start, end, bulge);
        }
    }
    void ResetExtrusion() {
        extrusionX_ = 0;
        extrusionY_ = 0;
        extrusionZ_ = 0;
    }
    void AddRun(const std::vector<Point3>& points);
    // A fault: the description as the program has always given it, then a sentence that says
    // where it is and what to do.
    void Report(std::string_view description, std::uint64_t line, std::string_view detail);
    // A fault in the value of the current pair.
    void ReportAtPair(std::string_view description);
    static std::string LineText(std::uint64_t line);
    void NoteOutOfRange();
    bool AxesSwapped() const { return axisMode_ == 18 || axisMode_ == 19; }

    const DxfImportContext& context_;
    std::string title_;
    // Kept apart until the read ends, so that a read stopped halfway leaves the project as it was.
    ElementChunks elements_;
    std::vector<TextObject> texts_;

    bool foundStructure_ = false;
    struct RepeatedFault {
        std::string Description;
        std::uint64_t Count = 0; // after the one reported
        std::uint64_t LastLine = 0;
    };
    std::vector<RepeatedFault> repeatedFaults_;
    bool inSection_ = false;
    // The line of the pair 0/EOF read outside any section; 0 until then: a file without one was
    // cut off (or never finished by the program that wrote it).
    std::uint64_t endMarkerLine_ = 0;
    std::uint64_t lineNumber_ = 0; // of the line read last
    // The current pair, for the line, group code and value a fault names.
    int pairCode_ = 0;
    std::string pairValue_;
    std::uint64_t pairLine_ = 0;   // of the current pair's group code
    std::uint64_t entityLine_ = 0; // of the current entity's group code 0
    // Entities with an element dropped because a coordinate overflowed: how many, the line of
    // the first, and the line of the last, so that an entity counts once.
    std::uint64_t outOfRangeCount_ = 0;
    std::uint64_t outOfRangeFirst_ = 0;
    std::uint64_t outOfRangeLast_ = 0;

    bool inEntities_ = false;
    EntityType type_ = EntityType::Other;
    Point3 lastPoint_{NoPoint, NoPoint, NoPoint};
    double pendingBulge_ = 0;

    // POLYLINE and VERTEX
    Point3 polylineFirst_;
    bool polylineClosed_ = false;
    bool firstVertexToCome_ = false;
    bool firstPointToRecord_ = false;
    Point3 vertex_;
    double vertexBulge_ = 0;

    // LWPOLYLINE
    Point3 lwFirst_;
    Point3 lwPrevious_;
    Point3 lwCurrent_;
    bool lwClosed_ = false;
    bool lwVertexSeen_ = false;

    // Extrusion groups 210/220/230 and the axis mode they set (17 normal; 18 and 19 make LINE
    // and VERTEX swap their axes).
    std::int32_t extrusionX_ = 0;
    std::int32_t extrusionY_ = 0;
    std::int32_t extrusionZ_ = 0;
    std::int16_t axisMode_ = 17;

    Point3 lineStart_;
    Point3 lineEnd_;
    Point3 point_;
    Point3 centre_;
    double radius_ = 0;
    double startAngle_ = 0;
    double endAngle_ = 0;

    Point3 ellipseCentre_;
    Point3 ellipseMajorEnd_;
    double ellipseRatio_ = 0;
    double ellipseStart_ = 0;
    double ellipseEnd_ = 0;

    std::vector<Point3> controls_;
    std::int16_t splineDegree_ = 0;
    std::size_t fillIndex_ = 0;
    bool splineOverfilled_ = false; // reported once per SPLINE
    std::vector<double> knots_;
    std::vector<double> weights_;
    std::vector<Point3> fitPoints_;

    TextObject text_ = DefaultTextRecord();
    MTextEntity mtext_;
};

void DxfReader::Report(std::string_view description, std::uint64_t line, std::string_view detail) {
    // A damaged drawing repeats the same fault many times: the first is told with its place, the
    // others are counted for the summary.
    for (RepeatedFault& fault : repeatedFaults_) {
        if (fault.Description == description) {
            ++fault.Count;
            fault.LastLine = line;
            return;
        }
    }
    repeatedFaults_.push_back({std::string(description), 0, 0});
    // The routine's own text first, then where in the file and what the user can do about it.
    const std::string text = std::string(description) + "\r\n" + std::string(detail);
    context_.Messages.Warning(title_, ErrorMessageText("LoadDXFBackGroundFile", "!", text));
}

std::string DxfReader::LineText(std::uint64_t line) {
    return "line " + FormatInteger(static_cast<long long>(line));
}

void DxfReader::ReportAtPair(std::string_view description) {
    Report(description, pairLine_ + 1,
           "At " + LineText(pairLine_ + 1) + ", the value \"" + pairValue_ + "\" of group code " +
               FormatInteger(pairCode_) + SkippedAdvice);
}

void DxfReader::NoteOutOfRange() {
    if (outOfRangeCount_ > 0 && outOfRangeLast_ == entityLine_) {
        return;
    }
    if (outOfRangeCount_ == 0) {
        outOfRangeFirst_ = entityLine_;
    }
    ++outOfRangeCount_;
    outOfRangeLast_ = entityLine_;
}

DxfReadSummary DxfReader::Summary() const {
    DxfReadSummary summary;
    summary.FoundDxfStructure = foundStructure_;
    summary.EndedEarlyAt = endMarkerLine_ != 0 ? 0 : std::max<std::uint64_t>(lineNumber_, 1);
    if (outOfRangeCount_ == 1) {
        summary.Warnings.push_back("1 entity with coordinates out of range was skipped, at line " +
                                   FormatInteger(static_cast<long long>(outOfRangeFirst_)));
    } else if (outOfRangeCount_ > 1) {
        summary.Warnings.push_back(
            FormatInteger(static_cast<long long>(outOfRangeCount_)) +
            " entities with coordinates out of range were skipped, the first at line " +
            FormatInteger(static_cast<long long>(outOfRangeFirst_)));
    }
    for (const RepeatedFault& fault : repeatedFaults_) {
        if (fault.Count > 0) {
            summary.Warnings.push_back(FormatInteger(static_cast<long long>(fault.Count)) +
                                       (fault.Count == 1 ? " more fault" : " more faults") +
                                       " of the same kind (" + fault.Description +
                                       "), the last at " + LineText(fault.LastLine));
        }
    }
    return summary;
}

bool DxfReader::GoOn(const DxfLineSource& source, long long pass) const {
    return pass % ProgressInterval != 0 || context_.ReadProgress == nullptr ||
           context_.ReadProgress->Report(source.BytesRead(), source.FileSize());
}

bool DxfReader::Read(DxfLineSource& source) {
    std::string_view line;
    int code = 0;
    for (long long pass = 1;; ++pass) {
        if (!GoOn(source, pass)) {
            return false;
        }
        if (!source.Next(line)) {
            break;
        }
        ++lineNumber_;
        const std::string_view codeText = TrimSpaces(line);
        if (codeText.empty()) {
            continue;
        }
        pairLine_ = lineNumber_;
        try {
            code = DxfInteger(codeText);
        } catch (const std::exception& error) {
            // The code of the pair before stays in force.
            Report(error.what(), pairLine_,
                   "At " + LineText(pairLine_) + ", the group code \"" +
                       std::string(codeText.substr(0, 40)) + "\"" + SkippedAdvice);
        }
        if (!source.Next(line)) {
            if (!source.Failed()) {
                Report("Input past end of file", lineNumber_,
                       "The file ends at " + LineText(lineNumber_) + " after the group code " +
                           FormatInteger(code) +
                           " without its value: it may be cut off. Save or copy it again.");
            }
            break;
        }
        ++lineNumber_;
        HandlePair(code, TrimSpaces(line));
    }
    if (source.Failed()) {
        Report(std::generic_category().message(EIO), lineNumber_,
               "Reading stopped after " + LineText(lineNumber_) +
                   ". Check that the file can be read, or copy it to this computer again.");
    }
    return true;
}

void DxfReader::MoveInto(Project& project) {
    project.BackgroundDrawing = {}; // freed before the new list is unpacked
    project.BackgroundDrawing = elements_.Take();
    for (TextObject& text : texts_) {
        project.TextObjects.push_back(std::move(text));
    }
    texts_.clear();
}

void DxfReader::HandlePair(int code, std::string_view value) {
    pairCode_ = code;
    pairValue_.assign(value.substr(0, 40));
    if (code == 0 && (EqualsUpper(value, "SECTION") || EqualsUpper(value, "EOF"))) {
        foundStructure_ = true;
        if (EqualsUpper(value, "SECTION")) {
            inSection_ = true;
        } else if (!inSection_ && endMarkerLine_ == 0) {
            endMarkerLine_ = pairLine_;
        }
    }
    if (code == 0 && EqualsUpper(value, "ENDSEC")) {
        inSection_ = false;
        if (inEntities_) {
            FinishEntity();
            // Finished once: a later ENTITIES section must not finish it again.
            type_ = EntityType::Other;
        }
        inEntities_ = false;
    }
    if (code == 2 && EqualsUpper(value, "ENTITIES")) {
        inEntities_ = true;
    }
    if (!inEntities_) {
        return;
    }
    if (code == 0) {
        FinishEntity();
        type_ = TypeOf(value);
        entityLine_ = pairLine_;
        lwClosed_ = false;
        lwVertexSeen_ = false;
    }
    try {
        Collect(code, value);
    } catch (const std::exception& error) {
        ReportAtPair(error.what());
    }
}

bool DxfReader::CollectExtrusion(int code, std::string_view value) {
    switch (code) {
    case 210:
        extrusionX_ = DxfInteger(value);
        if (extrusionX_ != 0) {
            axisMode_ = 19;
        }
        return true;
    case 220:
        extrusionY_ = DxfInteger(value);
        if (extrusionY_ != 0) {
            axisMode_ = 18;
        }
        return true;
    case 230:
        extrusionZ_ = DxfInteger(value);
        if (extrusionZ_ != 0) {
            axisMode_ = 17;
        }
        return true;
    default:
        return false;
    }
}

void DxfReader::Collect(int code, std::string_view value) {
    switch (type_) {
    case EntityType::Other:
        return;
    case EntityType::Text:
        CollectText(code, value); // TEXT reads its group 230 itself (seen from below)
        return;
    case EntityType::MText:
        mtext_.Collect(code, value);
        return;
    case EntityType::Seqend:
        FinishSeqend(); // the pair 0/SEQEND itself; the rest of the entity is ignored
        return;
    case EntityType::Polyline:
        firstVertexToCome_ = true; // every pair of the POLYLINE header sets both
        firstPointToRecord_ = true;
        break;
    default:
        break;
    }
    if (!CollectExtrusion(code, value)) {
        CollectGroup(code, value);
    }
}

void DxfReader::CollectGroup(int code, std::string_view value) {
    switch (type_) {
    case EntityType::Point:
        ReadPointGroup(code, 10, value, point_);
        break;
    case EntityType::Vertex:
        CollectVertex(code, value);
        break;
    case EntityType::Line:
        CollectLine(code, value);
        break;
    case EntityType::Polyline:
        CollectPolyline(code, value);
        break;
    case EntityType::LwPolyline:
        CollectLwPolyline(code, value);
        break;
    case EntityType::Spline:
        CollectSpline(code, value);
        break;
    case EntityType::Ellipse:
        CollectEllipse(code, value);
        break;
    case EntityType::Arc:
    case EntityType::Circle:
        CollectArc(code, value);
        break;
    default:
        break;
    }
}

void DxfReader::CollectVertex(int code, std::string_view value) {
    if (!ReadPointGroup(code, 10, value, vertex_) && code == 42) {
        vertexBulge_ = DxfNumber(value);
    }
}

void DxfReader::CollectLine(int code, std::string_view value) {
    if (!ReadPointGroup(code, 10, value, lineStart_)) {
        ReadPointGroup(code, 11, value, lineEnd_);
    }
}

void DxfReader::CollectPolyline(int code, std::string_view value) {
    if (code == 70 && (DxfInteger(value) & 1) != 0) {
        polylineClosed_ = true;
    }
}

void DxfReader::CollectLwPolyline(int code, std::string_view value) {
    switch (code) {
    case 70:
        if ((DxfInteger(value) & 1) != 0) {
            lwClosed_ = true;
        }
        break;
    case 42:
        pendingBulge_ = DxfNumber(value);
        break;
    case 10:
        (lwVertexSeen_ ? lwCurrent_ : lwFirst_).X = DxfNumber(value);
        break;
    case 20:
        if (!lwVertexSeen_) {
            lwFirst_.Y = DxfNumber(value);
            lwPrevious_ = lwFirst_;
            lastPoint_ = lwFirst_;
            lwVertexSeen_ = true;
        } else {
            lwCurrent_.Y = DxfNumber(value);
            AddLwVertex();
        }
        break;
    default:
        break;
    }
}

void DxfReader::CollectEllipse(int code, std::string_view value) {
    switch (code) {
    case 10:
        ellipseCentre_.X = DxfNumber(value);
        break;
    case 20:
        ellipseCentre_.Y = DxfNumber(value);
        break;
    case 11: // the major axis end is relative to the centre, which comes first
        ellipseMajorEnd_.X = DxfNumber(value) + ellipseCentre_.X;
        break;
    case 21:
        ellipseMajorEnd_.Y = DxfNumber(value) + ellipseCentre_.Y;
        break;
    case 40:
        ellipseRatio_ = DxfNumber(value);
        break;
    case 41:
        ellipseStart_ = DxfNumber(value) / DegToRad;
        break;
    case 42:
        ellipseEnd_ = DxfNumber(value) / DegToRad;
        break;
    default:
        break;
    }
}

// ARC and CIRCLE share their groups; a CIRCLE ignores the angles.
void DxfReader::CollectArc(int code, std::string_view value) {
    if (ReadPointGroup(code, 10, value, centre_)) {
        return;
    }
    const bool arc = type_ == EntityType::Arc;
    if (code == 40) {
        radius_ = DxfNumber(value);
    } else if (code == 50 && arc) {
        startAngle_ = DxfNumber(value);
    } else if (code == 51 && arc) {
        endAngle_ = DxfNumber(value);
    }
}

void DxfReader::AddLwVertex() {
    AddSegment(lwPrevious_, lwCurrent_, pendingBulge_);
    pendingBulge_ = 0;
    lastPoint_ = lwCurrent_;
    lwPrevious_ = lwCurrent_;
}

void DxfReader::CollectSpline(int code, std::string_view value) {
    switch (code) {
    case 71:
        splineDegree_ = ToInt16(DxfNumber(value));
        break;
    case 73: {
        const std::int16_t count = ToInt16(DxfNumber(value));
        controls_.assign(count > 0 ? static_cast<std::size_t>(count) : 0, Point3{});
        fillIndex_ = 0;
        if (count < 0) {
            throw std::out_of_range("Subscript out of range");
        }
        break;
    }
    case 10:
    case 20: {
        const double number = DxfNumber(value);
        if (fillIndex_ >= controls_.size()) {
            // More control points than the count: reported once for the entity.
            if (!splineOverfilled_) {
                splineOverfilled_ = true;
                throw std::out_of_range("Subscript out of range");
            }
            return;
        }
        if (code == 10) {
            controls_[fillIndex_].X = number;
        } else {
            controls_[fillIndex_].Y = number;
            ++fillIndex_;
        }
        break;
    }
    case 11:
    case 21:
        // Fit points, used only when the SPLINE gives no control points.
        if (code == 11 && fitPoints_.size() < MaxFitPoints) {
            fitPoints_.push_back({DxfNumber(value), 0, 0});
        } else if (code == 21 && !fitPoints_.empty()) {
            fitPoints_.back().Y = DxfNumber(value);
        }
        break;
    case 40:
        if (knots_.size() <= MaxKnots) {
            knots_.push_back(DxfNumber(value));
        }
        break;
    case 41:
        if (weights_.size() <= controls_.size()) {
            weights_.push_back(DxfNumber(value));
        }
        break;
    default:
        break;
    }
}

void DxfReader::FinishEntity() {
    try {
        FinishEntityBody();
    } catch (const std::exception& error) {
        Report(error.what(), entityLine_,
               "In the entity that begins at " + LineText(entityLine_) + SkippedAdvice);
    }
    switch (type_) {
    case EntityType::Point:
    case EntityType::Line:
    case EntityType::Vertex:
    case EntityType::LwPolyline:
    case EntityType::Arc:
        break; // an ARC without its own 210-230 uses the values left by these
    default:
        ResetExtrusion();
        break;
    }
}

void DxfReader::FinishEntityBody() {
    switch (type_) {
    case EntityType::Point: {
        const Point3 p = point_;
        AddLine({p.X - PointMark, p.Y, p.Z}, {p.X + PointMark, p.Y, p.Z});
        AddLine({p.X, p.Y - PointMark, p.Z}, {p.X, p.Y + PointMark, p.Z});
        lastPoint_ = p;
        break;
    }
    case EntityType::Line:
        if (AxesSwapped()) {
            AddLine({lineStart_.Z, lineStart_.X, lineStart_.Y},
                    {lineEnd_.Z, lineEnd_.X, lineEnd_.Y});
        } else {
            AddLine(lineStart_, lineEnd_);
        }
        lastPoint_ = lineEnd_;
        break;
    case EntityType::Vertex:
        FinishVertex();
        break;
    case EntityType::LwPolyline:
        FinishLwPolyline();
        break;
    case EntityType::Spline: {
        // The knots and weights belong to this SPLINE only; the order and points stay.
        std::vector<double> knots = std::move(knots_);
        std::vector<double> weights = std::move(weights_);
        std::vector<Point3> fitPoints = std::move(fitPoints_);
        knots_.clear();
        weights_.clear();
        fitPoints_.clear();
        splineOverfilled_ = false;
        if (controls_.size() < 2 && fitPoints.size() >= 2) {
            // Drawn through its fit points; a run of its own, not joined to the last point.
            AddRun(InterpolateFitPoints(fitPoints));
            break;
        }
        const int order = SplineOrder(splineDegree_, static_cast<int>(controls_.size()));
        AddRun(TessellateSpline(controls_, order, knots, weights));
        break;
    }
    case EntityType::Ellipse:
        AddRun(ApproximateEllipse(ellipseCentre_, ellipseMajorEnd_, ellipseRatio_, ellipseStart_,
                                  ellipseEnd_));
        break;
    case EntityType::Arc:
        FinishArc();
        break;
    case EntityType::Circle: {
        const Point3 start{centre_.X + radius_, centre_.Y, centre_.Z};
        AddElement(ElementKind::ArcCCW, start, start, centre_);
        lastPoint_ = start;
        break;
    }
    case EntityType::Text:
        FinishText();
        break;
    case EntityType::MText: {
        const double width = mtext_.ReferenceWidth();
        AddText(mtext_.Finish(), width);
        break;
    }
    default:
        break;
    }
}

void DxfReader::FinishVertex() {
    Point3 p = vertex_;
    if (AxesSwapped()) {
        p = {vertex_.Z, vertex_.X, vertex_.Y};
    }
    const double bulge = vertexBulge_;
    vertexBulge_ = 0; // each vertex's bulge is its own group 42
    if (firstPointToRecord_) {
        polylineFirst_ = p;
        firstPointToRecord_ = false;
    }
    if (pendingBulge_ == 0) {
        if (p == lastPoint_) {
            firstVertexToCome_ = false; // a repeated vertex: skipped, its bulge ignored
            return;
        }
        if (firstVertexToCome_) {
            firstVertexToCome_ = false;
        } else {
            AddLine(lastPoint_, p);
        }
    } else {
        AddBulgeArc(lastPoint_, p, pendingBulge_);
    }
    lastPoint_ = p;
    pendingBulge_ = bulge;
}

void DxfReader::FinishSeqend() {
    if (polylineClosed_) {
        AddSegment(lastPoint_, polylineFirst_, pendingBulge_);
        polylineClosed_ = false;
    }
    firstVertexToCome_ = false;
    pendingBulge_ = 0;
    type_ = EntityType::Other;
    axisMode_ = 17;
    ResetExtrusion();
}

void DxfReader::FinishLwPolyline() {
    if (lwClosed_) {
        AddSegment(lastPoint_, lwFirst_, pendingBulge_);
        lastPoint_ = lwFirst_;
        lwPrevious_ = lwFirst_;
    }
    pendingBulge_ = 0;
}

void DxfReader::FinishArc() {
    ArcElement arc;
    arc.CenterPt = centre_;
    arc.Radius = radius_;
    arc.StartPt = {startAngle_, 0, centre_.Z};
    arc.EndPt = {endAngle_, 0, centre_.Z};
    ArcEndsFromAngles(arc);
    lastPoint_ = arc.EndPt;
    Point3 start = arc.StartPt;
    Point3 end = arc.EndPt;
    Point3 centre = centre_;
    ElementKind kind = ElementKind::ArcCCW;
    // Seen from below (extrusion (0, 0, negative)), the arc is mirrored left to right.
    if (extrusionX_ == 0 && extrusionY_ == 0 && extrusionZ_ < 0) {
        start.X = -start.X;
        end.X = -end.X;
        centre.X = -centre.X;
        kind = ElementKind::ArcCW;
    }
    AddElement(kind, start, end, centre);
}

void DxfReader::CollectText(int code, std::string_view value) {
    switch (code) {
    case 1:
        text_.Text = std::string(value); // the user's words keep their letter case
        break;
    case 10:
        text_.XLocation = DxfNumber(value);
        break;
    case 20:
        text_.YLocation = DxfNumber(value);
        break;
    case 40:
        text_.Height = DxfNumber(value);
        break;
    case 50:
        text_.Angle = DxfNumber(value);
        break;
    case 71: {
        const double flags = DxfNumber(value);
        if (flags == 2) {
            text_.Mirror = TextMirror::X;
        } else if (flags == 4) {
            text_.Mirror = TextMirror::Y;
        }
        break;
    }
    case 230:
        if (DxfNumber(value) == TextFromBelow) {
            text_.Mirror = TextMirror::X;
            text_.Align = 9;
            text_.XLocation = -text_.XLocation;
        }
        break;
    default:
        break;
    }
}

void DxfReader::FinishText() {
    TextObject text = std::move(text_);
    text_ = DefaultTextRecord();
    text.Text = DecodePercentCodes(text.Text);
    AddText(std::move(text));
}

void DxfReader::AddText(TextObject text, double wrapWidth) {
    text.Font = JoinPath(context_.ProgramFolder, "default.chr");
    if (wrapWidth > 0 && context_.MeasureLine) {
        text.Text = WrapLines(text.Text, wrapWidth, [this, &text](std::string_view line) {
            return context_.MeasureLine(text, line);
        });
    }
    if (context_.LayOutText) {
        context_.LayOutText(text);
    }
    texts_.push_back(std::move(text));
}

void DxfReader::AddElement(ElementKind kind, const Point3& start, const Point3& end,
                           const Point3& centre) {
    // A computed point can overflow (a bulge of 1e300, a huge ratio); such an element is
    // dropped so that no non-finite coordinate reaches the drawing or the project file, and the
    // entity is counted for the summary.
    if (!IsFinite(start) || !IsFinite(end) || !IsFinite(centre)) {
        NoteOutOfRange();
        return;
    }
    elements_.Add(GeoElement{kind, start, end, centre});
}

void DxfReader::AddBulgeArc(const Point3& start, const Point3& end, double bulge) {
    // Through the radius, as drawings have always been read here: imported coordinates stay as
    // they were to the last bit.
    ArcElement arc;
    arc.Direction = bulge > 0 ? ElementKind::ArcCCW : ElementKind::ArcCW;
    bulge = std::fabs(bulge);
    arc.Radius = Distance(start, end) / 4 * (1 / bulge + bulge);
    if (bulge > 1) {
        arc.Radius = -arc.Radius; // more than half a circle: the centre is on the other side
    }
    arc.StartPt = start;
    arc.EndPt = end;
    ArcCenterFromRadius(arc);
    AddElement(arc.Direction, start, end, arc.CenterPt);
}

void DxfReader::AddRun(const std::vector<Point3>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        AddLine(points[i - 1], points[i]);
    }
    if (!points.empty()) {
        lastPoint_ = points.back();
    }
}

} // namespace

bool IsBinaryDXF(const std::string& path) {
    DxfLineSource source(path);
    std::string_view line;
    if (!source.IsOpen() || !source.Next(line)) {
        return false;
    }
    return ToUpperAscii(line).find("BINARY") != std::string::npos;
}

namespace {

Result<DxfReadSummary> ReadFrom(DxfLineSource& source, const std::string& path, Project& project,
                                const DxfImportContext& context) {
    DxfReader reader(context);
    if (!reader.Read(source)) {
        return Status::Fail(StatusKind::Cancelled, "stopped by the user", path);
    }
    reader.MoveInto(project);
    return reader.Summary();
}

} // namespace

Result<DxfReadSummary> ReadDXFFile(const std::string& path, Project& project,
                                   const DxfImportContext& context) {
    if (path.empty() || !PathExists(path)) {
        return Status::Fail(StatusKind::NotFound, "no such file", path);
    }
    DxfLineSource source(path);
    if (!source.IsOpen()) {
        const int error = errno;
        return Status::Fail(StatusKind::Input,
                            std::generic_category().message(error != 0 ? error : EISDIR), path);
    }
    return ReadFrom(source, path, project, context);
}

Status CheckDXFImportFile(const std::string& path) {
    if (path.empty() || !PathExists(path)) {
        return Status::Fail(StatusKind::NotFound, "no such file", path);
    }
    if (IsBinaryDXF(path)) {
        return Status::Fail(StatusKind::Unsupported, std::string(BinaryDxfReason), path);
    }
    return Status::Success();
}

std::string EndedEarlyReason(std::uint64_t line) {
    return "ends early at line " + FormatInteger(static_cast<long long>(line)) +
           "; it may be cut off. Nothing was imported.";
}

Status CheckDXFImportRead(const DxfReadSummary& summary, const std::string& path) {
    if (!summary.FoundDxfStructure) {
        return Status::Fail(StatusKind::Input, std::string(NotDxfReason), path);
    }
    if (summary.EndedEarlyAt != 0) {
        return Status::Fail(StatusKind::Input, EndedEarlyReason(summary.EndedEarlyAt), path);
    }
    return Status::Success();
}

Result<DxfReadSummary> ImportDXFFile(const std::string& path, Project& project,
                                     const DxfImportContext& context) {
    if (Status refused = CheckDXFImportFile(path); !refused) {
        return refused;
    }
    Result<DxfReadSummary> read = ReadDXFFile(path, project, context);
    if (!read) {
        return read;
    }
    if (Status refused = CheckDXFImportRead(read.Value(), path); !refused) {
        return refused;
    }
    return read;
}

Result<DxfReadSummary> ReadDXFBytes(std::string_view bytes, Project& project,
                                    const DxfImportContext& context) {
    DxfLineSource source(BytesInMemory{bytes});
    return ReadFrom(source, {}, project, context);
}

} // namespace vexo
