// The editor's DXF import read on its own: TEXT and MTEXT entities laid out in the shipped default
// font.
#include <gtest/gtest.h>

#include "core/common/number_format.h"
#include "core/dxfimport/dxf_import_job.h"
#include "core/geometry/geometry_ops.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

DxfImportResult Read(const std::string& path) {
    NoProgress progress;
    return ReadDxfForImport(path, BuildProgramFolder(), progress, NoSystemTuning());
}

TEST(ReadDxfForImport, TextIsLaidOutInTheDefaultFontAndSeenFromBelowIsItsMirrorImage) {
    TempDir dir;
    const std::string path = dir.Write("texts.dxf", EntitiesFile({{0, "TEXT"},
                                                                  {1, "Ab1"},
                                                                  {10, "10"},
                                                                  {20, "5"},
                                                                  {40, "2"},
                                                                  {0, "TEXT"},
                                                                  {1, "Ab1"},
                                                                  {10, "10"},
                                                                  {20, "5"},
                                                                  {40, "2"},
                                                                  {230, "-1"},
                                                                  {0, "LINE"},
                                                                  {11, "1"}}));
    const DxfImportResult read = Read(path);
    ASSERT_TRUE(read.Read.Ok());
    EXPECT_TRUE(read.Messages.empty());
    ASSERT_EQ(read.Texts.size(), 2u);
    EXPECT_EQ(read.Background.size(), 1u);

    const TextObject& plain = read.Texts[0];
    const TextObject& below = read.Texts[1];
    EXPECT_EQ(plain.Font, BuildProgramFolder() + "/default.chr");
    ASSERT_FALSE(plain.Elements.empty());
    ASSERT_EQ(below.Elements.size(), plain.Elements.size());
    Point3 plainMin, plainMax, belowMin, belowMax;
    GeometryExtents(plain.Elements, plainMin, plainMax);
    GeometryExtents(below.Elements, belowMin, belowMax);
    EXPECT_GE(plainMin.X, 10); // bottom left at the insertion point: the text runs to the right
    EXPECT_LT(plainMin.X, 11);
    EXPECT_NEAR(belowMin.X, -plainMax.X, 1e-9);
    EXPECT_NEAR(belowMax.X, -plainMin.X, 1e-9);
    EXPECT_NEAR(belowMin.Y, plainMin.Y, 1e-9);
    EXPECT_NEAR(belowMax.Y, plainMax.Y, 1e-9);
}

TEST(ReadDxfForImport, MTextIsBrokenToItsWidthAndSeenFromBelowIsItsMirrorImage) {
    const Pairs mtext = {{0, "MTEXT"}, {1, "Ab1 Ab1 Ab1"}, {10, "10"},
                         {20, "5"},    {40, "2"},          {71, "7"}};
    TempDir dir;
    const DxfImportResult single = Read(dir.Write("one.dxf", EntitiesFile(mtext)));
    ASSERT_TRUE(single.Read.Ok());
    ASSERT_EQ(single.Texts.size(), 1u);
    const TextObject& plain = single.Texts[0];
    EXPECT_EQ(plain.Text, "Ab1 Ab1 Ab1");
    Point3 plainMin, plainMax;
    GeometryExtents(plain.Elements, plainMin, plainMax);

    // Two of the three words fit in 0.7 of the line's width, whatever the letters' widths.
    Pairs all = mtext;
    all.push_back({41, FormatNumber(0.7 * (plainMax.X - plainMin.X), "0.0####")});
    // Seen from below: with a rotation (0 here), which turns in the entity's own plane ...
    all.insert(all.end(), mtext.begin(), mtext.end());
    all.push_back({230, "-1"});
    // ... and with a direction along the drawing's X axis.
    all.insert(all.end(), mtext.begin(), mtext.end());
    all.insert(all.end(), {{11, "1"}, {21, "0"}, {230, "-1"}});
    const DxfImportResult read = Read(dir.Write("all.dxf", EntitiesFile(all)));
    ASSERT_TRUE(read.Read.Ok());
    EXPECT_TRUE(read.Messages.empty());
    ASSERT_EQ(read.Texts.size(), 3u);
    EXPECT_EQ(read.Texts[0].Text, "Ab1 Ab1\r\nAb1");

    // The plane's X axis points to -X: the text runs left from the insertion point, mirrored
    // left to right about it.
    Point3 min, max;
    GeometryExtents(read.Texts[1].Elements, min, max);
    EXPECT_NEAR(min.X, 20 - plainMax.X, 1e-9);
    EXPECT_NEAR(max.X, 20 - plainMin.X, 1e-9);
    EXPECT_NEAR(min.Y, plainMin.Y, 1e-9);
    EXPECT_NEAR(max.Y, plainMax.Y, 1e-9);
    // Along +X the text hangs down from its baseline: reflected across it.
    GeometryExtents(read.Texts[2].Elements, min, max);
    EXPECT_NEAR(min.X, plainMin.X, 1e-9);
    EXPECT_NEAR(max.X, plainMax.X, 1e-9);
    EXPECT_NEAR(min.Y, 10 - plainMax.Y, 1e-9);
    EXPECT_NEAR(max.Y, 10 - plainMin.Y, 1e-9);
}

} // namespace
} // namespace vexo::test
