// Drawing extents, hit test and selection count over text objects.
#include "core/geometry/text_queries.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TextObject WithElements(GeometryList elements) {
    TextObject obj;
    obj.Elements = std::move(elements);
    return obj;
}

const GeoElement LineA{ElementKind::Line, {5, 5, 0}, {6, 7, 0}, {}};
const GeoElement LineB{ElementKind::Line, {-2, 8, 0}, {1, 9, 0}, {}};
// The counter-clockwise quarter circle of radius 2 about (10, 10) from (12, 10) to (10, 12).
const GeoElement Quarter{ElementKind::ArcCCW, {12, 10, 0}, {10, 12, 0}, {10, 10, 0}};

// An object without elements adds the origin to the box. The background quarter arc contributes
// its own box, (10, 10)-(12, 12), and not just its end points.
TEST(DrawingExtentsTest, SeedsAndWhatIsIncluded) {
    struct Case {
        const char* Name;
        std::vector<TextObject> Objects;
        GeometryList Background;
        Point3 Min, Max;
    };
    const Case cases[] = {
        {"nothing at all", {}, {}, {0, 0, 0}, {0, 0, 0}},
        {"first object without elements includes the origin",
         {TextObject{}, WithElements({LineA})},
         {},
         {0, 0, 0},
         {6, 7, 0}},
        {"first object's first element seeds", {WithElements({LineA})}, {}, {5, 5, 0}, {6, 7, 0}},
        {"objects and background",
         {WithElements({LineA}), WithElements({LineB})},
         {Quarter},
         {-2, 5, 0},
         {12, 12, 0}},
        {"background alone seeds from its arc's box", {}, {Quarter}, {10, 10, 0}, {12, 12, 0}},
        {"objects without elements and a background",
         {TextObject{}},
         {Quarter},
         {0, 0, 0},
         {12, 12, 0}},
    };
    for (const Case& c : cases) {
        const DrawingBox box = DrawingExtents(c.Objects, c.Background);
        EXPECT_EQ(box.ExtentsMin, c.Min) << c.Name;
        EXPECT_EQ(box.ExtentsMax, c.Max) << c.Name;
        // The document's drawing brings the box it measured when it was built.
        const DrawingBox measured = DrawingExtents(c.Objects, SharedGeometryList(c.Background));
        EXPECT_EQ(measured.ExtentsMin, c.Min) << c.Name << ", measured";
        EXPECT_EQ(measured.ExtentsMax, c.Max) << c.Name << ", measured";
    }
}

// Results are 1-based object indices, and -1 means nothing within 8 pixels, where the third
// argument is units per pixel. 2 units at 0.25 is exactly 8 pixels and hits, while at 0.2499 it is
// about 8.003 pixels and misses.
TEST(HitTestTextTest, NearestLaterWinsWithinEightPixels) {
    const GeoElement base{ElementKind::Line, {0, 0, 0}, {10, 0, 0}, {}};
    const GeoElement above{ElementKind::Line, {0, 4, 0}, {10, 4, 0}, {}};
    std::vector<TextObject> objects{WithElements({base}), WithElements({above})};
    const Point3 between{5, 2, 0}; // exactly 2 from both

    EXPECT_EQ(HitTestText(objects, between, 0.25), 2);    // a tie goes to the later object
    EXPECT_EQ(HitTestText(objects, between, 0.2499), -1); // just over 8 pixels away
    EXPECT_EQ(HitTestText(objects, {5, 1, 0}, 0.01), -1);
    EXPECT_EQ(HitTestText(objects, {5, 0.05, 0}, 0.01), 1); // 5 pixels away
    EXPECT_EQ(HitTestText(objects, {12, 4, 0}, 0.25), 2);   // beyond the end: distance 2

    objects.push_back(WithElements({Quarter}));
    // (11.5, 11.5) lies √4.5 ≈ 2.1213 from the centre, 0.1213 off the radius, which is about 0.6
    // pixels. (10, 8) is outside the sweep, and its nearer end (12, 10) is √8 ≈ 2.83 away, about
    // 14 pixels.
    EXPECT_EQ(HitTestText(objects, {11.5, 11.5, 0}, 0.2), 3); // radial distance 0.12
    EXPECT_EQ(HitTestText(objects, {10, 8, 0}, 0.2), -1);     // outside the sweep: 2.83 to an end
}

TEST(HitTestTextTest, NoElementsGivesZero) {
    // With no elements to measure, the answer is 0 rather than -1.
    EXPECT_EQ(HitTestText({}, {0, 0, 0}, 1), 0);
    EXPECT_EQ(HitTestText({TextObject{}, TextObject{}}, {100, 100, 0}, 0.001), 0);
}

TEST(CountSelectedTextTest, AnyNonZeroFlag) {
    std::vector<TextObject> objects(4);
    EXPECT_EQ(CountSelectedText(objects), 0);
    objects[0].Selected = FlagOn;
    // Any non-zero Selected value counts, not just FlagOn.
    objects[3].Selected = 1;
    EXPECT_EQ(CountSelectedText(objects), 2);
}

} // namespace
} // namespace vexo
