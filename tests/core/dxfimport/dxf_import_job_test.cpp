// The Import DXF command's core: binary files refused, a missing file reported, TEXT entities laid
// out in the shipped default font.
#include <gtest/gtest.h>

#include "core/common/app_info.h"
#include "core/common/number_format.h"
#include "core/dxfimport/dxf_load_file.h"
#include "core/geometry/geometry_ops.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

struct Importer {
    StrokeFont Font;
    RecordingMessageSink Messages;
    TextLayout Layout{Font, Messages};
    Project Result;

    Status Load(const std::string& path, bool insert = false, Progress* progress = nullptr) {
        return LoadDXFFile(path, insert, Result, Layout, Messages, BuildProgramFolder(), progress);
    }
};

TEST(LoadDXFFile, BinaryFileIsRefusedAndNothingChanges) {
    TempDir dir;
    const std::string path = dir.Write("plate.dxf", "AutoCAD Binary DXF\r\n\x1a");
    Importer importer;
    importer.Result.BackgroundDrawing = {GeoElement{}};
    importer.Layout.WorkGeometry() = {GeoElement{}};
    EXPECT_EQ(importer.Load(path).Kind(), StatusKind::Unsupported);
    ASSERT_EQ(importer.Messages.Messages.size(), 1u);
    EXPECT_EQ(importer.Messages.Messages[0].Title, AppTitle());
    EXPECT_EQ(importer.Messages.Messages[0].Text,
              "The file \"" + path +
                  "\"\r\nis a binary DXF file and cannot be loaded by this application");
    EXPECT_EQ(importer.Result.BackgroundDrawing.size(), 1u);
    EXPECT_EQ(importer.Layout.WorkGeometry().size(), 1u);
}

TEST(LoadDXFFile, MissingFileShowsTheErrorWithAnEmptyDescription) {
    TempDir dir;
    Importer importer;
    importer.Result.BackgroundDrawing = {GeoElement{}};
    EXPECT_EQ(importer.Load(dir.File("absent.dxf")).Kind(), StatusKind::NotFound);
    ASSERT_EQ(importer.Messages.Messages.size(), 1u);
    EXPECT_EQ(importer.Messages.Messages[0].Text, "Error in LoadDXFFile!\r\n");
    EXPECT_EQ(importer.Result.BackgroundDrawing.size(), 1u);
}

TEST(LoadDXFFile, UnreadableFileShowsOneMessageWithTheReasonAndCancelShowsNone) {
    TempDir dir;
    Importer importer;
    importer.Result.BackgroundDrawing = {GeoElement{}};
    EXPECT_EQ(importer.Load(dir.Path()).Kind(), StatusKind::Input);
    ASSERT_EQ(importer.Messages.Messages.size(), 1u);
    EXPECT_TRUE(importer.Messages.Messages[0].Text.starts_with("Error in LoadDXFFile!\r\n"));
    EXPECT_GT(importer.Messages.Messages[0].Text.size(), 23u); // with the reason

    Pairs lines;
    for (int i = 0; i < 30; ++i) {
        lines.insert(lines.end(), {{0, "LINE"}, {11, "1"}});
    }
    test::RecordingProgress stop;
    stop.StopAt = 1;
    EXPECT_EQ(importer.Load(dir.Write("l.dxf", EntitiesFile(lines)), false, &stop).Kind(),
              StatusKind::Cancelled);
    EXPECT_EQ(importer.Messages.Messages.size(), 1u);
    EXPECT_EQ(importer.Result.BackgroundDrawing.size(), 1u);
}

TEST(LoadDXFFile, TextIsLaidOutInTheDefaultFontAndSeenFromBelowIsItsMirrorImage) {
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
    Importer importer;
    importer.Result.ProjectPath = "kept.vxp";
    importer.Layout.WorkGeometry() = {GeoElement{}, GeoElement{}, GeoElement{}};
    ASSERT_TRUE(importer.Load(path).Ok());
    EXPECT_TRUE(importer.Messages.Messages.empty());
    ASSERT_EQ(importer.Result.TextObjects.size(), 2u);
    EXPECT_EQ(importer.Result.BackgroundDrawing.size(), 1u);
    EXPECT_EQ(importer.Result.ProjectPath, "kept.vxp");
    EXPECT_FALSE(importer.Result.ProjectModified);

    const TextObject& plain = importer.Result.TextObjects[0];
    const TextObject& below = importer.Result.TextObjects[1];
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

TEST(LoadDXFFile, MTextIsBrokenToItsWidthAndSeenFromBelowIsItsMirrorImage) {
    const Pairs mtext = {{0, "MTEXT"}, {1, "Ab1 Ab1 Ab1"}, {10, "10"},
                         {20, "5"},    {40, "2"},          {71, "7"}};
    TempDir dir;
    Importer single;
    ASSERT_TRUE(single.Load(dir.Write("one.dxf", EntitiesFile(mtext))).Ok());
    ASSERT_EQ(single.Result.TextObjects.size(), 1u);
    const TextObject& plain = single.Result.TextObjects[0];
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
    Importer importer;
    ASSERT_TRUE(importer.Load(dir.Write("all.dxf", EntitiesFile(all))).Ok());
    EXPECT_TRUE(importer.Messages.Messages.empty());
    ASSERT_EQ(importer.Result.TextObjects.size(), 3u);
    EXPECT_EQ(importer.Result.TextObjects[0].Text, "Ab1 Ab1\r\nAb1");

    // The plane's X axis points to -X: the text runs left from the insertion point, mirrored
    // left to right about it.
    Point3 min, max;
    GeometryExtents(importer.Result.TextObjects[1].Elements, min, max);
    EXPECT_NEAR(min.X, 20 - plainMax.X, 1e-9);
    EXPECT_NEAR(max.X, 20 - plainMin.X, 1e-9);
    EXPECT_NEAR(min.Y, plainMin.Y, 1e-9);
    EXPECT_NEAR(max.Y, plainMax.Y, 1e-9);
    // Along +X the text hangs down from its baseline: reflected across it.
    GeometryExtents(importer.Result.TextObjects[2].Elements, min, max);
    EXPECT_NEAR(min.X, plainMin.X, 1e-9);
    EXPECT_NEAR(max.X, plainMax.X, 1e-9);
    EXPECT_NEAR(min.Y, 10 - plainMax.Y, 1e-9);
    EXPECT_NEAR(max.Y, 10 - plainMin.Y, 1e-9);
}

TEST(LoadDXFFile, InsertKeepsTheWorkingGeometry) {
    TempDir dir;
    const std::string path = dir.Write("line.dxf", EntitiesFile({{0, "LINE"}, {11, "1"}}));
    Importer importer;
    importer.Layout.WorkGeometry() = {GeoElement{}};
    EXPECT_TRUE(importer.Load(path, true).Ok());
    EXPECT_EQ(importer.Layout.WorkGeometry().size(), 1u);
    EXPECT_TRUE(importer.Load(path, false).Ok());
    EXPECT_TRUE(importer.Layout.WorkGeometry().empty());
}

} // namespace
} // namespace vexo::test
