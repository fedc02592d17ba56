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

// Element kinds. 0 and 1 are both straight lines and every consumer treats them alike: 0 is what a
// builder that sets no kind produces, 1 is set explicitly (stroke commands, DXF import, project
// file). Arcs run from StartPt to EndPt around CenterPt.
enum ElementKind : std::uint8_t {
    KindLine = 0,
    KindLineExplicit = 1,
    KindArcCW = 2,
    KindArcCCW = 3,
};

struct GeoElement {
    std::uint8_t Kind = KindLine;
    Point3 StartPt;
    Point3 EndPt;
    Point3 CenterPt; // meaningful for arcs only; (0, 0, 0) for lines unless copied from elsewhere
    friend bool operator==(const GeoElement&, const GeoElement&) = default;
};

inline bool IsLine(const GeoElement& e) {
    return e.Kind < 2;
}
inline bool IsArc(const GeoElement& e) {
    return e.Kind == KindArcCW || e.Kind == KindArcCCW;
}

// An ordered list of elements. The documents number positions from 1; in code they are 0-based.
using GeometryList = std::vector<GeoElement>;

// An arc in explicit form (G-code output, DXF import, ArcToSegments).
struct ArcElement {
    Point3 StartPt;
    Point3 EndPt;
    Point3 CenterPt;
    double Radius = 0;          // non-negative from ToArcElement; signed into ArcCenterFromRadius
    std::int16_t Direction = 0; // 2 clockwise, 3 counter-clockwise (the Kind codes)
    friend bool operator==(const ArcElement&, const ArcElement&) = default;
};

struct Segment {
    Point3 StartPt;
    Point3 EndPt;
    friend bool operator==(const Segment&, const Segment&) = default;
};

} // namespace vexo
