#include "core/output/dxf_entities.h"
#include "core/output/dxf_file.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <vector>

#include "support/element_builders.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;
using test::Objects;

const std::string FourDecimals = "#####0.0###";

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(text.substr(begin, end - begin));
    }
    EXPECT_EQ(begin, text.size()) << "text does not end with CR LF";
    return lines;
}

// The value of the group `code` in the entity starting at line `entity`.
std::string GroupValue(const std::vector<std::string>& lines, std::size_t entity,
                       std::string_view code) {
    for (std::size_t i = entity + 2; i + 1 < lines.size() && lines[i] != " 0"; i += 2) {
        if (lines[i] == code) {
            return lines[i + 1];
        }
    }
    return "(missing)";
}

TEST(WriteDXFFile, EmptyProjectAndTheGoldenDrawing) {
    test::TempDir dir;
    ASSERT_TRUE(WriteDXFFile(dir.File("empty.dxf"), {}, FourDecimals).Ok());
    EXPECT_EQ(test::ReadBytes(dir.File("empty.dxf")),
              test::ReadBytes(test::DataFile("dxf/empty.dxf")));

    auto objects = Objects(
        {{Line(0, 0, 1.5, -2), Arc(ElementKind::ArcCCW, 1, 0, 0, 1, 0, 0)},
         {Arc(ElementKind::ArcCW, 0, 1, 1, 0, 0, 0), Arc(ElementKind::ArcCCW, 3, 2, 3, 2, 2, 2)}});
    ASSERT_TRUE(WriteDXFFile(dir.File("drawing.dxf"), objects, FourDecimals).Ok());
    EXPECT_EQ(test::ReadBytes(dir.File("drawing.dxf")),
              test::ReadBytes(test::DataFile("dxf/drawing.dxf")));
}

TEST(WriteDXFFile, EmptyPathWritesNothingAndFailuresKeepThePreviousFile) {
    test::TempDir dir;
    EXPECT_TRUE(WriteDXFFile("", {}, FourDecimals).Ok());
    const std::string path = dir.Write("old.dxf", "previous");
    const double inf = std::numeric_limits<double>::infinity();
    const Status result = WriteDXFFile(path, Objects({{Line(0, 0, inf, 0)}}), FourDecimals);
    EXPECT_EQ(result.Kind(), StatusKind::Generator);
    EXPECT_EQ(result.File(), path);
    EXPECT_EQ(test::ReadBytes(path), "previous");
    EXPECT_EQ(WriteDXFFile(dir.File("missing/x.dxf"), {}, FourDecimals).Kind(), StatusKind::Output);
}

TEST(BuildDXFEntities, HandlesCountEveryElementInUpperCaseHex) {
    GeometryList list;
    for (int i = 0; i < 16; ++i) {
        list.push_back(Line(i, 0, i + 1, 0));
    }
    const auto lines = SplitLines(BuildDXFEntities(Objects({list}), FourDecimals));
    std::vector<std::string> handles;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        if (lines[i] == " 5") {
            handles.push_back(lines[i + 1]);
        }
    }
    ASSERT_EQ(handles.size(), 16u);
    EXPECT_EQ(handles[2], "3");
    EXPECT_EQ(handles[10], "B");  // the eleventh element
    EXPECT_EQ(handles[15], "10"); // the sixteenth
    // A second export starts at 1 again.
    EXPECT_EQ(SplitLines(BuildDXFEntities(Objects({list}), FourDecimals))[5], "1");
}

TEST(BuildDXFEntities, ClockwiseArcSwapsItsAnglesAndNearCirclesStayArcs) {
    // Clockwise from 90 degrees to 0 degrees about the origin.
    auto lines = SplitLines(
        BuildDXFEntities(Objects({{Arc(ElementKind::ArcCW, 0, 2, 2, 0, 0, 0)}}), FourDecimals));
    EXPECT_EQ(lines[1], "ARC");
    EXPECT_EQ(GroupValue(lines, 0, " 50"), "0");
    EXPECT_EQ(GroupValue(lines, 0, " 51"), "90.0");
    EXPECT_EQ(GroupValue(lines, 0, " 40"), "2.0");
    // Start and end differ only in the thirteenth decimal: still an ARC.
    lines = SplitLines(BuildDXFEntities(
        Objects({{Arc(ElementKind::ArcCCW, 1, 0, 1, 0.0000000000001, 0, 0)}}), FourDecimals));
    EXPECT_EQ(lines[1], "ARC");
}

TEST(BuildDXFEntities, CentresFollowTheNumberPatternWhileRadiusAndAnglesKeepTwelveDecimals) {
    // The pattern a G-code export with 2 decimal places leaves behind.
    const std::string twoDecimals = "#####0.0#";
    const double r = std::sqrt(2.0);
    auto lines = SplitLines(BuildDXFEntities(
        Objects({{Arc(ElementKind::ArcCCW, 2.1234 + r, 0, 2.1234, r, 2.1234, 0)}}), twoDecimals));
    EXPECT_EQ(GroupValue(lines, 0, " 10"), "2.12");
    EXPECT_EQ(GroupValue(lines, 0, " 20"), "0");
    EXPECT_EQ(GroupValue(lines, 0, " 40"), "1.414213562373");
    EXPECT_EQ(GroupValue(lines, 0, " 51"), "90.0");
}

} // namespace
} // namespace vexo
