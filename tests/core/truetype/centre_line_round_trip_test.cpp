// Round trip on designed single-stroke letters: every printable glyph of two shipped Hershey faces
// is thickened with a round pen to 8% of the capital height, converted back to centre lines, and
// compared with its own strokes. No stroke may be lost or invented, and the mean distances both
// ways stay within 5% of the pen width over each face.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/centre_line_quality.h"

namespace vexo {
namespace {

class CentreLineRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(CentreLineRoundTrip, ThickenedHersheyGlyphsComeBack) {
    const test::RoundTrip trip =
        test::HersheyRoundTrip(std::string(VEXO_BUILD_PROGRAM_DIR) + "/Fonts/" + GetParam());
    EXPECT_TRUE(trip.Failures.empty()) << trip.Failures.front();
    ASSERT_GE(trip.Glyphs.size(), 90u);
    const double w = trip.Width;
    for (const test::RoundTripGlyph& g : trip.Glyphs) {
        const char c = static_cast<char>(g.Code);
        EXPECT_LE(g.Distances.MaxFromReference, 0.5 * w) << "a stroke of '" << c << "' is lost";
        // An end extended to the outline overshoots the stroke's end by half a pen width.
        EXPECT_LE(g.Distances.MaxFromResult, 0.55 * w) << "'" << c << "' has an invented stroke";
    }
    EXPECT_LE(trip.Face.MeanFromReference(), 0.05 * w);
    EXPECT_LE(trip.Face.MeanFromResult(), 0.05 * w);
}

INSTANTIATE_TEST_SUITE_P(ShippedFaces, CentreLineRoundTrip,
                         ::testing::Values("simplex_sans.chr", "simplex_roman.chr"));

} // namespace
} // namespace vexo
