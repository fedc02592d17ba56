// The geometry records: everything drawn, engraved or exported is a list of straight lines,
// clockwise arcs and counter-clockwise arcs in drawing units. Y points up (as on paper); the
// screen flips it when drawing.
#pragma once

#include <cstdint>
#include <vector>

namespace vexo {

struct Point3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
    friend bool operator==(const Point3&, const Point3&) = default;
};

// What an element is: a closed set. The files that carry elements spell the kinds their own way
// (the project file's LINE, ARC_CW and ARC_CCW keys, DXF entities, the strokes and arcs of a CHR
// definition), and only their readers and writers map those spellings to and from these values. A
// reader drops an element whose kind it does not know instead of guessing one, so no other value
// ever exists in memory and every consumer can switch over exactly these three. Arcs run from
// StartPt to EndPt around CenterPt.
enum class ElementKind : std::uint8_t {
    Line,
    ArcCW,  // clockwise
    ArcCCW, // counter-clockwise
};

struct GeoElement {
    ElementKind Kind = ElementKind::Line;
    Point3 StartPt;
    Point3 EndPt;
    Point3 CenterPt; // meaningful for arcs only; (0, 0, 0) for lines unless copied from elsewhere
    friend bool operator==(const GeoElement&, const GeoElement&) = default;
};

inline bool IsLine(const GeoElement& e) {
    return e.Kind == ElementKind::Line;
}
inline bool IsArc(const GeoElement& e) {
    return !IsLine(e);
}

// The other direction of an arc kind; a line stays a line.
inline ElementKind Reversed(ElementKind kind) {
    switch (kind) {
    case ElementKind::ArcCW:
        return ElementKind::ArcCCW;
    case ElementKind::ArcCCW:
        return ElementKind::ArcCW;
    case ElementKind::Line:
        break;
    }
    return ElementKind::Line;
}

// An ordered list of elements, indexed from 0. Positions kept for the editor (the text object shown
// in the settings panel, the one nearest to a click) count from 1 instead, so that 0 can mean
// "none" without a separate flag.
using GeometryList = std::vector<GeoElement>;

// An arc in explicit form (G-code output, DXF import, ArcToSegments).
struct ArcElement {
    Point3 StartPt;
    Point3 EndPt;
    Point3 CenterPt;
    double Radius = 0; // non-negative from ToArcElement; signed into ArcCenterFromRadius
    ElementKind Direction = ElementKind::ArcCCW; // ArcCW or ArcCCW
    friend bool operator==(const ArcElement&, const ArcElement&) = default;
};

struct Segment {
    Point3 StartPt;
    Point3 EndPt;
    friend bool operator==(const Segment&, const Segment&) = default;
};

} // namespace vexo
