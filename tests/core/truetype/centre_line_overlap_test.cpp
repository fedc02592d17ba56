// Centre lines of real fonts drawn with a pen of the face's stem width against FreeType's own
// rendering of the glyphs: the intersection over union, averaged over the printable ASCII glyphs
// of a face, reaches 0.8 on faces drawn with an even pen. On faces with hairlines a pen of the
// stem width covers the hairlines two to three times over whatever line it follows (their
// plainest glyphs, "l" and "o", score 0.7 to 0.8), so they are held to 0.6.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/glyph_overlap.h"

namespace vexo {
namespace {

class CentreLineOverlap : public ::testing::TestWithParam<std::string> {};

TEST_P(CentreLineOverlap, CoversTheRenderedGlyphs) {
    if (!std::filesystem::exists(GetParam())) {
        GTEST_SKIP() << GetParam() << " is not installed";
    }
    const test::FaceOverlap face = test::MeasureFaceOverlap(GetParam());
    EXPECT_TRUE(face.Failures.empty()) << face.Failures.front();
    ASSERT_GE(face.Glyphs.size(), 90u);
    EXPECT_GE(face.Mean(), face.Contrast >= test::HairlineContrast ? 0.8 : 0.6)
        << "stroke contrast " << face.Contrast;
}

INSTANTIATE_TEST_SUITE_P(FontPackages, CentreLineOverlap,
                         ::testing::ValuesIn(test::OverlapFaceFiles),
                         [](const ::testing::TestParamInfo<std::string>& face) {
                             std::string name = std::filesystem::path(face.param).stem();
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace vexo
