// vexograph --import-dxf run as a real process, and the imported background kept by the project
// file.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/settings/app_settings.h"
#include "support/dxf_test_support.h"
#include "support/run_program.h"

namespace vexo::test {
namespace {

struct Workspace {
    TempDir Home;
    TempDir Work;
    ProgramRun Run(const std::vector<std::string>& args) {
        return RunVexograph(args, Home.Path(), Work.Path());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Work.File(name)); }
};

// Reads a project file back with the editor's reader and lays it out.
Project ReadBack(const std::string& path) {
    RecordingMessageSink messages;
    AppSettings settings;
    settings.ProgramFolder = BuildProgramFolder();
    Result<Project> project =
        ReadProjectFile(path, {settings.FontFiles, settings.ProgramFolder, messages});
    if (!project) {
        ADD_FAILURE() << project.Error().Description();
        return {};
    }
    StrokeFont font;
    TextLayout layout(font, messages);
    NoProgress unwatched;
    EXPECT_TRUE(LayOutProject(project.Value(), layout, unwatched).Ok());
    return std::move(project).Value();
}

TEST(ImportDxfCommand, WritesBackgroundAndTextsIntoANewProject) {
    Workspace w;
    w.Work.Write("plate.dxf", EntitiesFile({{0, "LINE"},
                                            {10, "1.5"},
                                            {20, "2"},
                                            {11, "3"},
                                            {21, "-4.25"},
                                            {0, "TEXT"},
                                            {1, "Serial No"},
                                            {10, "5"},
                                            {20, "6"},
                                            {40, "2"},
                                            {0, "CIRCLE"},
                                            {10, "7"},
                                            {20, "8"},
                                            {40, "0.5"}}));
    const ProgramRun run = w.Run({"--import-dxf", "plate.dxf", "plate.vxp"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const Project project = ReadBack(w.Work.File("plate.vxp"));
    ASSERT_EQ(project.BackgroundDrawing.size(), 2u);
    EXPECT_EQ(project.BackgroundDrawing[0],
              (GeoElement{ElementKind::Line, {1.5, 2, 0}, {3, -4.25, 0}, {}}));
    EXPECT_EQ(project.BackgroundDrawing[1],
              (GeoElement{ElementKind::ArcCCW, {7.5, 8, 0}, {7.5, 8, 0}, {7, 8, 0}}));
    ASSERT_EQ(project.TextObjects.size(), 1u);
    EXPECT_EQ(project.TextObjects[0].Text, "Serial No");
    EXPECT_EQ(project.TextObjects[0].Height, 2);
    EXPECT_EQ(GetFileName(project.TextObjects[0].Font), "default.chr");
    EXPECT_FALSE(project.TextObjects[0].Elements.empty()); // laid out again on reading
}

TEST(ImportDxfCommand, FaultsInTheDrawingAreReportedAndReadingGoesOn) {
    Workspace w;
    w.Work.Write("bad.dxf", EntitiesFile({{0, "SPLINE"}, {71, "99999"}, {0, "LINE"}, {11, "1"}}));
    const ProgramRun run = w.Run({"--import-dxf", "bad.dxf", "bad.vxp"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Err.find("Error in LoadDXFBackGroundFile!"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Overflow"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBack(w.Work.File("bad.vxp")).BackgroundDrawing.size(), 1u);
}

TEST(ImportDxfCommand, SkippedEntitiesAreCountedWithTheLineOfTheFirst) {
    Workspace w;
    // Lines 5 and 15 start the two entities whose coordinates overflow.
    w.Work.Write("far.dxf", EntitiesFile({{0, "ELLIPSE"},
                                          {11, "1e308"},
                                          {40, "1e308"},
                                          {41, "0"},
                                          {42, "1"},
                                          {0, "LWPOLYLINE"},
                                          {10, "0"},
                                          {20, "0"},
                                          {42, "1e300"},
                                          {10, "1e300"},
                                          {20, "0"},
                                          {0, "LINE"},
                                          {11, "1"}}));
    const ProgramRun run = w.Run({"--import-dxf", "far.dxf", "far.vxp"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "vexograph: far.dxf: 2 entities with coordinates out of range were "
                       "skipped, the first at line 5\n");
    EXPECT_EQ(ReadBack(w.Work.File("far.vxp")).BackgroundDrawing.size(), 1u);
}

TEST(ImportDxfCommand, ARealDrawingWithoutEntitiesImports) {
    Workspace w;
    std::filesystem::copy_file(DataFile("dxf/empty.dxf"), w.Work.File("empty.dxf"));
    w.Work.Write("eof.dxf", "  0\r\nEOF\r\n");
    for (const char* name : {"empty", "eof"}) {
        const std::string base = name;
        const ProgramRun run = w.Run({"--import-dxf", base + ".dxf", base + ".vxp"});
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        EXPECT_TRUE(ReadBack(w.Work.File(base + ".vxp")).BackgroundDrawing.empty());
    }
}

TEST(ImportDxfCommand, FailuresGiveTheirStatusAndOneLineAndNoProject) {
    Workspace w;
    w.Work.Write("binary.dxf", "AutoCAD Binary DXF\r\n\x1a");
    w.Work.Write("ok.dxf", EntitiesFile({{0, "LINE"}}));
    w.Work.Write("empty.dxf", "");
    std::string noise;
    for (int i = 0; i < 5000; ++i) {
        noise.push_back(static_cast<char>((i * 7919) % 256));
    }
    w.Work.Write("noise.dxf", noise);
    // Cut off inside the ENTITIES section after 8 lines, and whole but for its end marker.
    const std::string whole = EntitiesFile({{0, "LINE"}, {11, "1"}});
    w.Work.Write("cut.dxf", whole.substr(0, whole.find("  0\r\nENDSEC")));
    w.Work.Write("noend.dxf", whole.substr(0, whole.find("  0\r\nEOF")));
    std::filesystem::create_directory(w.Work.File("folder"));
    struct Case {
        std::vector<std::string> Args;
        int Status;
        std::string Named; // the file the message names
    } cases[] = {
        {{"--import-dxf", "ok.dxf"}, 1, ""},
        {{"--import-dxf", "ok.dxf", "a.vxp", "extra"}, 1, "extra"},
        {{"--import-dxf", "ok.dxf", "ok.dxf"}, 1, "ok.dxf"},
        {{"--import-dxf", "gone.dxf", "a.vxp"}, 2, "gone.dxf"},
        {{"--import-dxf", "binary.dxf", "a.vxp"}, 2, "binary.dxf"},
        // Not a DXF file at all: no section, no pairs.
        {{"--import-dxf", "empty.dxf", "a.vxp"}, 2, "empty.dxf: is not a DXF file"},
        {{"--import-dxf", "noise.dxf", "a.vxp"}, 2, "noise.dxf: is not a DXF file"},
        {{"--import-dxf", "cut.dxf", "a.vxp"},
         2,
         "vexograph: cut.dxf: ends early at line 8; it may be cut off. Nothing was imported.\n"},
        {{"--import-dxf", "noend.dxf", "a.vxp"}, 2, "noend.dxf: ends early at line 10"},
        {{"--import-dxf", "ok.dxf", "folder"}, 3, "folder"},
        {{"--import-dxf", "ok.dxf", "missing/a.vxp"}, 3, "a.vxp"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = w.Run(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.back() << ": " << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_NE(run.Err.find(c.Named), std::string::npos) << run.Err;
    }
    EXPECT_FALSE(w.Exists("a.vxp"));
}

// Each element, as the project file stores it: X and Y only, five decimals, no line centre.
GeoElement AsStored(GeoElement e) {
    auto round = [](Point3& p) {
        p = {std::round(p.X * 1e5) / 1e5, std::round(p.Y * 1e5) / 1e5, 0};
    };
    round(e.StartPt);
    round(e.EndPt);
    if (IsLine(e)) {
        e.CenterPt = {};
    } else {
        round(e.CenterPt);
    }
    return e;
}

TEST(ImportedBackground, ProjectFileKeepsItToTheFilesPrecision) {
    // Everything the reader builds: lines, arcs both ways, circles, curves.
    DxfRead read;
    ReadDxfFile(DataFile("dxf/ezdxf/polyline_closed_bulges_r12.dxf"), read);
    const GeometryList polyline = read.Result.BackgroundDrawing;
    ReadDxfFile(DataFile("dxf/ezdxf/arc_seen_from_below_r2000.dxf"), read);
    GeometryList drawing = polyline;
    drawing.insert(drawing.end(), read.Result.BackgroundDrawing.begin(),
                   read.Result.BackgroundDrawing.end());
    ReadDxfFile(DataFile("dxf/ezdxf/ellipse_arc_r2000.dxf"), read);
    drawing.insert(drawing.end(), read.Result.BackgroundDrawing.begin(),
                   read.Result.BackgroundDrawing.end());

    TempDir dir;
    Project project;
    project.BackgroundDrawing = drawing;
    ASSERT_TRUE(WriteProjectFile(dir.File("a.vxp"), project, "#####0.0###").Ok());
    const Project back = ReadBack(dir.File("a.vxp"));
    ASSERT_EQ(back.BackgroundDrawing.size(), drawing.size());
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        const GeoElement expected = AsStored(drawing[i]);
        const GeoElement& got = back.BackgroundDrawing[i];
        EXPECT_EQ(got.Kind, drawing[i].Kind) << i;
        for (auto [a, b] :
             {std::pair{got.StartPt, expected.StartPt}, std::pair{got.EndPt, expected.EndPt},
              std::pair{got.CenterPt, expected.CenterPt}}) {
            EXPECT_NEAR(a.X, b.X, 1e-12) << i;
            EXPECT_NEAR(a.Y, b.Y, 1e-12) << i;
        }
    }
    // Written again, the file is the same byte for byte.
    ASSERT_TRUE(WriteProjectFile(dir.File("b.vxp"), back, "#####0.0###").Ok());
    EXPECT_EQ(ReadBytes(dir.File("a.vxp")), ReadBytes(dir.File("b.vxp")));
}

} // namespace
} // namespace vexo::test
