// The fonts the TrueType conversion's chooser offers (the installed DejaVu fonts are TrueType,
// Cantarell is CFF) and the face a family name stands for.
#include "core/truetype/font_catalogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vexo {
namespace {

const InstalledFamily* Family(const std::vector<InstalledFamily>& families, const char* name) {
    const auto found = std::find_if(families.begin(), families.end(),
                                    [&](const InstalledFamily& f) { return f.Name == name; });
    return found != families.end() ? &*found : nullptr;
}

TEST(ConvertibleFonts, ListsTrueTypeFamiliesOnlyAndNamesTheirRegularFace) {
    const std::vector<InstalledFamily> families = ConvertibleFonts();
    EXPECT_EQ(Family(families, "Cantarell"), nullptr) << "CFF outlines cannot be converted";
    // A family name stands for its upright face, whatever order the styles come in.
    for (auto [name, file] :
         {std::pair{"DejaVu Sans", "/DejaVuSans.ttf"}, {"DejaVu Serif", "/DejaVuSerif.ttf"}}) {
        const InstalledFamily* family = Family(families, name);
        ASSERT_NE(family, nullptr) << name;
        ASSERT_GE(family->Faces.size(), 4u) << name;
        const InstalledFace& regular = family->Faces[RegularFaceIndex(family->Faces)];
        EXPECT_EQ(regular.Style, "Book") << name;
        EXPECT_TRUE(regular.FilePath.ends_with(file)) << regular.FilePath;
        EXPECT_FALSE(regular.IsBold() || regular.IsItalic()) << name;
        for (const InstalledFace& face : family->Faces) {
            EXPECT_TRUE(face.FilePath.ends_with(".ttf")) << face.FilePath;
        }
    }
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(),
            [](char x, char y) { return std::toupper(x) < std::toupper(y); });
    }));
}

struct RegularCase {
    const char* What;
    std::vector<InstalledFace> Faces; // Style, Weight, Slant, Width
    std::size_t Regular;
};

class RegularFace : public ::testing::TestWithParam<RegularCase> {};

TEST_P(RegularFace, IsUprightNormalWidthAndRegularWeight) {
    EXPECT_EQ(RegularFaceIndex(GetParam().Faces), GetParam().Regular) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegularFace,
    ::testing::Values(
        RegularCase{"oblique listed first", {{"Oblique", 80, 110}, {"Book", 80, 0}}, 1},
        RegularCase{
            "italics and bold first",
            {{"Bold Italic", 200, 100}, {"Italic", 80, 100}, {"Bold", 200, 0}, {"Book", 80, 0}},
            3},
        RegularCase{"condensed first", {{"Condensed", 80, 0, 87}, {"Book", 80, 0, 100}}, 1},
        RegularCase{
            "nearest weight", {{"Light", 50, 0}, {"Medium", 100, 0}, {"Regular", 80, 0}}, 2},
        RegularCase{"the name decides among equals", {{"Text", 80, 0}, {"Regular", 80, 0}}, 1},
        RegularCase{"italic only", {{"Italic", 80, 100}, {"Bold Italic", 200, 100}}, 0},
        RegularCase{"no faces", {}, 0}));

} // namespace
} // namespace vexo
